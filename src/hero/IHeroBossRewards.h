#pragma once

// What a boss streamer needs from the battle: the boss-challenge reward of one kind 1..5 for a
// streamer, as [item id, amount]. The battle manager implements it and connects itself through
// HeroLinks before it draws the first bosses.

#include <array>
#include <cstdint>

class IHeroBossRewards {
public:
	virtual ~IHeroBossRewards() = default;

	virtual std::array<int32_t, 2> BossReward(int32_t kind, int32_t heroId, const std::array<int32_t, 2>& bossAttribute) = 0;
};
