/*
 * Builds the effect records that talents look up by id. The cells are plain numbers, so the row
 * scope goes unused; the work lies in scaling the chance and in placing the value by its type.
 */
#include "data/TalentSkillData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<TalentSkillItem>>& TalentSkillItem::Columns()
{
	static const std::vector<TableColumn<TalentSkillItem>> columns = {
		{"id", &TalentSkillItem::id},
		{"type", &TalentSkillItem::type},
		{"scene", &TalentSkillItem::scene},
		{"earningsType", &TalentSkillItem::earningsType},
		{"attributeType", &TalentSkillItem::attributeType},
		{"natureType", &TalentSkillItem::natureType},
		{"attackType", &TalentSkillItem::attackType},
		{"probability", &TalentSkillItem::probability},
		{"quality", &TalentSkillItem::quality},
		{"valueType", &TalentSkillItem::valueType},
		{"value", &TalentSkillItem::value},
	};
	return columns;
}

void TalentSkillData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<TalentSkillItem>(report, [&](const TalentSkillItem& row, const RowScope&) {
		TalentSkillInfo info;
		info.id = row.id;
		info.type = row.type;
		info.scene = row.scene;
		info.earnings = row.earningsType;
		info.attribute = row.attributeType;
		info.quality = row.quality;
		info.attackType = row.attackType;
		info.natrueType = row.natureType;
		info.valueType = row.valueType;
		// The raw value goes to one field only: type 2 fills floatValue after scaling, type 1
		// fills intValue as it stands. The other field keeps its 0, and with another type both do.
		if (row.valueType == 2)
			info.floatValue = PackedText::TenThousandths(row.value);
		else if (row.valueType == 1)
			info.intValue = row.value;
		info.pro = PackedText::TenThousandths(row.probability);
		dic.insert(row.id, info);
	});
}
