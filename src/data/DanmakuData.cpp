/*
 * Builds the danmaku records, resolving each content id to its text.
 */
#include "data/DanmakuData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<DanmakuItem>>& DanmakuItem::Columns()
{
	static const std::vector<TableColumn<DanmakuItem>> columns = {
		{"id", &DanmakuItem::id},
		{"content", &DanmakuItem::content},
		{"attribute", &DanmakuItem::attribute},
	};
	return columns;
}

void DanmakuData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<DanmakuItem>(report, [&](const DanmakuItem& row, const RowScope& at) {
		// The attribute column ends up in the record's field named type, which DataCrossCheck
		// reports under the column's name.
		dic.insert(row.id, DanmaKuInfo{row.id, at.Text("content", row.content), at.Ids("attribute", row.attribute)});
	});
}
