#pragma once

// The streamers' skills: active or passive, the buff they start and the
// cool-down per skill level. Its dictionary goes to the skill manager.
//
// SkillItem is one raw row, SkillConfig the table asset, SkillInfo the record built
// from a row, SkillData the loader.

#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct SkillItem {
	int32_t id = 0;
	std::string identName;
	int32_t name = 0;
	int32_t type = 0;
	int32_t buff = 0;
	int32_t Fx = 0;
	std::string cd;
	int32_t des = 0;

	static constexpr std::string_view kAsset = "SkillConfig";
	static const std::vector<TableColumn<SkillItem>>& Columns();
};

using SkillConfig = DataConfig<SkillItem>;

struct SkillInfo {
	int32_t id = 0;
	std::string name;
	std::string des;
	// One cool-down per entry.
	std::vector<int32_t> cd;
	// SkillType: 0 passive, 1 active.
	int32_t type = 0;
	int32_t buffId = 0;
};

class SkillData : public TableData<SkillData, SkillItem, SkillInfo> {
public:
	void Init(LoadReport& report) override;
};
