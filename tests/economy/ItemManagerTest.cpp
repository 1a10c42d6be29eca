// Grants and payments through the bus: the message sequence of a grant, the bag's capacity and
// expansion, affordability at balance = price, placement in the office, and the grants that
// make no sense (unknown ids, counts of 0 or less, short payloads).

#include "economy/GameFixture.h"

#include "core/GamePreferences.h"
#include "platform/Preferences.h"

#include "support/LogCapture.h"

#include <limits>

namespace {

using ItemManagerTest = GameFixture;

constexpr int32_t kChair = 1101;   // an ornament, price 500
constexpr int32_t kLamp = 1102;    // an ornament, price 1200
constexpr int32_t kPiece = 2004;   // pieces of streamer 1004

} // namespace

TEST_F(ItemManagerTest, NewGameHasFiveEmptyCurrenciesAndAnEmptyBagOfFifty)
{
	for (int32_t id = 1; id <= 5; ++id)
		EXPECT_EQ(Count(id), 0) << id;
	EXPECT_EQ(items().currencyDic.size(), 5u);
	EXPECT_EQ(items().ItemCount(), 0);
	EXPECT_EQ(items().Capacity(), 50);
	EXPECT_EQ(items().maxTimes, 15);
	EXPECT_FALSE(items().piceList.empty());
}

TEST_F(ItemManagerTest, GrantsSendTheirMessagesInOrder)
{
	// The item manager registered first, so what it sends while handling a grant comes in order.
	BusSpy spy({"RefreshTopInfo", "RefreshBag", "RefreshBagContent", "ShowBattleReward"});
	// The hook writes into the spy's own log, so reports and bus messages can be compared as one
	// sequence.
	reports.TakeAchivements([&](int32_t type) { spy.log.push_back("achivement " + std::to_string(type)); });

	bus().Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{1, 120, 1}));
	EXPECT_EQ(spy.log, (std::vector<std::string>{"achivement 3", "RefreshTopInfo", "RefreshBag",
		"RefreshBagContent", "ShowBattleReward [1,120]"}));
	// The third element of the payload only asks for the battle reward message; the amount granted
	// is the second.
	EXPECT_EQ(Count(1), 120);

	// A bag item: no achievement, no top bar; no battle reward with 0 or without a third element.
	spy.clear();
	bus().Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{kChair, 2, 0}));
	Add(kChair, 1);
	EXPECT_EQ(spy.log, (std::vector<std::string>{"RefreshBag", "RefreshBagContent", "RefreshBag", "RefreshBagContent"}));
	EXPECT_EQ(Count(kChair), 3);

	spy.clear();
	Remove(1, 20);
	// A payment is announced like a grant, without the battle reward: 120 - 20 leaves 100.
	EXPECT_EQ(spy.log, (std::vector<std::string>{"achivement 3", "RefreshTopInfo", "RefreshBag", "RefreshBagContent"}));
	EXPECT_EQ(Count(1), 100);
}

TEST_F(ItemManagerTest, PaymentsAcceptABalanceEqualToTheAmount)
{
	LogCapture logs;
	SetBalance(1, 100);
	// One more than the balance is refused whole; nothing is taken in part.
	Remove(1, 101);
	EXPECT_EQ(Count(1), 100);
	EXPECT_TRUE(logs.has("ItemManager::currency is not enough"));
	Remove(1, 100);
	EXPECT_EQ(Count(1), 0);
	// A removal of nothing stays as written.
	Remove(1, 0);
	EXPECT_EQ(Count(1), 0);
}

TEST_F(ItemManagerTest, StacksLeaveTheBagAtZeroAndRefuseOverdraws)
{
	Add(kPiece, 30);
	Remove(kPiece, 31);
	EXPECT_EQ(Count(kPiece), 30);
	Remove(kPiece, 30);
	// The entry itself goes at zero, not just its count, and that frees the place in the bag.
	EXPECT_FALSE(items().itemGotDic.contains(kPiece));
	EXPECT_EQ(items().ItemCount(), 0);
}

TEST_F(ItemManagerTest, AFullBagDropsANewKindButAHeldKindStillGrows)
{
	FillBag(50);
	EXPECT_TRUE(items().IsBagFull());
	// FillBag adds only ornaments, so the held kind is one of them and the piece below is a new
	// kind.
	int32_t held = items().itemGotList.front()->id;
	int32_t before = static_cast<int32_t>(Count(held));
	Add(held, 3);
	EXPECT_EQ(Count(held), before + 3);
	Add(kPiece, 5);
	// The five pieces are dropped, since a new kind needs a free place; the three added to a held
	// kind needed none.
	EXPECT_EQ(Count(kPiece), 0);
	EXPECT_EQ(items().ItemCount(), 50);
}

