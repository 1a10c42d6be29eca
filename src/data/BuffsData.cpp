/*
 * Builds the buff records. The kind fields are copied as plain ints, while the attribute,
 * probability and data texts are parsed into lists. Whether those lists suit the skill levels and
 * the known attributes is left to DataCrossCheck.
 */
#include "data/BuffsData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<BuffItem>>& BuffItem::Columns()
{
	static const std::vector<TableColumn<BuffItem>> columns = {
		{"id", &BuffItem::id},
		{"triggerType", &BuffItem::triggerType},
		{"buffType", &BuffItem::buffType},
		{"calculateType", &BuffItem::calculateType},
		{"buffOverlap", &BuffItem::buffOverlap},
		{"shutDownType", &BuffItem::shutDownType},
		{"attackTarget", &BuffItem::attackTarget},
		{"effectTarget", &BuffItem::effectTarget},
		{"attribute", &BuffItem::attribute},
		{"maxLimit", &BuffItem::maxLimit},
		{"time", &BuffItem::time},
		{"interval", &BuffItem::interval},
		{"probability", &BuffItem::probability},
		{"data", &BuffItem::data},
	};
	return columns;
}

void BuffsData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<BuffItem>(report, [&](const BuffItem& row, const RowScope& at) {
		BuffInfo info;
		info.id = row.id;
		info.triggerType = row.triggerType;
		info.buffType = row.buffType;
		info.calculateType = row.calculateType;
		info.buffOverlap = row.buffOverlap;
		info.shutDownType = row.shutDownType;
		info.attackTarget = row.attackTarget;
		info.effectTarget = row.effectTarget;
		info.attribute = at.Ids("attribute", row.attribute);
		info.maxLimit = row.maxLimit;
		info.time = row.time;
		// The raw cell is a whole number but the record keeps float seconds, so it needs
		// converting; time is copied directly as whole seconds.
		info.interval = PackedText::Hundredths(row.interval);
		info.probability = at.Fixed("probability", row.probability);
		// DataCrossCheck later asks for at least ten entries, one for each skill level.
		info.data = at.Fixed("data", row.data);
		dic.insert(row.id, info);
	});
}
