/*
 * Reads the price bands and stores each as a record keyed by row id, with its two bounds joined in
 * one array.
 */
#include "data/HeroClearData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<HeroClearItem>>& HeroClearItem::Columns()
{
	static const std::vector<TableColumn<HeroClearItem>> columns = {
		{"id", &HeroClearItem::id},
		{"min", &HeroClearItem::min},
		{"max", &HeroClearItem::max},
		{"cost", &HeroClearItem::cost},
	};
	return columns;
}

void HeroClearData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<HeroClearItem>(report, [&](const HeroClearItem& row, const RowScope&) {
		// Filled by position: cost comes before the bounds here, unlike in the columns.
		dic.insert(row.id, HeroClearInfo{row.id, row.cost, {row.min, row.max}});
	});
}
