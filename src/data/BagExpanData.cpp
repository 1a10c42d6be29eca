/*
 * Copies the bag expansion rows into records unchanged, since each column is already a plain
 * number.
 */
#include "data/BagExpanData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<BagExpanItem>>& BagExpanItem::Columns()
{
	static const std::vector<TableColumn<BagExpanItem>> columns = {
		{"id", &BagExpanItem::id},
		{"itemCapacity", &BagExpanItem::itemCapacity},
		{"heroCapacity", &BagExpanItem::heroCapacity},
		{"itemCost", &BagExpanItem::itemCost},
		{"heroCost", &BagExpanItem::heroCost},
	};
	return columns;
}

void BagExpanData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<BagExpanItem>(report, [&](const BagExpanItem& row, const RowScope&) {
		// Filled by position: the values must follow the field order of BagExpanInfo, and a swap
		// would still compile.
		dic.insert(row.id, BagExpanInfo{row.id, row.itemCapacity, row.heroCapacity, row.itemCost, row.heroCost});
	});
}
