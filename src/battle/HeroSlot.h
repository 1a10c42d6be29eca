#pragma once

// The three places of the battle team.

#include <cstdint>

enum class HeroSlot : int32_t {
	slot1 = 0,
	slot2 = 1,
	slot3 = 2,
};

// How many places the team has: slot1 up to slot3.
inline constexpr int kHeroSlots = 3;
