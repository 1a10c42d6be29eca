/*
 * Copies the id and cost of each expansion row into the dictionary; with no text or packed cells,
 * the row scope is not needed.
 */
#include "data/TileExpanData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<TileItem>>& TileItem::Columns()
{
	static const std::vector<TableColumn<TileItem>> columns = {
		{"id", &TileItem::id},
		{"cost", &TileItem::cost},
	};
	return columns;
}

void TileExpanData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<TileItem>(report, [&](const TileItem& row, const RowScope&) {
		dic.insert(row.id, TileExpanInfo{row.id, row.cost});
	});
}
