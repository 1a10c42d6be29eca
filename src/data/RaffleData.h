#pragma once

// The recruiting raffle's prizes with their weights: streamers and items.
// Its dictionary goes to the raffle manager.
//
// RaffleItem is one raw row, RaffleConfig the table asset, RaffleInfo the record built
// from a row, RaffleData the loader.

#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct RaffleItem {
	int32_t id = 0;
	std::string identName;
	int32_t rewardType = 0;
	int32_t nums = 0;
	int32_t reward = 0;
	int32_t weight = 0;

	static constexpr std::string_view kAsset = "RaffleConfig";
	static const std::vector<TableColumn<RaffleItem>>& Columns();
};

using RaffleConfig = DataConfig<RaffleItem>;

struct RaffleInfo {
	int32_t id = 0;
	// RewardType: 1 streamer, 2 item.
	int32_t type = 0;
	// A streamer or item id.
	int32_t reward = 0;
	int32_t weight = 0;
	int32_t nums = 0;
	// Filled by the raffle manager.
	std::vector<int32_t> weightArray;
};

class RaffleData : public TableData<RaffleData, RaffleItem, RaffleInfo> {
public:
	void Init(LoadReport& report) override;
};
