/*
 * Turns the furniture placed in the office into bonus totals for currencies and content
 * attributes. Placed() supplies the pieces, the two GetEx methods overwrite the caller's arrays
 * with fresh sums, and the two Furniture methods add those sums to what the caller already holds.
 * Init publishes the manager through HeroLinks, and the destructor withdraws it only if the link
 * still points here, so a later manager's registration survives.
 */
#include "buff/ItemBuffManager.h"

#include "buff/BuffLinks.h"
#include "buff/ItemBuffType.h"
#include "buff/ValueType.h"
#include "economy/Item.h"
#include "economy/ItemManager.h"
#include "hero/HeroLinks.h"

#include "platform/Log.h"

ItemBuffManager::~ItemBuffManager()
{
	// The calls below reach this manager; nobody may make them once it is gone.
	if (HeroLinks::Get().furniture == this)
		HeroLinks::Get().furniture = nullptr;
}

void ItemBuffManager::Init()
{
	itemDic = ItemBuffData::Instance().dic;
	HeroLinks::Get().furniture = this;
}

void ItemBuffManager::FurnitureReward(std::array<int32_t, 4>& intValue, std::array<float, 4>& floatValue) const
{
	// GetExReward clears the arrays it is given, so it fills local ones first; a caller holding 5
	// with a furniture sum of 3 ends with 8.
	std::array<int32_t, 4> ints{};
	std::array<float, 4> floats{};
	GetExReward(ints, floats);
	for (std::size_t k = 0; k < 4; ++k) {
		intValue[k] += ints[k];
		floatValue[k] += floats[k];
	}
}

void ItemBuffManager::FurnitureAttribute(std::array<int32_t, 14>& intValue, std::array<float, 14>& floatValue) const
{
	std::array<int32_t, 14> ints{};
	std::array<float, 14> floats{};
	GetExAttribute(ints, floats);
	for (std::size_t k = 0; k < 14; ++k) {
		intValue[k] += ints[k];
		floatValue[k] += floats[k];
	}
}

ItemBuffManager::PlacedList ItemBuffManager::Placed() const
{
	if (placedFurniture)
		return placedFurniture();
	PlacedList list;
	ItemManager* items = BuffLinks::Get().itemMgr;
	if (!items)
		return list;
	// The list borrows each item's bonus row by pointer, so use it before the items change.
	for (const auto& [id, item] : items->itemOnUse)
		if (item)
			list.push_back({&item->buffInfo, item->useNums});
	return list;
}

void ItemBuffManager::GetExReward(std::array<int32_t, 4>& intValue, std::array<float, 4>& floatValue) const
{
	intValue.fill(0);
	floatValue.fill(0.0f);
	for (const PlacedFurniture& placed : Placed()) {
		const ItemBuffInfo* info = placed.buffInfo;
		if (!info || info->buffType != static_cast<int32_t>(ItemBuffType::AddReward))
			continue;
		// Currencies count from 1, so this check must precede the subtraction: 4 becomes index 3,
		// while 0 would wrap to a huge index.
		if (info->reward < 1 || info->reward > 4) {
			platform::Log::warning("ItemBuff", "bonus {0} names currency {1}, skipped", info->id, info->reward);
			continue;
		}
		const auto k = static_cast<std::size_t>(info->reward - 1);
		if (info->ValueType == static_cast<int32_t>(ValueType::Absolute))
			intValue[k] += info->intValue * placed.useNums;
		else
			floatValue[k] += info->floatValue * static_cast<float>(placed.useNums);
	}
}

void ItemBuffManager::GetExAttribute(std::array<int32_t, 14>& intValue, std::array<float, 14>& floatValue) const
{
	intValue.fill(0);
	floatValue.fill(0.0f);
	for (const PlacedFurniture& placed : Placed()) {
		const ItemBuffInfo* info = placed.buffInfo;
		if (!info || info->buffType != static_cast<int32_t>(ItemBuffType::AddAttribute))
			continue;
		// A row may name several attributes, and each gets the full amount times the copies
		// placed: 5 with 3 copies adds 15. A bad entry skips only itself.
		for (int32_t a : info->idiosyncrasy) {
			if (a < 1 || a > 14) {
				platform::Log::warning("ItemBuff", "bonus {0} names attribute {1}, skipped", info->id, a);
				continue;
			}
			const auto k = static_cast<std::size_t>(a - 1);
			if (info->ValueType == static_cast<int32_t>(ValueType::Absolute))
				intValue[k] += info->intValue * placed.useNums;
			else
				floatValue[k] += info->floatValue * static_cast<float>(placed.useNums);
		}
	}
}
