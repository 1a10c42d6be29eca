#pragma once

// Per streamer rank (1..5): how much the attribute limits and the attack
// grow, and the pieces and experience a rank-up costs. Goes to the hero manager.
//
// QualityRateItem is one raw row, QualityRateConfig the table asset, QualityRateInfo the record built
// from a row, QualityRateData the loader.

#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct QualityRateItem {
	int32_t id = 0;
	int32_t first = 0;
	int32_t second = 0;
	int32_t third = 0;
	int32_t fourth = 0;
	int32_t attack = 0;
	int32_t cost = 0;
	int32_t expCost = 0;

	static constexpr std::string_view kAsset = "QualityRateConfig";
	static const std::vector<TableColumn<QualityRateItem>>& Columns();
};

using QualityRateConfig = DataConfig<QualityRateItem>;

struct QualityRateInfo {
	int32_t id = 0;
	std::vector<float> rate;
	float attackRate = 0;
	int32_t cost = 0;
	int32_t expCost = 0;
};

class QualityRateData : public TableData<QualityRateData, QualityRateItem, QualityRateInfo> {
public:
	void Init(LoadReport& report) override;
};
