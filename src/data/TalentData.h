#pragma once

// The talents: name, texts, the price of each level and the talent-skill
// row each level brings. Goes to the talent manager.
//
// TalentItem is one raw row, TalentConfig the table asset, TalentInfo the record built
// from a row, TalentData the loader.

#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct TalentItem {
	int32_t id = 0;
	std::string identName;
	int32_t name = 0;
	int32_t des = 0;
	int32_t effectDes = 0;
	int32_t maxlevel = 0;
	std::string cost;
	std::string talentBuff;

	static constexpr std::string_view kAsset = "TalentConfig";
	static const std::vector<TableColumn<TalentItem>>& Columns();
};

using TalentConfig = DataConfig<TalentItem>;

struct TalentInfo {
	int32_t id = 0;
	std::string name;
	std::string desc;
	std::string effectDes;
	int32_t maxLevel = 0;
	// Skill points to study each level, index = current level.
	std::vector<int32_t> cost;
	// The talent-skill row of each level, index = level - 1.
	std::vector<int32_t> skill;
};

class TalentData : public TableData<TalentData, TalentItem, TalentInfo> {
public:
	void Init(LoadReport& report) override;
};
