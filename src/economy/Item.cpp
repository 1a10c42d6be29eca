#include "economy/Item.h"

#include "core/LogUtil.h"

Item::Item(int32_t id, const ItemInfo* row) : id(id), nums(1)
{
	// The bonus table is keyed by item id; the row's buffId only says whether there is one.
	if (!row || row->buffId == 0)
		return;
	if (const ItemBuffInfo* bonus = ItemBuffData::Instance().dic.find(id))
		buffInfo = *bonus;
	else
		LogUtil::Warning("Item", "item has a bonus but no bonus row; it gets none");
}

bool Item::HasBuff() const
{
	return buffInfo.id != 0;
}
