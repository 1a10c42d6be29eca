/*
 * Fills dic with shop records copied straight from the raw rows.
 */
#include "data/ShopData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<ShopItem>>& ShopItem::Columns()
{
	static const std::vector<TableColumn<ShopItem>> columns = {
		{"id", &ShopItem::id},
		{"identName", &ShopItem::identName},
		{"goods", &ShopItem::goods},
		{"order", &ShopItem::order},
		{"nums", &ShopItem::nums},
	};
	return columns;
}

void ShopData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<ShopItem>(report, [&](const ShopItem& row, const RowScope&) {
		// The values go in by position: goods comes after nums here, unlike in the column list,
		// and the final flag starts false.
		dic.insert(row.id, ShopInfo{row.id, row.order, row.nums, row.goods, false});
	});
}
