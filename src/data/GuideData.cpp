/*
 * Maps the guide columns to raw row fields, then turns each row into a record in dic, resolving
 * its texts and splitting its object path.
 */
#include "data/GuideData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<GuideItem>>& GuideItem::Columns()
{
	static const std::vector<TableColumn<GuideItem>> columns = {
		{"id", &GuideItem::id},
		{"type", &GuideItem::type},
		{"targetData", &GuideItem::targetData},
		{"dialogue", &GuideItem::dialogue},
		{"winName", &GuideItem::winName},
		{"shape", &GuideItem::shape},
		{"objectPath", &GuideItem::objectPath},
		{"delay", &GuideItem::delay},
		{"nextId", &GuideItem::nextId},
	};
	return columns;
}

void GuideData::Init(LoadReport& report)
{
	// Init rebuilds the dictionary from the raw rows, so records from an earlier run must go
	// first.
	dic.clear();
	LoadRows<GuideItem>(report, [&](const GuideItem& row, const RowScope& at) {
		GuideInfo info;
		info.id = row.id;
		info.talk = at.Texts("dialogue", row.dialogue);
		info.winName = row.winName;
		info.objPath = PackedText::PathList(row.objectPath);
		info.nextId = row.nextId;
		info.type = row.type;
		info.data = row.targetData;
		info.shap = row.shape;
		// The cell is a whole number of hundredths while the record holds seconds: 150 becomes
		// 1.5.
		info.delay = PackedText::Hundredths(row.delay);
		dic.insert(row.id, info);
	});
}
