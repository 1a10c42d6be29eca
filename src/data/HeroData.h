#pragma once

// The streamer table: name, rank, attack, the four content attributes with
// their base values, skill and pictures. Its dictionary goes to the hero manager.
//
// HeroItem is one raw row, HeroConfig the table asset, HeroInfo the record built
// from a row, HeroData the loader.

#include "data/TableColumn.h"
#include "data/TableData.h"

#include "platform/OrderedMap.h"

#include <string>
#include <vector>

struct HeroItem {
	int32_t id = 0;
	std::string identName;
	int32_t name = 0;
	int32_t level = 0;
	int32_t sex = 0;
	int32_t platform = 0;
	int32_t attack = 0;
	std::string first;
	std::string second;
	std::string third;
	std::string fourth;
	int32_t skill = 0;
	int32_t liveReward = 0;
	int32_t des = 0;
	int32_t url = 0;
	int32_t portrait = 0;

	static constexpr std::string_view kAsset = "HeroConfig";
	static const std::vector<TableColumn<HeroItem>>& Columns();
};

using HeroConfig = DataConfig<HeroItem>;

struct HeroInfo {
	int32_t id = 0;
	std::string name;
	std::string des;
	int32_t level = 0;
	int32_t attack = 0;
	// Idiosyncrasy -> base value, in column order.
	platform::OrderedMap<int32_t, float> attributeDic;
	// The attributes in column order, first to fourth.
	std::vector<int32_t> attributeList;
	// PlatformType.
	int32_t type = 0;
	int32_t skill = 0;
	std::string url;
	std::string portrait;
};

class HeroData : public TableData<HeroData, HeroItem, HeroInfo> {
public:
	void Init(LoadReport& report) override;
};
