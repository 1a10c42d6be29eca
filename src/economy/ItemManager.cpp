/*
 * Holds balances and bag stacks in two maps keyed by id, and routes a change by the table row's
 * isInBag: 1 goes to itemGotDic, 0 to currencyDic, anything else is refused. Bus messages enter
 * through OnAddItem and OnRemoveItem and end in AddItem or RemoveItem, which answer a refusal with
 * false. The bag lists are derived from itemGotDic, so a change to that map has to be followed by
 * RebuildLists. Init must run before InitLater, which walks the tables, and InitNex comes last to
 * mend what loading left behind.
 */
#include "economy/ItemManager.h"

#include "core/GamePreferences.h"
#include "core/LogUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "economy/EconomyLinks.h"
#include "economy/IEconomyArchive.h"

#include "platform/Preferences.h"

#include <algorithm>
#include <limits>

namespace {

// The goals' stored kinds that this file reports on the bus.
constexpr int32_t kCurrencyGot = 3; // AchivementType::CurrencyGot

constexpr std::string_view kTag = "ItemManager";
constexpr const char* kGotOrderKey = "itemgotOrder";

// The room left is tested before adding, because signed overflow is undefined in C++. With a at
// the maximum minus 5 and b at 10, a exceeds the maximum minus 10, so the result is the maximum
// and not a wrapped negative number.
int64_t SaturatingAdd(int64_t a, int64_t b)
{
	if (b > 0 && a > std::numeric_limits<int64_t>::max() - b)
		return std::numeric_limits<int64_t>::max();
	if (b < 0 && a < std::numeric_limits<int64_t>::min() - b)
		return std::numeric_limits<int64_t>::min();
	return a + b;
}

} // namespace

// The tables are taken at this early stage because InitLater here, and ShopManager's goods pools
// too, read itemDic afterwards.
void ItemManager::Init()
{
	maxTimes = 15;
	itemDic = ItemData::Instance().dic;
	expanInfoDic = BagExpanData::Instance().dic;
}

void ItemManager::InitLater()
{
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Register(MessageName::MSG_ADDITEM, this, &ItemManager::OnAddItem);
		bus->Register(MessageName::MSG_REMOVEITEM, this, &ItemManager::OnRemoveItem);
	}
	piceList.clear();
	for (const auto& [id, info] : itemDic) {
		if (info.type == static_cast<int32_t>(ItemType::pice))
			piceList.push_back(info);
	}
	// Currency records are made up front with a balance of 0, since AddItem refuses a currency
	// that has no record. The null row tells the constructor that no bonus row applies, so the
	// table row is copied into info separately.
	currencyDic.clear();
	for (int32_t id = kViews; id <= kExp; ++id) {
		auto record = std::make_shared<Item>(id, nullptr);
		if (const ItemInfo* row = itemDic.find(id))
			record->info = *row;
		record->nums = 0;
		currencyDic.set(id, record);
	}
	Send(MessageName::MSG_REFRESHTOPINFO);
}

void ItemManager::InitNex()
{
	RepairLoaded();
}

void ItemManager::RepairLoaded()
{
	for (int32_t id = kViews; id <= kExp; ++id) {
		std::shared_ptr<Item>* held = currencyDic.find(id);
		if (held && *held)
			continue;
		LogUtil::Warning(kTag, "a currency was missing from the save; it starts again at 0");
		auto record = std::make_shared<Item>(id, nullptr);
		if (const ItemInfo* row = itemDic.find(id))
			record->info = *row;
		record->nums = 0;
		currencyDic.set(id, record);
	}
	// The limit is the smaller of maxTimes and the rows the table really has. With maxTimes 15 and
	// 10 rows, a saved count of 12 becomes 10 and a saved -3 becomes 0.
	int32_t most = std::min(maxTimes, ExpanRows());
	if (itemExpanTimes < 0 || itemExpanTimes > most) {
		LogUtil::Warning(kTag, "the saved bag expansion count is outside the table; clamped");
		itemExpanTimes = std::clamp(itemExpanTimes, 0, std::max(0, most));
	}
	// A damaged save may hold empty records; they would crash every walk of the bag.
	std::vector<int32_t> empty;
	for (const auto& [id, record] : itemGotDic) {
		if (!record || record->nums <= 0)
			empty.push_back(id);
	}
	// Erasing waits until the walk above is over, so the map is not changed while it is being
	// iterated.
	for (int32_t id : empty)
		itemGotDic.erase(id);
	// Must follow the purge, because RebuildLists reads through each record without a null check.
	RebuildLists();
}

