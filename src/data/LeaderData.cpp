/*
 * Builds the leader records kept in dic, one per accepted row, turning packed rewards into triples
 * and text and art ids into strings as it goes.
 */
#include "data/LeaderData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<LeaderItem>>& LeaderItem::Columns()
{
	static const std::vector<TableColumn<LeaderItem>> columns = {
		{"id", &LeaderItem::id},
		{"cost", &LeaderItem::cost},
		{"times", &LeaderItem::times},
		{"reward", &LeaderItem::reward},
		{"talk", &LeaderItem::talk},
		{"readyUrl", &LeaderItem::readyUrl},
		{"boxUrl", &LeaderItem::boxUrl},
		{"headUrl", &LeaderItem::headUrl},
	};
	return columns;
}

void LeaderData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<LeaderItem>(report, [&](const LeaderItem& row, const RowScope& at) {
		LeaderInfo info;
		info.id = row.id;
		info.cost = row.cost;
		info.times = row.times;
		// 7:2:30 becomes one triple of item 7, count 2 and weight 30; an empty cell or a missing
		// part rejects the whole row.
		info.reward = at.Triples("reward", row.reward);
		info.talk = at.Text("talk", row.talk);
		info.boxUrl = at.Art("boxUrl", row.boxUrl);
		info.readyUrl = at.Art("readyUrl", row.readyUrl);
		info.headUrl = at.Art("headUrl", row.headUrl);
		dic.insert(row.id, info);
	});
}
