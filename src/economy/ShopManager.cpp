/*
 * Sorts the item table into pools by quality, draws a random offer from them, and sells it slot by
 * slot for views. InitLater fills the pools once and draws the first offer; later refreshes redraw
 * from the same pools. ItemManager must already hold its table by then, because GoodsInit reads it
 * there. A purchase is checked against the offer and the ItemManager balances, and goods and
 * payment then travel as bus messages.
 */
#include "economy/ShopManager.h"

#include "core/LogUtil.h"
#include "core/MathUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "economy/EconomyLinks.h"
#include "economy/ItemManager.h"
#include "economy/ItemType.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// The goals' stored kinds that this file reports on the bus.
constexpr int32_t kBuyItem = 6; // AchivementType::BuyItem

constexpr std::string_view kTag = "ShopManager";

} // namespace

void ShopManager::InitLater()
{
	// These are running totals, not single chances: qualities 1 to 5 get 35, 30, 20, 10 and 5
	// percent.
	qualityArray = {0.35f, 0.65f, 0.85f, 0.95f, 1.0f};
	listDic.clear();
	for (int32_t key = 1; key <= kPicePool; ++key)
		listDic.insert(key, {});
	// Has to be set before GoodsInit, which skips these ids while filling the pools.
	notSellList = {1300, 1350};
	GoodsInit();
	ShopInit();
}

void ShopManager::InitNex()
{
	// A saved offer too short to fill the eight shown slots cannot be shown; draw a new one.
	if (goodsList.size() < static_cast<std::size_t>(kPiceSlot)) {
		LogUtil::Warning(kTag, "the saved shop offer is incomplete; a new one is drawn");
		ShopInit();
	}
}

// Appends to the pools without emptying them, so a second call on filled pools would list the
// goods twice. InitLater resets listDic first.
void ShopManager::GoodsInit()
{
	ItemManager* items = EconomyLinks::Get().itemMgr;
	if (!items)
		return;
	for (const auto& [id, row] : items->itemDic) {
		ItemType type = static_cast<ItemType>(row.type);
		if (type == ItemType::ornament || type == ItemType::floor || type == ItemType::wall) {
			if (std::find(notSellList.begin(), notSellList.end(), id) != notSellList.end())
				continue;
			// Pool looks at keys 1 to 5, so a row filed under another quality could not be drawn
			// as ordinary goods.
			if (row.quality < 1 || row.quality > 5) {
				LogUtil::Warning(kTag, "a sellable row with a quality outside 1..5; not offered");
				continue;
			}
			listDic[row.quality].push_back(row);
		} else if (type == ItemType::pice) {
			listDic[kPicePool].push_back(row);
		}
	}
}

// The sold flags belong to slots, not items, so they are cleared together with the offer. The
// goods are rolled before the piece item, an order that a seeded run depends on.
void ShopManager::ShopInit()
{
	goodsList = GetItems();
	piceInfo = GetPice();
	goodsState.fill(false);
}

// The draws are independent, so one item can fill several slots. Slot numbers follow from the
// sort, with the cheapest goods in slot 0.
std::vector<ItemInfo> ShopManager::GetItems() const
{
	std::vector<ItemInfo> goods;
	for (int32_t i = 0; i < shopGridNums; ++i)
		goods.push_back(GetDirItem());
	std::stable_sort(goods.begin(), goods.end(), [](const ItemInfo& a, const ItemInfo& b) { return a.price < b.price; });
	return goods;
}

// For quality 4 the order tried is 4, 3, 5, 2, 1. A distance of 4 is enough to get from either end
// of the scale to the other; null means all five pools are empty.
const std::vector<ItemInfo>* ShopManager::Pool(int32_t quality) const
{
	// An empty pool falls back to the nearest quality that has goods, the lower one first.
	for (int32_t distance = 0; distance < 5; ++distance) {
		for (int32_t q : {quality - distance, quality + distance}) {
			if (q < 1 || q > 5)
				continue;
			const std::vector<ItemInfo>* pool = listDic.find(q);
			if (pool && !pool->empty())
				return pool;
		}
	}
	return nullptr;
}

