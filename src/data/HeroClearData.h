#pragma once

// The price of re-rolling a streamer's attributes, by bands of the
// attributes' total. Goes to the hero manager.
//
// HeroClearItem is one raw row, HeroClearConfig the table asset, HeroClearInfo the record built
// from a row, HeroClearData the loader.

#include "data/TableColumn.h"
#include "data/TableData.h"

#include <array>
#include <string>
#include <vector>

struct HeroClearItem {
	int32_t id = 0;
	int32_t min = 0;
	int32_t max = 0;
	int32_t cost = 0;

	static constexpr std::string_view kAsset = "HeroClearConfig";
	static const std::vector<TableColumn<HeroClearItem>>& Columns();
};

using HeroClearConfig = DataConfig<HeroClearItem>;

struct HeroClearInfo {
	int32_t id = 0;
	int32_t cost = 0;
	// [min, max].
	std::array<int32_t, 2> section{};
};

class HeroClearData : public TableData<HeroClearData, HeroClearItem, HeroClearInfo> {
public:
	void Init(LoadReport& report) override;
};
