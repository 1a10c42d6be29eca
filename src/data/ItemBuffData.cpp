/*
 * Turns bonus rows into records, unpacking the attribute list and storing the amount as a whole
 * number or a fraction.
 */
#include "data/ItemBuffData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<ItemBuffItem>>& ItemBuffItem::Columns()
{
	static const std::vector<TableColumn<ItemBuffItem>> columns = {
		{"id", &ItemBuffItem::id},
		{"type", &ItemBuffItem::type},
		{"reward", &ItemBuffItem::reward},
		{"attribute", &ItemBuffItem::attribute},
		{"valueType", &ItemBuffItem::valueType},
		{"data", &ItemBuffItem::data},
	};
	return columns;
}

void ItemBuffData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<ItemBuffItem>(report, [&](const ItemBuffItem& row, const RowScope& at) {
		ItemBuffInfo info;
		info.id = row.id;
		info.buffType = row.type;
		info.reward = row.reward;
		info.idiosyncrasy = at.Ids("attribute", row.attribute);
		info.ValueType = row.valueType;
		// The valueType decides how data is read: 2500 becomes 0.25 for type 2 but stays 2500 for
		// type 1. The other amount field, or both for another type, stays 0.
		if (row.valueType == 2)
			info.floatValue = PackedText::TenThousandths(row.data);
		else if (row.valueType == 1)
			info.intValue = row.data;
		dic.insert(row.id, info);
	});
}
