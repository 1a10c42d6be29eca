/*
 * Copies each live-income row unchanged into a record keyed by the row id.
 */
#include "data/HeroLiveData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<HeroLiveItem>>& HeroLiveItem::Columns()
{
	static const std::vector<TableColumn<HeroLiveItem>> columns = {
		{"id", &HeroLiveItem::id},
		{"reward", &HeroLiveItem::reward},
		{"intervalTime", &HeroLiveItem::intervalTime},
		{"initial", &HeroLiveItem::initial},
		{"increment", &HeroLiveItem::increment},
		{"upInterval", &HeroLiveItem::upInterval},
	};
	return columns;
}

void HeroLiveData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<HeroLiveItem>(report, [&](const HeroLiveItem& row, const RowScope&) {
		// The values are matched by position and are all int32_t, so a swapped pair would still
		// compile; keep this order equal to the fields of HeroLiveInfo.
		dic.insert(row.id, HeroLiveInfo{row.id, row.reward, row.intervalTime, row.initial, row.increment, row.upInterval});
	});
}
