/*
 * Turns raw achievement rows into records: text ids become strings, packed lists are parsed and
 * plain numbers are copied. Init empties both containers first, so loading again replaces the old
 * content.
 */
#include "data/AchivementData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<AchivementItem>>& AchivementItem::Columns()
{
	// DataConfig::Load accepts a file only if its header has exactly these names in this order.
	static const std::vector<TableColumn<AchivementItem>> columns = {
		{"id", &AchivementItem::id},
		{"identName", &AchivementItem::identName},
		{"name", &AchivementItem::name},
		{"reward", &AchivementItem::reward},
		{"type", &AchivementItem::type},
		{"goal", &AchivementItem::goal},
		{"level", &AchivementItem::level},
		{"quality", &AchivementItem::quality},
		{"dirHero", &AchivementItem::dirHero},
		{"dirIten", &AchivementItem::dirIten},
		{"slotType", &AchivementItem::slotType},
		{"next", &AchivementItem::next},
	};
	return columns;
}

void AchivementData::Init(LoadReport& report)
{
	dic.clear();
	lockList.clear();
	LoadRows<AchivementItem>(report, [&](const AchivementItem& row, const RowScope& at) {
		AchivementInfo info;
		info.id = row.id;
		info.name = at.Text("name", row.name);
		info.reward = at.Rewards("reward", row.reward);
		info.achivementType = row.type;
		info.goal = row.goal;
		info.level = row.level;
		info.quality = row.quality;
		info.dirHero = at.Ids("dirHero", row.dirHero);
		info.dirItem = row.dirIten;
		info.slotType = row.slotType;
		info.nextId = row.next;
		dic.insert(row.id, info);
		// Reached only when the fields above have parsed, so a row that throws adds no entry here.
		lockList.push_back(row.next);
	});
}