TEST_F(ItemManagerTest, BagListsFollowFirstAcquisitionAndSplitByType)
{
	platform::Preferences& preferences = GamePreferences::Get();
	// The order counter is kept in the preferences, so the test compares with its starting value
	// instead of assuming 0.
	int32_t start = preferences.getInt("itemgotOrder", 0);
	Add(kLamp, 1);
	Add(kPiece, 2);
	Add(kChair, 1);
	Add(1300, 1);
	Add(kLamp, 1); // a held kind keeps its place and its order number
	ASSERT_EQ(items().itemGotList.size(), 4u);
	EXPECT_EQ(items().itemGotList[0]->id, kLamp);
	EXPECT_EQ(items().itemGotList[1]->id, kPiece);
	EXPECT_EQ(items().itemGotList[0]->gotOrder, start);
	EXPECT_EQ(items().itemGotList[2]->gotOrder, start + 2);
	// Five grants but four new kinds, so the counter moves by 4. The chair, third of them, got
	// start + 2.
	EXPECT_EQ(preferences.getInt("itemgotOrder", 0), start + 4);
	EXPECT_EQ(items().itemOrnamentList.size(), 2u);
	EXPECT_EQ(items().itemFloorList.size(), 1u);
	EXPECT_EQ(items().itemPiceList.size(), 1u);

	items().ChangeSelectType(ItemType::ornament);
	// True puts the dearest first: the lamp at 1200 before the chair at 500.
	items().ItemSortByPrice(true);
	EXPECT_EQ(items().bagShowItemList->front()->id, kLamp);
	items().ItemSortByPrice(false);
	EXPECT_EQ(items().bagShowItemList->front()->id, kChair);
	items().ChangeSelectType(ItemType::none);
	items().ItemSortByGotOrder(true);
	// Here true means newest first, and 1300 was the last new kind to arrive.
	EXPECT_EQ(items().bagShowItemList->front()->id, 1300);
}

TEST_F(ItemManagerTest, BagExpansionNeedsMoreDiamondsThanItCostsAndStopsAtFifteen)
{
	BusSpy spy({"RemoveItem"});
	CapacityExpanReason reason = CapacityExpanReason::Done;
	int32_t firstCost = items().expanInfoDic.find(1)->itemCost;
	// A balance equal to the cost is refused here, although a removal sent over the bus accepts
	// it. One diamond more succeeds and leaves 1.
	SetBalance(2, firstCost);
	EXPECT_FALSE(items().CapacityExpan(reason));
	EXPECT_EQ(reason, CapacityExpanReason::TooFewDiamonds);
	EXPECT_TRUE(spy.log.empty());
	SetBalance(2, firstCost + 1);
	EXPECT_TRUE(items().CapacityExpan(reason));
	EXPECT_EQ(reason, CapacityExpanReason::Done);
	EXPECT_EQ(Count(2), 1);
	EXPECT_EQ(items().Capacity(), 50 + items().expanInfoDic.find(1)->itemCapacity);
	EXPECT_EQ(spy.log, (std::vector<std::string>{"RemoveItem [2," + std::to_string(firstCost) + "]"}));

	SetBalance(2, 1000000);
	// The first expansion is already bought, so these fourteen reach the limit of 15.
	for (int32_t i = 2; i <= 15; ++i)
		ASSERT_TRUE(items().CapacityExpan(reason)) << i;
	// Each row holds the total extra room for its level, so only row 15 is added to 50, not the
	// sum of all rows.
	EXPECT_EQ(items().Capacity(), 50 + items().expanInfoDic.find(15)->itemCapacity);
	int64_t left = Count(2);
	EXPECT_FALSE(items().CapacityExpan(reason));
	EXPECT_EQ(reason, CapacityExpanReason::Full);
	EXPECT_EQ(Count(2), left);
}

TEST_F(ItemManagerTest, ACapacityLevelWithoutARowAddsNothingAndCannotBeBought)
{
	// Without row 1 the next level has neither a price nor a size. The purchase reports Full, as
	// at the limit, and the diamonds stay.
	items().expanInfoDic.erase(1);
	EXPECT_EQ(items().GetCapacity(1), 0);
	EXPECT_EQ(items().GetCapacity(0), 0);
	SetBalance(2, 1000);
	CapacityExpanReason reason = CapacityExpanReason::Done;
	EXPECT_FALSE(items().CapacityExpan(reason));
	EXPECT_EQ(reason, CapacityExpanReason::Full);
	EXPECT_EQ(items().itemExpanTimes, 0);
	EXPECT_EQ(Count(2), 1000);
}

