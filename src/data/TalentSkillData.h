#pragma once

// What one level of a talent does: the kind of bonus, where it counts and
// how much. Goes to the talent manager's talentSkillDic.
//
// TalentSkillItem is one raw row, TalentSkillConfig the table asset, TalentSkillInfo the record built
// from a row, TalentSkillData the loader.

#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct TalentSkillItem {
	int32_t id = 0;
	int32_t type = 0;
	int32_t scene = 0;
	int32_t earningsType = 0;
	int32_t attributeType = 0;
	int32_t natureType = 0;
	int32_t attackType = 0;
	int32_t probability = 0;
	int32_t quality = 0;
	int32_t valueType = 0;
	int32_t value = 0;

	static constexpr std::string_view kAsset = "TalentSkillConfig";
	static const std::vector<TableColumn<TalentSkillItem>>& Columns();
};

using TalentSkillConfig = DataConfig<TalentSkillItem>;

struct TalentSkillInfo {
	int32_t id = 0;
	// TalentType.
	int32_t type = 0;
	// BattleScene.
	int32_t scene = 0;
	// EarningsType (a currency, 0 none).
	int32_t earnings = 0;
	// Idiosyncrasy.
	int32_t attribute = 0;
	int32_t quality = 0;
	// AttackType.
	int32_t attackType = 0;
	// NatrueType.
	int32_t natrueType = 0;
	// ValueType: 1 flat (intValue), 2 relative (floatValue).
	int32_t valueType = 0;
	int32_t intValue = 0;
	float floatValue = 0;
	float pro = 0;
};

class TalentSkillData : public TableData<TalentSkillData, TalentSkillItem, TalentSkillInfo> {
public:
	void Init(LoadReport& report) override;
};
