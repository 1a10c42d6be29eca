/*
 * Builds the talent records from their raw rows. Text ids become strings, and the packed cost and
 * talentBuff cells become id lists.
 */
#include "data/TalentData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<TalentItem>>& TalentItem::Columns()
{
	static const std::vector<TableColumn<TalentItem>> columns = {
		{"id", &TalentItem::id},
		{"identName", &TalentItem::identName},
		{"name", &TalentItem::name},
		{"des", &TalentItem::des},
		{"effectDes", &TalentItem::effectDes},
		{"maxlevel", &TalentItem::maxlevel},
		{"cost", &TalentItem::cost},
		{"talentBuff", &TalentItem::talentBuff},
	};
	return columns;
}

void TalentData::Init(LoadReport& report)
{
	dic.clear();
	// The column name passed with each value must match the cell being read. The talentBuff list
	// ends up in the skill field, which Talent uses to find its effect rows.
	LoadRows<TalentItem>(report, [&](const TalentItem& row, const RowScope& at) {
		TalentInfo info;
		info.id = row.id;
		info.name = at.Text("name", row.name);
		info.desc = at.Text("des", row.des);
		info.effectDes = at.Text("effectDes", row.effectDes);
		info.maxLevel = row.maxlevel;
		info.cost = at.Ids("cost", row.cost);
		info.skill = at.Ids("talentBuff", row.talentBuff);
		dic.insert(row.id, info);
	});
}