TEST_F(ItemManagerTest, PlacingFurnitureCountsCopiesAndTakingBackNeedsRoom)
{
	Add(kChair, 2);
	// Each placement moves one copy from the bag to the office, so after two calls useNums is 2
	// and the bag entry is gone.
	EXPECT_TRUE(items().ChangeItemState(kChair, true));
	EXPECT_TRUE(items().ChangeItemState(kChair, true));
	ASSERT_TRUE(items().itemOnUse.contains(kChair));
	EXPECT_EQ((*items().itemOnUse.find(kChair))->useNums, 2);
	EXPECT_FALSE(items().itemGotDic.contains(kChair));

	// Nothing left in the bag: a third placement would be free furniture.
	EXPECT_FALSE(items().ChangeItemState(kChair, true));
	EXPECT_EQ((*items().itemOnUse.find(kChair))->useNums, 2);

	EXPECT_TRUE(items().ChangeItemState(kChair, false));
	EXPECT_EQ((*items().itemOnUse.find(kChair))->useNums, 1);
	EXPECT_EQ(Count(kChair), 1);
	EXPECT_TRUE(items().ChangeItemState(kChair, false));
	// The office entry disappears with its last copy, as a bag entry does.
	EXPECT_FALSE(items().itemOnUse.contains(kChair));
	EXPECT_EQ(Count(kChair), 2);

	// Taking back what the office does not hold would mint an item.
	EXPECT_FALSE(items().ChangeItemState(kLamp, false));
	EXPECT_EQ(Count(kLamp), 0);
}

TEST_F(ItemManagerTest, AFullBagTakesBackOnlyAKindItHolds)
{
	Add(kChair, 2);
	ASSERT_TRUE(items().ChangeItemState(kChair, true));
	ASSERT_TRUE(items().ChangeItemState(kChair, true));
	// The chair is left out on purpose: if the bag held one, the copy taken back would join that
	// stack and need no place.
	FillBag(50, kChair);
	ASSERT_FALSE(items().itemGotDic.contains(kChair));
	EXPECT_FALSE(items().ChangeItemState(kChair, false));
	// The refused call must leave both copies in the office, or the furniture would be lost.
	EXPECT_EQ((*items().itemOnUse.find(kChair))->useNums, 2);
}

TEST_F(ItemManagerTest, SenselessGrantsAreLoggedAndChangeNothing)
{
	LogCapture logs;
	// Currency grants send RefreshTopInfo, so an empty log shows that no balance change was
	// announced.
	BusSpy spy({"RefreshTopInfo"});
	struct Case {
		std::vector<int32_t> payload;
		const char* why;
	};
	const std::vector<Case> cases = {
		{{999999, 5}, "unknown item"},
		{{kChair, 0}, "bag grant of nothing"},
		{{kChair, -3}, "negative bag grant"},
		{{1, -10}, "negative currency grant"},
		{{1}, "short payload"},
		{{}, "empty payload"},
	};
	for (const Case& c : cases)
		bus().Send(MessageName::MSG_ADDITEM, MessageData(c.payload));
	// This message carries no data at all, unlike the empty payload above.
	bus().Send(MessageName::MSG_ADDITEM);
	bus().Send(MessageName::MSG_REMOVEITEM, MessageData(std::vector<int32_t>{1, -5}));
	bus().Send(MessageName::MSG_REMOVEITEM, MessageData(std::vector<int32_t>{2}));
	EXPECT_EQ(items().ItemCount(), 0);
	for (int32_t id = 1; id <= 5; ++id)
		EXPECT_EQ(Count(id), 0);
	EXPECT_TRUE(spy.log.empty());
	// At least one line for each case; the three messages sent after the loop may add more, hence
	// not an exact count.
	EXPECT_GE(logs.lines.size(), cases.size());

	// A currency +0 stays as written: it is announced like any grant.
	Add(1, 0);
	EXPECT_EQ(spy.log.size(), 1u);
}

TEST_F(ItemManagerTest, BalancesSaturateInSixtyFourBits)
{
	// Adding 100 at 5 below the maximum would overflow a signed 64-bit value, so the balance has
	// to stop at the maximum.
	SetBalance(1, std::numeric_limits<int64_t>::max() - 5);
	Add(1, 100);
	EXPECT_EQ(Count(1), std::numeric_limits<int64_t>::max());
}

TEST_F(ItemManagerTest, ALoadedSaveGetsItsMissingCurrenciesAndAClampedExpansion)
{
	// Two currencies are removed to imitate an incomplete save; the repair puts them back with a
	// balance of 0.
	items().currencyDic.erase(3);
	items().currencyDic.erase(5);
	items().itemExpanTimes = 99;
	items().RepairLoaded();
	EXPECT_EQ(items().currencyDic.size(), 5u);
	EXPECT_EQ(Count(3), 0);
	// The expansion count is held between 0 and 15: 99 becomes 15, and -4 becomes 0.
	EXPECT_EQ(items().itemExpanTimes, 15);
	items().itemExpanTimes = -4;
	items().RepairLoaded();
	EXPECT_EQ(items().itemExpanTimes, 0);
}
