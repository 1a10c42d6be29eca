// The leader: level-up at the experience boundary and the top, the codex opening once at 40,
// the level-5 gift once, and the gift box: only when ready, merged gifts, the countdown and
// the red point, gifts a full bag cannot take.

#include "economy/GameFixture.h"

namespace {

class LeaderManagerTest : public GameFixture {
protected:
	// A hand-made gift table for the current level.
	void Gifts(int32_t times, PackedText::Triples rows)
	{
		// Changes the live table row in place, so it affects the level the leader has at the time
		// of the call.
		LeaderInfo& row = *leader().itemDic.find(leader().Level());
		row.times = times;
		row.reward = std::move(rows);
	}
};

} // namespace

TEST_F(LeaderManagerTest, ANewGameStartsAtLevelOneWithTheBoxReady)
{
	EXPECT_EQ(leader().Level(), 1);
	EXPECT_TRUE(leader().isBoxReady);
	EXPECT_TRUE(leader().isAdReady);
	EXPECT_TRUE(leader().GiftPoint());
	EXPECT_EQ(leader().Exp(), 20);
}

TEST_F(LeaderManagerTest, LevelUpAcceptsExperienceEqualToTheCost)
{
	BusSpy spy({"RemoveItem"});
	LeaderLevelUpReason reson = LeaderLevelUpReason::Done;
	SetBalance(5, 19);
	EXPECT_FALSE(leader().LevelUp(reson));
	EXPECT_EQ(reson, LeaderLevelUpReason::TooFewExperience);
	SetBalance(5, 20);
	EXPECT_TRUE(leader().LevelUp(reson));
	EXPECT_EQ(reson, LeaderLevelUpReason::Done);
	EXPECT_EQ(leader().Level(), 2);
	EXPECT_EQ(Count(5), 0);
	EXPECT_EQ(spy.log, (std::vector<std::string>{"RemoveItem [5,20]"}));

	leader().SetLevel(100);
	SetBalance(5, 1000000000);
	EXPECT_FALSE(leader().LevelUp(reson));
	EXPECT_EQ(reson, LeaderLevelUpReason::TopLevel);
	EXPECT_EQ(Count(5), 1000000000);
}

TEST_F(LeaderManagerTest, LevelFortyOpensTheCodexOnce)
{
	bool locked = true;
	int32_t unlocks = 0;
	archiveLock.locked = [&] { return locked; };
	archiveLock.unlock = [&] {
		locked = false;
		++unlocks;
	};
	DevelopLinks::Get().archive = &archiveLock;
	leader().SetLevel(38);
	SetBalance(5, 100000000);
	LeaderLevelUpReason reson = LeaderLevelUpReason::Done;
	ASSERT_TRUE(leader().LevelUp(reson));
	EXPECT_EQ(unlocks, 0);
	ASSERT_TRUE(leader().LevelUp(reson));
	ASSERT_TRUE(leader().LevelUp(reson));
	EXPECT_EQ(leader().Level(), 41);
	EXPECT_EQ(unlocks, 1);
}

TEST_F(LeaderManagerTest, TheLevelFiveGiftIsGivenOnce)
{
	EXPECT_FALSE(leader().CollectLevelFiveGift());
	leader().SetLevel(4);
	SetBalance(5, 1000);
	LeaderLevelUpReason reson = LeaderLevelUpReason::Done;
	ASSERT_TRUE(leader().LevelUp(reson));
	EXPECT_TRUE(leader().CollectLevelFiveGift());
	EXPECT_FALSE(leader().CollectLevelFiveGift());
	EXPECT_EQ(Count(2), 50);
	ASSERT_TRUE(leader().LevelUp(reson));
	EXPECT_FALSE(leader().CollectLevelFiveGift());

	// Given once in the game's life: back at level 4 (a loaded game) the present is not
	// earned again, and a waiting one survives a load.
	leader().SetLevel(4);
	ASSERT_TRUE(leader().LevelUp(reson));
	EXPECT_FALSE(leader().CollectLevelFiveGift());
	leader().LoadLevelFive(true, false);
	EXPECT_TRUE(leader().CollectLevelFiveGift());
	EXPECT_EQ(Count(2), 100);
}

