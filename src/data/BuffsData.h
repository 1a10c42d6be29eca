#pragma once

// The buff definitions the skills start: when they trigger, what they do,
// how they stack and end, and their numbers per skill level. Goes to the buff
// manager.
//
// BuffItem is one raw row, BuffConfig the table asset, BuffInfo the record built
// from a row, BuffsData the loader.

#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct BuffItem {
	int32_t id = 0;
	int32_t triggerType = 0;
	int32_t buffType = 0;
	int32_t calculateType = 0;
	int32_t buffOverlap = 0;
	int32_t shutDownType = 0;
	int32_t attackTarget = 0;
	int32_t effectTarget = 0;
	std::string attribute;
	int32_t maxLimit = 0;
	int32_t time = 0;
	int32_t interval = 0;
	std::string probability;
	std::string data;

	static constexpr std::string_view kAsset = "BuffConfig";
	static const std::vector<TableColumn<BuffItem>>& Columns();
};

using BuffConfig = DataConfig<BuffItem>;

struct BuffInfo {
	int32_t id = 0;
	// TriggerType, BuffType, BuffCalculateType, BuffOverlap, BuffShutDownType,
	// AttackTarget and EffectTarget.
	int32_t triggerType = 0;
	int32_t buffType = 0;
	int32_t calculateType = 0;
	int32_t buffOverlap = 0;
	int32_t shutDownType = 0;
	int32_t attackTarget = 0;
	int32_t effectTarget = 0;
	// Idiosyncrasy values.
	std::vector<int32_t> attribute;
	int32_t maxLimit = 0;
	// Seconds; -1 lasts for ever.
	int32_t time = 0;
	// Seconds.
	float interval = 0;
	std::vector<float> probability;
	std::vector<float> data;
};

class BuffsData : public TableData<BuffsData, BuffItem, BuffInfo> {
public:
	void Init(LoadReport& report) override;
};
