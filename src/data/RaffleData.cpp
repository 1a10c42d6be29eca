/*
 * Copies the raffle rows into dic without any text or art lookup.
 */
#include "data/RaffleData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<RaffleItem>>& RaffleItem::Columns()
{
	static const std::vector<TableColumn<RaffleItem>> columns = {
		{"id", &RaffleItem::id},
		{"identName", &RaffleItem::identName},
		{"rewardType", &RaffleItem::rewardType},
		{"nums", &RaffleItem::nums},
		{"reward", &RaffleItem::reward},
		{"weight", &RaffleItem::weight},
	};
	return columns;
}

void RaffleData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<RaffleItem>(report, [&](const RaffleItem& row, const RowScope&) {
		// Filled by position in RaffleInfo's order, so nums comes after weight; these are all
		// int32_t, and a swap would compile unnoticed.
		dic.insert(row.id, RaffleInfo{row.id, row.rewardType, row.reward, row.weight, row.nums, {}});
	});
}