// Counts levels from 1 up to the first gap: with rows 1, 2, 3 and 5 the answer is 3, since level 5
// cannot be reached without a row for level 4.
int32_t ItemManager::ExpanRows() const
{
	int32_t rows = 0;
	while (expanInfoDic.contains(rows + 1))
		++rows;
	return rows;
}

// Summed in 64 bits and capped, so a huge table value cannot wrap into a negative capacity. With a
// base of 50 and a current row giving 20, the bag holds 70 kinds.
int32_t ItemManager::Capacity() const
{
	int64_t total = static_cast<int64_t>(capacity) + GetCapacity(itemExpanTimes);
	return static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

// The row's itemCapacity is the whole extra room at that level; the rows of lower levels are not
// added to it.
int32_t ItemManager::GetCapacity(int32_t level) const
{
	if (level <= 0)
		return 0;
	const BagExpanInfo* row = expanInfoDic.find(level);
	if (!row) {
		LogUtil::Warning(kTag, "no bag expansion row for this level; no extra room");
		return 0;
	}
	return row->itemCapacity;
}

// Counts kinds, not units: a stack of 200 takes one place.
int32_t ItemManager::ItemCount() const
{
	return static_cast<int32_t>(itemGotDic.size());
}

bool ItemManager::IsBagFull() const
{
	return ItemCount() >= Capacity();
}

int64_t ItemManager::Count(int32_t id) const
{
	if (const std::shared_ptr<Item>* held = currencyDic.find(id))
		return *held ? (*held)->nums : 0;
	if (const std::shared_ptr<Item>* held = itemGotDic.find(id))
		return *held ? (*held)->nums : 0;
	return 0;
}

// Applies the same id and room tests as AddItem but knows no amount, so AddItem may still refuse
// an id accepted here, for example for a bag grant of 0.
bool ItemManager::CanTake(int32_t id) const
{
	const ItemInfo* row = itemDic.find(id);
	if (!row)
		return false;
	if (row->isInBag == 0)
		return true;
	if (row->isInBag != 1)
		return false;
	return itemGotDic.contains(id) || ItemCount() < Capacity();
}

// Refills the lists in place, so bagShowItemList stays valid whichever list it points to. The
// result follows the order of itemGotDic, which means an earlier price or got-order sort is lost.
// The lists share their records with the map, so a changed count shows through both.
void ItemManager::RebuildLists()
{
	itemGotList.clear();
	for (const auto& [id, record] : itemGotDic)
		itemGotList.push_back(record);
	itemOrnamentList.clear();
	itemFloorList.clear();
	itemWallList.clear();
	itemPiceList.clear();
	for (const std::shared_ptr<Item>& record : itemGotList) {
		switch (static_cast<ItemType>(record->info.type)) {
		case ItemType::ornament: itemOrnamentList.push_back(record); break;
		case ItemType::floor: itemFloorList.push_back(record); break;
		case ItemType::wall: itemWallList.push_back(record); break;
		case ItemType::pice: itemPiceList.push_back(record); break;
		default: break;
		}
	}
}

bool ItemManager::AddItem(int32_t id, int64_t nums)
{
	platform::Preferences& preferences = GamePreferences::Get();
	int32_t g = preferences.getInt(kGotOrderKey, 0);
	const ItemInfo* row = itemDic.find(id);
	if (!row) {
		LogUtil::Warning(kTag, "a grant names an item the item table lacks; dropped");
		return false;
	}
	if (row->isInBag == 1) {
		if (nums <= 0) {
			LogUtil::Warning(kTag, "a bag grant of nothing or less; dropped");
			return false;
		}
		// A kind already held grows its stack without a room check, and keeps its first gotOrder
		// and price.
		if (std::shared_ptr<Item>* held = itemGotDic.find(id)) {
			(*held)->nums = SaturatingAdd((*held)->nums, nums);
		} else {
			if (ItemCount() >= Capacity())
				return false;
			auto record = std::make_shared<Item>(id, row);
			record->info = *row;
			record->nums = nums;
			record->price = row->price;
			// The counter lives in the preferences and moves on for new records alone. It stops at
			// the 32-bit maximum instead of overflowing, after which new records share that
			// number.
			record->gotOrder = g;
			preferences.setInt(kGotOrderKey, g == std::numeric_limits<int32_t>::max() ? g : g + 1);
			itemGotDic.insert(id, record);
			// Runs whenever an ornament gets a new record, so also when one comes back after its
			// last unit had left the bag.
			if (row->type == static_cast<int32_t>(ItemType::ornament) && EconomyLinks::Get().archive)
				EconomyLinks::Get().archive->CheckArchive(id);
		}
		RebuildLists();
		return true;
	}
	if (row->isInBag == 0) {
		if (nums < 0) {
			LogUtil::Warning(kTag, "a negative currency grant; dropped");
			return false;
		}
		std::shared_ptr<Item>* held = currencyDic.find(id);
		if (!held || !*held) {
			LogUtil::Warning(kTag, "a grant names a currency the manager does not hold; dropped");
			return false;
		}
		(*held)->nums = SaturatingAdd((*held)->nums, nums);
		if (MessageManager* bus = MessageManager::Bus())
			bus->Send(MessageName::MSG_ACHIVEMENTEVENT, MessageData(kCurrencyGot));
		Send(MessageName::MSG_REFRESHTOPINFO);
		return true;
	}
	return false;
}

bool ItemManager::RemoveItem(int32_t id, int64_t nums)
{
	const ItemInfo* row = itemDic.find(id);
	if (!row) {
		LogUtil::Warning(kTag, "a payment names an item the item table lacks; dropped");
		return false;
	}
	if (nums < 0) {
		LogUtil::Warning(kTag, "a negative removal; dropped");
		return false;
	}
	if (row->isInBag == 1) {
		bool removed = false;
		// A removal is taken in full or not at all: asking for 5 of a stack of 3 leaves the 3 and
		// returns false.
		if (std::shared_ptr<Item>* held = itemGotDic.find(id); held && (*held)->nums >= nums) {
			(*held)->nums -= nums;
			// An empty stack must go, or it would still take a place in ItemCount and pass the
			// contains checks as a held item.
			if ((*held)->nums == 0)
				itemGotDic.erase(id);
			removed = true;
		}
		RebuildLists();
		return removed;
	}
	if (row->isInBag == 0) {
		std::shared_ptr<Item>* held = currencyDic.find(id);
		if (!held || !*held || (*held)->nums < nums) {
			LogUtil::Warning(kTag, "currency is not enough");
			return false;
		}
		(*held)->nums -= nums;
		if (MessageManager* bus = MessageManager::Bus())
			bus->Send(MessageName::MSG_ACHIVEMENTEVENT, MessageData(kCurrencyGot));
		Send(MessageName::MSG_REFRESHTOPINFO);
		return true;
	}
	return false;
}

void ItemManager::AddItemMessage(int32_t id, int64_t nums, int32_t ex)
{
	AddItem(id, nums);
	// The refresh switches the view back to the whole bag, dropping a type filter chosen through
	// ChangeSelectType.
	bagShowItemList = &itemGotList;
	Send(MessageName::MSG_REFRESHBAG);
	Send(MessageName::MSG_REFRESHBAGCONTENT);
	if (ex == 1) {
		if (MessageManager* bus = MessageManager::Bus()) {
			// The message carries 32-bit numbers, so a larger amount is pinned to the limit:
			// 3,000,000,000 is shown as 2,147,483,647.
			MessageData shown(std::vector<int32_t>{id, static_cast<int32_t>(std::clamp<int64_t>(nums,
				std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()))});
			bus->Send(MessageName::MSG_SHOWBATTLEREWARD, shown);
		}
	}
}

void ItemManager::RemoveItemMessage(int32_t id, int64_t nums)
{
	RemoveItem(id, nums);
	bagShowItemList = &itemGotList;
	Send(MessageName::MSG_REFRESHBAG);
	Send(MessageName::MSG_REFRESHBAGCONTENT);
}

// The array is [id, nums] with an optional third number; a third value of 1 asks AddItemMessage to
// show the reward as well.
void ItemManager::OnAddItem(const MessageData* data)
{
	if (!data || data->intArray.size() < 2) {
		LogUtil::Warning(kTag, "\"AddItem\" without [id, nums]; ignored");
		return;
	}
	int32_t ex = data->intArray.size() >= 3 ? data->intArray[2] : 0;
	AddItemMessage(data->intArray[0], data->intArray[1], ex);
}

void ItemManager::OnRemoveItem(const MessageData* data)
{
	if (!data || data->intArray.size() < 2) {
		LogUtil::Warning(kTag, "\"RemoveItem\" without [id, nums]; ignored");
		return;
	}
	RemoveItemMessage(data->intArray[0], data->intArray[1]);
}

bool ItemManager::ChangeItemState(int32_t id, bool isOn)
{
	if (isOn) {
		// Placing what the bag does not hold would put free furniture in the office.
		if (!itemGotDic.contains(id)) {
			LogUtil::Warning(kTag, "placing furniture the bag does not hold; refused");
			return false;
		}
		// Placing comes first because UseOrnament takes the record from the bag. If this was the
		// last unit, RemoveItem then erases the bag entry and itemOnUse keeps the record alive.
		UseOrnament(id, true);
		RemoveItem(id, 1);
		return true;
	}
	// Taking back what the office does not hold would mint an item.
	if (!itemOnUse.contains(id)) {
		LogUtil::Warning(kTag, "taking back furniture the office does not hold; refused");
		return false;
	}
	// Room is checked before anything moves. Otherwise AddItem could refuse the item while
	// UseOrnament still took it out of the office, and the unit would be lost.
	if (ItemCount() >= Capacity() && !itemGotDic.contains(id))
		return false;
	AddItem(id, 1);
	UseOrnament(id, false);
	return true;
}

// Adjusts the office side alone; ChangeItemState pairs it with the matching bag change. An entry
// in itemOnUse lasts while useNums is above 0, so placing the same id twice and taking one back
// leaves it at 1.
void ItemManager::UseOrnament(int32_t id, bool isUse)
{
	if (std::shared_ptr<Item>* placed = itemOnUse.find(id)) {
		if (isUse) {
			++(*placed)->useNums;
		} else {
			--(*placed)->useNums;
			if ((*placed)->useNums <= 0)
				itemOnUse.erase(id);
		}
		return;
	}
	if (!isUse)
		return;
	// The first placement shares the bag's record instead of copying it, and needs the id to be in
	// the bag still.
	if (std::shared_ptr<Item>* held = itemGotDic.find(id)) {
		(*held)->useNums = 1;
		itemOnUse.insert(id, *held);
	}
}

// The next row is one above the count already bought: after 3 expansions it is row 4.
const BagExpanInfo* ItemManager::NextExpan() const
{
	return ExpansionsLeft() ? expanInfoDic.find(itemExpanTimes + 1) : nullptr;
}

bool ItemManager::CapacityExpan(CapacityExpanReason& reason)
{
	if (!ExpansionsLeft()) {
		reason = CapacityExpanReason::Full;
		return false;
	}
	// Looked up apart from the ExpansionsLeft test, so that a gap in the table is logged while
	// reaching the last expansion is not.
	const BagExpanInfo* row = NextExpan();
	if (!row) {
		LogUtil::Warning(kTag, "no bag expansion row for the next level; refused");
		reason = CapacityExpanReason::Full;
		return false;
	}
	int32_t cost = row->itemCost;
	if (Count(kDiamond) <= cost) {
		reason = CapacityExpanReason::TooFewDiamonds;
		return false;
	}
	++itemExpanTimes;
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REMOVEITEM, MessageData(std::vector<int32_t>{kDiamond, cost}));
	Send(MessageName::MSG_REFRESHBAG);
	reason = CapacityExpanReason::Done;
	return true;
}

