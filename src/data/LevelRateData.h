#pragma once

// Per streamer level (1..100): how much the attribute limits and the attack
// grow, and the views it costs to leave the level. Goes to the hero manager.
//
// LevelRateItem is one raw row, LevelRateConfig the table asset, LevelRateInfo the record built
// from a row, LevelRateData the loader.

#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct LevelRateItem {
	int32_t id = 0;
	int32_t first = 0;
	int32_t second = 0;
	int32_t third = 0;
	int32_t fourth = 0;
	int32_t attack = 0;
	int32_t cost = 0;

	static constexpr std::string_view kAsset = "LevelRateConfig";
	static const std::vector<TableColumn<LevelRateItem>>& Columns();
};

using LevelRateConfig = DataConfig<LevelRateItem>;

struct LevelRateInfo {
	int32_t id = 0;
	// Four factors, first to fourth.
	std::vector<float> rate;
	float attackRate = 0;
	int32_t cost = 0;
};

class LevelRateData : public TableData<LevelRateData, LevelRateItem, LevelRateInfo> {
public:
	void Init(LoadReport& report) override;
};