ItemInfo ShopManager::GetDirItem() const
{
	float r = MathUtil::Source().value();
	int32_t quality = 5;
	// The first threshold above the roll decides: 0.7 is not below 0.35 or 0.65 but is below 0.85,
	// so it gives quality 3. A roll of 0.95 or more passes all four tests and keeps the starting
	// 5.
	for (int32_t q = 0; q < 4; ++q) {
		if (r < qualityArray[static_cast<std::size_t>(q)]) {
			quality = q + 1;
			break;
		}
	}
	const std::vector<ItemInfo>* pool = Pool(quality);
	if (!pool) {
		LogUtil::Warning(kTag, "no goods of any quality to offer");
		return {};
	}
	int32_t at = MathUtil::Source().range(0, static_cast<int32_t>(pool->size()));
	return (*pool)[static_cast<std::size_t>(at)];
}

ItemInfo ShopManager::GetPice() const
{
	const std::vector<ItemInfo>* pool = listDic.find(kPicePool);
	if (!pool || pool->empty()) {
		LogUtil::Warning(kTag, "no piece items to offer");
		return {};
	}
	int32_t at = MathUtil::Source().range(0, static_cast<int32_t>(pool->size()));
	return (*pool)[static_cast<std::size_t>(at)];
}

// Slots below kPiceSlot index goodsList and kPiceSlot itself is the piece item, where an id of 0
// means none was drawn. The pointer is good until the next ShopInit.
const ItemInfo* ShopManager::SlotRow(int32_t slot) const
{
	if (slot == kPiceSlot)
		return piceInfo.id != 0 ? &piceInfo : nullptr;
	if (slot < 0 || slot >= kPiceSlot || static_cast<std::size_t>(slot) >= goodsList.size())
		return nullptr;
	return &goodsList[static_cast<std::size_t>(slot)];
}

bool ShopManager::BuyGoods(const ItemInfo& info, int32_t slot, BuyGoodsReason& reason)
{
	const ItemInfo* shown = SlotRow(slot);
	// The caller's row may date from before a refresh, so its id must match what the slot holds
	// now. The price is then read from the slot and not from the caller.
	if (!shown || shown->id != info.id || goodsState[static_cast<std::size_t>(slot)]) {
		reason = BuyGoodsReason::NotOnOffer;
		return false;
	}
	ItemManager* items = EconomyLinks::Get().itemMgr;
	if (!items) {
		reason = BuyGoodsReason::NotOnOffer;
		return false;
	}
	int64_t price = shown->price;
	// A full bag still takes more of a kind it already holds, as that needs no new place.
	if (items->IsBagFull() && items->Count(info.id) <= 0) {
		reason = BuyGoodsReason::BagFull;
		return false;
	}
	int32_t nums = 1;
	// The piece slot sells a pack: the table price is per piece, so both price and amount are
	// scaled by kPicePack. The product is range-checked below because the payment message carries
	// 32-bit numbers.
	if (slot >= kPiceSlot) {
		price = price * kPicePack;
		nums = kPicePack;
	}
	if (price > std::numeric_limits<int32_t>::max() || price < 0) {
		LogUtil::Warning(kTag, "a price that does not fit a payment; refused");
		reason = BuyGoodsReason::TooFewViews;
		return false;
	}
	if (price >= items->Count(ItemManager::kViews)) {
		reason = BuyGoodsReason::TooFewViews;
		return false;
	}
	// The last refusal is behind. The slot is marked sold before any message goes out, so a
	// handler that looks at the offer already finds it taken.
	goodsState[static_cast<std::size_t>(slot)] = true;
	buyTimes += 1;
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_ACHIVEMENTEVENT, MessageData(kBuyItem));
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{info.id, nums}));
		bus->Send(MessageName::MSG_REMOVEITEM,
			MessageData(std::vector<int32_t>{ItemManager::kViews, static_cast<int32_t>(price)}));
	}
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REQUESTSAVE);
	reason = BuyGoodsReason::Done;
	return true;
}

// Replaces the whole offer, including unsold goods, and makes sold slots available again; buyTimes
// is left alone.
void ShopManager::RefreshGoods()
{
	ShopInit();
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REFRESHSHOP);
}

bool ShopManager::RefreshByDiamond()
{
	ItemManager* items = EconomyLinks::Get().itemMgr;
	// A balance of exactly kRefreshCost is enough. The test comes before the redraw, so a refusal
	// leaves the current offer as it was.
	if (!items || items->Count(ItemManager::kDiamond) < kRefreshCost)
		return false;
	RefreshGoods();
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REMOVEITEM, MessageData(std::vector<int32_t>{ItemManager::kDiamond, kRefreshCost}));
	return true;
}

int32_t ShopManager::BuyTimes() const
{
	return buyTimes;
}
