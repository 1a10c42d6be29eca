#pragma once

// The logic manager of the recruiting raffle: single draws for 5 diamonds and ten-draws for 45,
// over a weighted table of streamers and items. The first single draw of a game is free and
// always gives the streamer of row 1004 (even with a full bag); the first three ten-draws each
// hold one uniform pick from the special rows 1000..1041. A streamer already owned becomes 30
// pieces. Every grant and the payment go through the bus; every draw comes from the engine's
// one random source, in a fixed order, so a seeded run replays.
//
// Reasons: 0 done; 1 too few diamonds; 2 too little bag room and the player has not agreed;
// 3 the table's weights allow no draw (nothing drawn or paid).

#include "core/GameSystem.h"
#include "data/RaffleData.h"
#include "economy/RaffleReason.h"
#include "economy/RaffleType.h"

#include "platform/OrderedMap.h"

#include <cstdint>
#include <vector>

class RaffleManager : public GameSystem {
public:
	// A single draw's price in diamonds; ten draws cost nine.
	static constexpr int32_t kCost = 5;
	static int64_t TenthCost(int32_t cost);

	static constexpr int32_t kFreeRow = 1004;
	static constexpr int32_t kSpecialFirst = 1000;
	static constexpr int32_t kSpecialCount = 42;

	// Lifecycle.
	void Init() override;
	void InitLater() override;
	void InitNex() override;

	// Draws.
	bool RaffleOnce(std::vector<RaffleInfo>& reward, bool& isTip, RaffleReason& reason);
	bool RaffleTenth(std::vector<RaffleInfo>& reward, bool& isTip, RaffleReason& reason);
	const RaffleInfo* RandomReward() const;
	const RaffleInfo* GetTenthRaffleInfo(int32_t index, int32_t i) const;

	// The weight ranges, rebuilt from itemDic; false (and logged) when no draw is possible.
	bool BuildRanges();
	int64_t TotalWeight() const;

	bool IsConfirmRaffle() const;
	void SetIsConfirmRaffle(bool value);

private:
	// Grants one result; returns whether a drawn streamer was already owned.
	bool Grant(const RaffleInfo& row);

public:
	platform::OrderedMap<int32_t, RaffleInfo> itemDic;
	std::vector<RaffleInfo> raffleList;
	RaffleType faileType = RaffleType::once;
	int32_t cost = kCost;
	bool isFirst = true;
	int32_t certainlyGet = 3;

private:
	bool isConfirmRaffle = false;
	bool drawable = false;
};
