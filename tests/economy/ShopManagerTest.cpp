// The shop: nine goods drawn by quality and sorted by price with eight shown and the piece pack
// in the ninth slot, the purchase rule (balance above the price, five pieces for five times the
// price, a full bag), sold slots, the paid refresh and an empty quality pool.

#include "economy/GameFixture.h"

#include <algorithm>

namespace {

using ShopManagerTest = GameFixture;

} // namespace

TEST_F(ShopManagerTest, NineGoodsAreDrawnAndTheEightCheapestShown)
{
	for (int round = 0; round < 20; ++round) {
		shop().RefreshGoods();
		ASSERT_EQ(shop().goodsList.size(), 9u);
		EXPECT_TRUE(std::is_sorted(shop().goodsList.begin(), shop().goodsList.end(),
			[](const ItemInfo& a, const ItemInfo& b) { return a.price < b.price; }));
		for (int32_t slot = 0; slot < 8; ++slot)
			EXPECT_EQ(shop().SlotRow(slot), &shop().goodsList[static_cast<std::size_t>(slot)]);
		EXPECT_EQ(shop().SlotRow(8), &shop().piceInfo);
		EXPECT_EQ(shop().piceInfo.type, 9);
		for (const ItemInfo& good : shop().goodsList) {
			EXPECT_NE(good.id, 1300);
			EXPECT_NE(good.id, 1350);
			EXPECT_TRUE(good.type == 2 || good.type == 3 || good.type == 4) << good.id;
		}
	}
	// The ninth, the dearest, is not any slot's row.
	BuyGoodsReason dummy = BuyGoodsReason::Done;
	EXPECT_FALSE(shop().BuyGoods(shop().goodsList[8], 9, dummy));
	EXPECT_EQ(dummy, BuyGoodsReason::NotOnOffer);
}

TEST_F(ShopManagerTest, APurchaseNeedsMoreViewsThanThePrice)
{
	const ItemInfo good = shop().goodsList[0];
	BusSpy spy({"AddItem", "RemoveItem"});
	std::vector<int32_t> events;
	reports.TakeAchivements([&](int32_t type) { events.push_back(type); });
	int32_t saves = 0;
	reports.TakeSaves([&] { ++saves; });
	BuyGoodsReason reason = BuyGoodsReason::Done;
	SetBalance(1, good.price);
	EXPECT_FALSE(shop().BuyGoods(good, 0, reason));
	EXPECT_EQ(reason, BuyGoodsReason::TooFewViews);
	EXPECT_TRUE(spy.log.empty());

	SetBalance(1, good.price + 1);
	EXPECT_TRUE(shop().BuyGoods(good, 0, reason));
	EXPECT_EQ(reason, BuyGoodsReason::Done);
	EXPECT_EQ(Count(1), 1);
	EXPECT_EQ(Count(good.id), 1);
	EXPECT_TRUE(shop().goodsState[0]);
	EXPECT_EQ(shop().BuyTimes(), 1);
	EXPECT_EQ(saves, 1);
	EXPECT_NE(std::find(events.begin(), events.end(), static_cast<int32_t>(AchivementType::BuyItem)), events.end());
	EXPECT_EQ(spy.log, (std::vector<std::string>{"AddItem [" + std::to_string(good.id) + ",1]",
		"RemoveItem [1," + std::to_string(good.price) + "]"}));

	// A sold slot is not for sale again.
	SetBalance(1, 1000000);
	EXPECT_FALSE(shop().BuyGoods(good, 0, reason));
	EXPECT_EQ(reason, BuyGoodsReason::NotOnOffer);
	EXPECT_EQ(Count(good.id), 1);
}

TEST_F(ShopManagerTest, ThePiecePackCostsFiveTimesThePriceForFivePieces)
{
	shop().piceInfo.price = 100;
	const ItemInfo pack = shop().piceInfo;
	BuyGoodsReason reason = BuyGoodsReason::Done;
	SetBalance(1, 500);
	EXPECT_FALSE(shop().BuyGoods(pack, 8, reason));
	EXPECT_EQ(reason, BuyGoodsReason::TooFewViews);
	SetBalance(1, 501);
	EXPECT_TRUE(shop().BuyGoods(pack, 8, reason));
	EXPECT_EQ(Count(pack.id), 5);
	EXPECT_EQ(Count(1), 1);
}

TEST_F(ShopManagerTest, AFullBagSellsOnlyKindsItHolds)
{
	const ItemInfo good = shop().goodsList[0];
	FillBag(50, good.id);
	SetBalance(1, 10000000);
	BuyGoodsReason reason = BuyGoodsReason::Done;
	EXPECT_FALSE(shop().BuyGoods(good, 0, reason));
	EXPECT_EQ(reason, BuyGoodsReason::BagFull);
	items().RemoveItem(items().itemGotList.front()->id, 1);
	Add(good.id, 1);
	ASSERT_TRUE(items().IsBagFull());
	EXPECT_TRUE(shop().BuyGoods(good, 0, reason));
	EXPECT_EQ(Count(good.id), 2);
}

TEST_F(ShopManagerTest, APriceThatDoesNotFitAPaymentIsRefused)
{
	shop().piceInfo.price = 500000000; // x5 is beyond a 32-bit count
	SetBalance(1, 10000000000);
	BuyGoodsReason reason = BuyGoodsReason::Done;
	EXPECT_FALSE(shop().BuyGoods(shop().piceInfo, 8, reason));
	EXPECT_EQ(reason, BuyGoodsReason::TooFewViews);
	EXPECT_EQ(Count(1), 10000000000);
}

TEST_F(ShopManagerTest, ThePaidRefreshAcceptsExactlyFiveDiamonds)
{
	BusSpy spy({"refreshShop"});
	SetBalance(1, 1000000);
	BuyGoodsReason reason = BuyGoodsReason::Done;
	ASSERT_TRUE(shop().BuyGoods(shop().goodsList[0], 0, reason));
	SetBalance(2, 4);
	EXPECT_FALSE(shop().RefreshByDiamond());
	EXPECT_TRUE(shop().goodsState[0]);
	EXPECT_TRUE(spy.log.empty());
	SetBalance(2, 5);
	EXPECT_TRUE(shop().RefreshByDiamond());
	EXPECT_EQ(Count(2), 0);
	EXPECT_FALSE(shop().goodsState[0]);
	EXPECT_EQ(spy.log, (std::vector<std::string>{"refreshShop"}));
}

TEST_F(ShopManagerTest, AnEmptyQualityPoolFallsBackToTheNearestOne)
{
	// Every draw asks for quality 5; with no quality-5 goods the nearest pool is quality 4.
	shop().qualityArray = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
	shop().listDic[5].clear();
	shop().RefreshGoods();
	for (const ItemInfo& good : shop().goodsList)
		EXPECT_EQ(good.quality, 4) << good.id;
	for (int32_t q = 1; q <= 5; ++q)
		shop().listDic[q].clear();
	EXPECT_EQ(shop().GetDirItem().id, 0);
}