// Points the view at one of the live lists without copying. A type with no list of its own, such
// as currency, leaves the current view in place.
void ItemManager::ChangeSelectType(ItemType type)
{
	switch (type) {
	case ItemType::none: bagShowItemList = &itemGotList; break;
	case ItemType::ornament: bagShowItemList = &itemOrnamentList; break;
	case ItemType::floor: bagShowItemList = &itemFloorList; break;
	case ItemType::wall: bagShowItemList = &itemWallList; break;
	case ItemType::pice: bagShowItemList = &itemPiceList; break;
	default: break;
	}
	Send(MessageName::MSG_REFRESHBAG);
}

void ItemManager::ItemSortByPrice(bool isUp)
{
	if (!bagShowItemList)
		return;
	// Sorts the shown list itself, not the map, and equal prices keep their order. With isUp true
	// the dearest comes first: 10, 30, 20 becomes 30, 20, 10.
	std::stable_sort(bagShowItemList->begin(), bagShowItemList->end(),
		[isUp](const std::shared_ptr<Item>& a, const std::shared_ptr<Item>& b) {
			return isUp ? a->price > b->price : a->price < b->price;
		});
}

void ItemManager::ItemSortByGotOrder(bool isUp)
{
	if (!bagShowItemList)
		return;
	// As with prices, isUp true puts the highest number first, here the item got most recently.
	std::stable_sort(bagShowItemList->begin(), bagShowItemList->end(),
		[isUp](const std::shared_ptr<Item>& a, const std::shared_ptr<Item>& b) {
			return isUp ? a->gotOrder > b->gotOrder : a->gotOrder < b->gotOrder;
		});
}

void ItemManager::Send(std::string_view key)
{
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(key);
}
