/*
 * Builds the per-rank growth records: the stored ratios become floats, while the two costs stay
 * whole numbers.
 */
#include "data/QualityRateData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<QualityRateItem>>& QualityRateItem::Columns()
{
	static const std::vector<TableColumn<QualityRateItem>> columns = {
		{"id", &QualityRateItem::id},
		{"first", &QualityRateItem::first},
		{"second", &QualityRateItem::second},
		{"third", &QualityRateItem::third},
		{"fourth", &QualityRateItem::fourth},
		{"attack", &QualityRateItem::attack},
		{"cost", &QualityRateItem::cost},
		{"expCost", &QualityRateItem::expCost},
	};
	return columns;
}

void QualityRateData::Init(LoadReport& report)
{
	// Lets a repeated Init start over without rows from an earlier load.
	dic.clear();
	LoadRows<QualityRateItem>(report, [&](const QualityRateItem& row, const RowScope&) {
		QualityRateInfo info;
		info.id = row.id;
		// Keeps the column order, so rate has four entries with first at index 0; a stored 15000
		// becomes 1.5.
		for (int32_t stored : {row.first, row.second, row.third, row.fourth})
			info.rate.push_back(PackedText::TenThousandths(stored));
		info.attackRate = PackedText::TenThousandths(row.attack);
		info.cost = row.cost;
		info.expCost = row.expCost;
		dic.insert(row.id, info);
	});
}
