/*
 * Turns raw item rows into records in dic, resolving text and art ids to plain strings during the
 * load, so the language and art dictionaries have to be filled before Init runs.
 */
#include "data/ItemData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<ItemItem>>& ItemItem::Columns()
{
	static const std::vector<TableColumn<ItemItem>> columns = {
		{"id", &ItemItem::id},
		{"identName", &ItemItem::identName},
		{"name", &ItemItem::name},
		{"price", &ItemItem::price},
		{"buff", &ItemItem::buff},
		{"type", &ItemItem::type},
		{"quality", &ItemItem::quality},
		{"inBag", &ItemItem::inBag},
		{"des", &ItemItem::des},
		{"skillDes", &ItemItem::skillDes},
		{"url", &ItemItem::url},
	};
	return columns;
}

void ItemData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<ItemItem>(report, [&](const ItemItem& row, const RowScope& at) {
		ItemInfo info;
		info.id = row.id;
		info.name = at.Text("name", row.name);
		info.price = row.price;
		info.des = at.Text("des", row.des);
		info.url = at.Art("url", row.url);
		info.quality = row.quality;
		info.isInBag = row.inBag;
		info.buffId = row.buff;
		info.skillDes = at.Text("skillDes", row.skillDes);
		info.type = row.type;
		// Reached only when the lookups above have succeeded, so a rejected row leaves no partial
		// record.
		dic.insert(row.id, info);
	});
}
