/*
 * Builds the streamer records from raw rows: text and art ids become strings, and the four
 * attribute cells become a lookup plus an ordered list. A bad attribute throws before the record
 * is inserted, so that row never reaches dic.
 */
#include "data/HeroData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<HeroItem>>& HeroItem::Columns()
{
	static const std::vector<TableColumn<HeroItem>> columns = {
		{"id", &HeroItem::id},
		{"identName", &HeroItem::identName},
		{"name", &HeroItem::name},
		{"level", &HeroItem::level},
		{"sex", &HeroItem::sex},
		{"platform", &HeroItem::platform},
		{"attack", &HeroItem::attack},
		{"first", &HeroItem::first},
		{"second", &HeroItem::second},
		{"third", &HeroItem::third},
		{"fourth", &HeroItem::fourth},
		{"skill", &HeroItem::skill},
		{"liveReward", &HeroItem::liveReward},
		{"des", &HeroItem::des},
		{"url", &HeroItem::url},
		{"portrait", &HeroItem::portrait},
	};
	return columns;
}

void HeroData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<HeroItem>(report, [&](const HeroItem& row, const RowScope& at) {
		HeroInfo info;
		info.id = row.id;
		info.name = at.Text("name", row.name);
		info.des = at.Text("des", row.des);
		info.level = row.level;
		info.attack = row.attack;
		const std::pair<const char*, const std::string*> columns[] = {
			{"first", &row.first}, {"second", &row.second}, {"third", &row.third}, {"fourth", &row.fourth}};
		// The column name travels with its text so that an error can name the exact cell.
		for (const auto& [field, text] : columns) {
			auto [attribute, value] = at.AttributeValue(field, *text);
			// Both ends are allowed: 1 and 14 pass, 0 and 15 throw.
			if (attribute < 1 || attribute > 14)
				throw at.Error(field, fmt::format("attribute {0} is not one of 1..14", attribute));
			// The insert doubles as the duplicate test: it yields false when an earlier column
			// already gave this attribute.
			if (!info.attributeDic.insert(attribute, static_cast<float>(value)))
				throw at.Error(field, fmt::format("attribute {0} appears twice; a streamer has four different attributes", attribute));
			// Reached only after both checks, so the list and the dictionary hold the same
			// attributes.
			info.attributeList.push_back(attribute);
		}
		info.type = row.platform;
		info.skill = row.skill;
		info.url = at.Art("url", row.url);
		info.portrait = at.Art("portrait", row.portrait);
		dic.insert(row.id, info);
	});
}