TEST_F(LeaderManagerTest, TheBoxMergesGiftsByIdAndStartsItsCountdown)
{
	Gifts(3, {{1, 100, 100}});
	BusSpy spy({"AddItem", "SystemRedPoint", "RefreshBox"});
	std::vector<int32_t> countdowns;
	clock.box = [&](int32_t seconds) { countdowns.push_back(seconds); };
	DevelopLinks::Get().clock = &clock;
	int32_t saves = 0;
	reports.TakeSaves([&] { ++saves; });
	std::vector<std::array<int32_t, 2>> reward;
	EXPECT_TRUE(leader().OpenBox(reward));
	EXPECT_EQ(reward, (std::vector<std::array<int32_t, 2>>{{1, 300}}));
	EXPECT_EQ(Count(1), 300);
	EXPECT_EQ(spy.log, (std::vector<std::string>{"AddItem [1,100]", "AddItem [1,100]", "AddItem [1,100]",
		"SystemRedPoint [3,0]"}));
	EXPECT_EQ(countdowns, (std::vector<int32_t>{3600}));
	EXPECT_EQ(saves, 1);
	EXPECT_FALSE(leader().isBoxReady);
	EXPECT_FALSE(leader().GiftPoint());

	// Not ready: nothing happens.
	spy.clear();
	EXPECT_FALSE(leader().OpenBox(reward));
	EXPECT_TRUE(reward.empty());
	EXPECT_TRUE(spy.log.empty());
	EXPECT_EQ(Count(1), 300);

	// The countdown ran out.
	leader().RefreshBox();
	EXPECT_TRUE(leader().isBoxReady);
	EXPECT_EQ(spy.log, (std::vector<std::string>{"RefreshBox", "SystemRedPoint [3,1]"}));
}

// A gift the bag cannot take keeps the whole box shut and ready, so nothing granted is dropped;
// with room made, it opens and every gift is given and listed.
TEST_F(LeaderManagerTest, ABoxWhoseGiftsAFullBagCannotTakeStaysShut)
{
	struct Case {
		const char* what;
		int32_t kindsInBag;
		int32_t times;
	};
	const int32_t capacity = items().Capacity();
	const Case cases[] = {
		{"a full bag", capacity, 2},
		{"one free place and two new kinds drawn", capacity - 1, 2},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		items().itemGotDic.clear();
		items().RebuildLists();
		leader().RefreshBox();
		FillBag(c.kindsInBag);
		// Two different pieces: one row each, drawn by the weights in turn.
		Gifts(c.times, {{2001, 3, 50}, {2002, 3, 50}});
		std::vector<std::array<int32_t, 2>> reward;
		int32_t reson = -1;
		bool opened = true;
		// Either piece may come first; a draw of the same piece twice fits one free place.
		for (int tries = 0; tries < 20 && opened; ++tries) {
			BusSpy spy({"AddItem"});
			opened = leader().OpenBox(reward, reson);
			if (opened) {
				leader().RefreshBox();
				items().itemGotDic.clear();
				items().RebuildLists();
				FillBag(c.kindsInBag);
				continue;
			}
			EXPECT_EQ(reson, LeaderManager::kBagFull);
			EXPECT_TRUE(spy.log.empty()) << "nothing is sent";
			EXPECT_TRUE(reward.empty());
			EXPECT_TRUE(leader().isBoxReady) << "the box keeps its gifts";
			EXPECT_EQ(items().ItemCount(), c.kindsInBag);
		}
		EXPECT_FALSE(opened);
	}

	items().itemGotDic.clear();
	items().RebuildLists();
	std::vector<std::array<int32_t, 2>> reward;
	int32_t reson = -1;
	EXPECT_TRUE(leader().OpenBox(reward, reson));
	EXPECT_EQ(reson, 0);
	ASSERT_FALSE(reward.empty());
	for (const auto& gift : reward)
		EXPECT_EQ(Count(gift[0]), gift[1]);
}

TEST_F(LeaderManagerTest, WeightsShortOfAHundredFallBackToTheFirstRow)
{
	// The weights cover 20 of 100. Row two keeps its own 10 percent, and the uncovered 80 go to
	// row one, giving about 90 to 10 and not an even split.
	Gifts(1, {{1, 10, 10}, {2, 1, 10}});
	int32_t views = 0, diamonds = 0;
	for (int i = 0; i < 1000; ++i) {
		std::array<int32_t, 2> gift = leader().GetReward();
		(gift[0] == 1 ? views : diamonds) += 1;
	}
	EXPECT_EQ(views + diamonds, 1000);
	EXPECT_NEAR(diamonds / 1000.0, 0.10, 0.03);
}

TEST_F(LeaderManagerTest, AdRefillAndALoadedLevelOutsideTheTable)
{
	std::vector<int32_t> adCountdowns;
	clock.ad = [&](int32_t seconds) { adCountdowns.push_back(seconds); };
	DevelopLinks::Get().clock = &clock;
	std::vector<std::array<int32_t, 2>> reward;
	ASSERT_TRUE(leader().OpenBox(reward));
	leader().ResetBoxByAd();
	EXPECT_TRUE(leader().isBoxReady);
	EXPECT_FALSE(leader().isAdReady);
	EXPECT_EQ(adCountdowns, (std::vector<int32_t>{300}));
	leader().RefreshAd();
	EXPECT_TRUE(leader().isAdReady);

	leader().LoadSaved(250, false, true);
	leader().InitNex();
	EXPECT_EQ(leader().Level(), 100);
	EXPECT_FALSE(leader().GiftPoint());
	leader().LoadSaved(0, true, true);
	leader().InitNex();
	EXPECT_EQ(leader().Level(), 1);
	EXPECT_TRUE(leader().GiftPoint());
}
