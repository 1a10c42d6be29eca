#pragma once

// The bag expansions: the total extra room after the n-th expansion and its
// price. Goes to the item manager's expanInfoDic.
//
// BagExpanItem is one raw row, BagExpanConfig the table asset, BagExpanInfo the record built
// from a row, BagExpanData the loader.

#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct BagExpanItem {
	int32_t id = 0;
	int32_t itemCapacity = 0;
	int32_t heroCapacity = 0;
	int32_t itemCost = 0;
	int32_t heroCost = 0;

	static constexpr std::string_view kAsset = "BagExpanConfig";
	static const std::vector<TableColumn<BagExpanItem>>& Columns();
};

using BagExpanConfig = DataConfig<BagExpanItem>;

struct BagExpanInfo {
	int32_t id = 0;
	int32_t itemCapacity = 0;
	int32_t heroCapacity = 0;
	int32_t itemCost = 0;
	int32_t heroCost = 0;
};

class BagExpanData : public TableData<BagExpanData, BagExpanItem, BagExpanInfo> {
public:
	void Init(LoadReport& report) override;
};
