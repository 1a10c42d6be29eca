#pragma once

// The logic manager of the shop: nine slots, eight goods drawn by quality and one pack of five
// pieces of a random streamer, sold for views. The offer is redrawn by the clock every 30
// minutes or at once for 5 diamonds. Nine goods are drawn and sorted by price; the eight
// cheapest are shown and the ninth never is, the piece pack taking its slot.
//
// Purchase reasons: 0 done; 1 too few views (the balance must exceed the price, and a price
// that does not fit a message's count is refused too); 2 a new kind for a full bag; 3 the slot
// is not on offer (already sold, out of range, or a different row than the slot shows).

#include "core/GameSystem.h"
#include "data/ItemData.h"
#include "economy/BuyGoodsReason.h"

#include "platform/OrderedMap.h"

#include <array>
#include <cstdint>
#include <vector>

class ShopManager : public GameSystem {
public:
	static constexpr int32_t kPiceSlot = 8;
	static constexpr int32_t kPicePack = 5;
	static constexpr int32_t kRefreshCost = 5;
	static constexpr int32_t kPicePool = 6;

	// Lifecycle.
	void InitLater() override;
	void InitNex() override;

	// The offer.
	void GoodsInit();
	void ShopInit();
	std::vector<ItemInfo> GetItems() const;
	ItemInfo GetDirItem() const;
	ItemInfo GetPice() const;
	// The row slot i shows (goods 0..7, the piece pack at 8).
	const ItemInfo* SlotRow(int32_t slot) const;

	// Selling and refreshing.
	bool BuyGoods(const ItemInfo& info, int32_t slot, BuyGoodsReason& reason);
	void RefreshGoods();
	bool RefreshByDiamond();
	int32_t BuyTimes() const;

private:
	const std::vector<ItemInfo>* Pool(int32_t quality) const;

public:
	platform::OrderedMap<int32_t, std::vector<ItemInfo>> listDic;
	std::vector<ItemInfo> goodsList;
	ItemInfo piceInfo;
	int32_t shopGridNums = 9;
	std::array<bool, 9> goodsState{};
	bool isShowShop = false;
	std::array<float, 5> qualityArray{0.35f, 0.65f, 0.85f, 0.95f, 1.0f};
	std::vector<int32_t> notSellList;

private:
	int32_t buyTimes = 0;
};
