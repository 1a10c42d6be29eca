#pragma once

// Each streamer's passive live income: the currency, how often it pays, and
// how it grows with the streamer's level. Goes to the live-income manager.
//
// HeroLiveItem is one raw row, HeroLiveConfig the table asset, HeroLiveInfo the record built
// from a row, HeroLiveData the loader.

#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct HeroLiveItem {
	int32_t id = 0;
	int32_t reward = 0;
	int32_t intervalTime = 0;
	int32_t initial = 0;
	int32_t increment = 0;
	int32_t upInterval = 0;

	static constexpr std::string_view kAsset = "HeroLiveConfig";
	static const std::vector<TableColumn<HeroLiveItem>>& Columns();
};

using HeroLiveConfig = DataConfig<HeroLiveItem>;

struct HeroLiveInfo {
	int32_t id = 0;
	// The currency, 1..4.
	int32_t reward = 0;
	int32_t intervalTime = 0;
	int32_t inital = 0;
	int32_t increment = 0;
	int32_t upInterval = 0;
};

class HeroLiveData : public TableData<HeroLiveData, HeroLiveItem, HeroLiveInfo> {
public:
	void Init(LoadReport& report) override;
};
