#pragma once

// The logic manager of the five currencies and the bag: every grant and payment in the game
// arrives here as "AddItem" or "RemoveItem" on the bus, so senders never touch the inventory.
// It also keeps the bag's capacity and its paid expansion, the per-type views of the bag for
// the bag window and the office selector, and the furniture placed in the office, from which
// the furniture bonuses are computed.
//
// Dictionaries keep insertion order, so the bag lists in the order things were first got.
// Counts are 64-bit and saturate; grants that make no sense (unknown ids, a bag grant of 0 or
// less, a negative currency grant or removal) are logged and dropped.

#include "core/GameSystem.h"
#include "core/MessageData.h"
#include "data/BagExpanData.h"
#include "data/ItemData.h"
#include "economy/CapacityExpanReason.h"
#include "economy/Item.h"
#include "economy/ItemType.h"

#include "platform/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <vector>

class ItemManager : public GameSystem {
public:
	using ItemList = std::vector<std::shared_ptr<Item>>;

	static constexpr int32_t kViews = 1;
	static constexpr int32_t kDiamond = 2;
	static constexpr int32_t kSkillPoint = 3;
	static constexpr int32_t kSubscribe = 4;
	static constexpr int32_t kExp = 5;
	static constexpr int32_t kPiceOffset = 1000;

	// Lifecycle.
	void Init() override;
	void InitLater() override;
	void InitNex() override;

	// Queries.
	int32_t Capacity() const;
	int32_t GetCapacity(int32_t level) const;
	int32_t ItemCount() const;
	bool IsBagFull() const;
	// The balance of a currency, or the count of a bag item (0 when absent).
	int64_t Count(int32_t id) const;
	// Whether a grant of `id` would be taken (known id; a new bag kind needs room).
	bool CanTake(int32_t id) const;

	// Grants and payments. Both return whether anything changed.
	bool AddItem(int32_t id, int64_t nums);
	bool RemoveItem(int32_t id, int64_t nums);
	void AddItemMessage(int32_t id, int64_t nums, int32_t ex);
	void RemoveItemMessage(int32_t id, int64_t nums);

	// Office placement.
	bool ChangeItemState(int32_t id, bool isOn);
	void UseOrnament(int32_t id, bool isUse);

	// Bag capacity: reason 0 done, 1 too few diamonds, 2 at the last expansion.
	bool CapacityExpan(CapacityExpanReason& reason);
	// Whether an expansion is left before the last one, and the table's row of the next (null
	// when none is left or the table lacks it): what the next one costs.
	bool ExpansionsLeft() const { return itemExpanTimes < maxTimes; }
	const BagExpanInfo* NextExpan() const;

	// Bag views.
	void ChangeSelectType(ItemType type);
	void ItemSortByPrice(bool isUp);
	void ItemSortByGotOrder(bool isUp);

	// After the save replaced the saved fields: missing currencies come back at 0, the
	// expansion count is clamped to the table, and the lists are rebuilt.
	void RepairLoaded();
	void RebuildLists();

private:
	void OnAddItem(const MessageData* data);
	void OnRemoveItem(const MessageData* data);
	void Send(std::string_view key);
	int32_t ExpanRows() const;

public:
	platform::OrderedMap<int32_t, ItemInfo> itemDic;
	platform::OrderedMap<int32_t, BagExpanInfo> expanInfoDic;
	std::vector<ItemInfo> piceList;
	platform::OrderedMap<int32_t, std::shared_ptr<Item>> itemGotDic;
	ItemList itemGotList;
	ItemList itemOrnamentList;
	ItemList itemFloorList;
	ItemList itemWallList;
	ItemList itemPiceList;
	ItemList* bagShowItemList = &itemGotList;
	platform::OrderedMap<int32_t, std::shared_ptr<Item>> itemOnUse;
	platform::OrderedMap<int32_t, std::shared_ptr<Item>> currencyDic;
	int32_t capacity = 50;
	int32_t itemExpanTimes = 0;
	int32_t maxTimes = 15;
};
