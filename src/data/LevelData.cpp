/*
 * Builds the level records in dic, unpacking the list cells and splitting the dialogue into two
 * parallel vectors.
 */
#include "data/LevelData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<LevelItem>>& LevelItem::Columns()
{
	static const std::vector<TableColumn<LevelItem>> columns = {
		{"id", &LevelItem::id},
		{"hero", &LevelItem::hero},
		{"attribute", &LevelItem::attribute},
		{"hp", &LevelItem::hp},
		{"score", &LevelItem::score},
		{"goal", &LevelItem::goal},
		{"reward", &LevelItem::reward},
		{"dialogue", &LevelItem::dialogue},
		{"desc", &LevelItem::desc},
		{"title", &LevelItem::title},
	};
	return columns;
}

void LevelData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<LevelItem>(report, [&](const LevelItem& row, const RowScope& at) {
		LevelInfo info;
		info.id = row.id;
		info.desc = at.Texts("desc", row.desc);
		info.heroId = row.hero;
		// Unlike desc, where a lone 0 means no texts, a 0 here is kept as the value 0.
		info.attribute = at.Ids("attribute", row.attribute);
		info.reward = at.Rewards("reward", row.reward);
		info.title = at.Text("title", row.title);
		info.goal = row.goal;
		// 0:3001;1:3002 gives camps {0, 1} and the texts of 3001 and 3002; text id 0 still adds an
		// empty line, so both vectors keep equal length.
		for (auto [camp, textId] : at.Pairs("dialogue", row.dialogue)) {
			if (camp < 0 || camp > 2)
				throw at.Error("dialogue", fmt::format("camp {0} is not 0 (player), 1 (boss) or 2 (none)", camp));
			info.camps.push_back(camp);
			info.dialogue.push_back(at.Text("dialogue", textId));
		}
		info.hp = row.hp;
		info.score = at.Ids("score", row.score);
		dic.insert(row.id, info);
	});
}
