/*
 * Builds the per-level growth records, converting stored ten-thousandths to float factors while
 * the cost stays a whole number.
 */
#include "data/LevelRateData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<LevelRateItem>>& LevelRateItem::Columns()
{
	static const std::vector<TableColumn<LevelRateItem>> columns = {
		{"id", &LevelRateItem::id},
		{"first", &LevelRateItem::first},
		{"second", &LevelRateItem::second},
		{"third", &LevelRateItem::third},
		{"fourth", &LevelRateItem::fourth},
		{"attack", &LevelRateItem::attack},
		{"cost", &LevelRateItem::cost},
	};
	return columns;
}

void LevelRateData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<LevelRateItem>(report, [&](const LevelRateItem& row, const RowScope&) {
		LevelRateInfo info;
		info.id = row.id;
		// The list order fixes the meaning of each index: first lands in rate[0] and fourth in
		// rate[3]; a stored 12500 becomes 1.25.
		for (int32_t stored : {row.first, row.second, row.third, row.fourth})
			info.rate.push_back(PackedText::TenThousandths(stored));
		info.attackRate = PackedText::TenThousandths(row.attack);
		info.cost = row.cost;
		dic.insert(row.id, info);
	});
}
