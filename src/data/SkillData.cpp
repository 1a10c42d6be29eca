/*
 * Turns raw skill rows into finished records, resolving text ids and the packed cool-down cell
 * through the row scope. The identName and Fx columns are read into the raw row but not carried
 * into the record.
 */
#include "data/SkillData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<SkillItem>>& SkillItem::Columns()
{
	static const std::vector<TableColumn<SkillItem>> columns = {
		{"id", &SkillItem::id},
		{"identName", &SkillItem::identName},
		{"name", &SkillItem::name},
		{"type", &SkillItem::type},
		{"buff", &SkillItem::buff},
		{"Fx", &SkillItem::Fx},
		{"cd", &SkillItem::cd},
		{"des", &SkillItem::des},
	};
	return columns;
}

void SkillData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<SkillItem>(report, [&](const SkillItem& row, const RowScope& at) {
		SkillInfo info;
		info.id = row.id;
		info.name = at.Text("name", row.name);
		info.des = at.Text("des", row.des);
		info.cd = at.Ids("cd", row.cd);
		info.type = row.type;
		info.buffId = row.buff;
		dic.insert(row.id, info);
	});
}
