// The roster: recruits and duplicates, the acquisition counter, working streamers and sorting,
// and the three paid operations with every reason code and every affordability boundary.

#include "support/LogCapture.h"

#include "economy/GameFixture.h"

#include "core/GamePreferences.h"
#include "platform/Preferences.h"

#include <algorithm>

namespace {

using HeroManagerTest = GameFixture;

// Runs the roster manager against a real inventory: streamers are recruited, balances are set just
// below and at a cost, and the paid operations are tried. Those operations return whether they
// succeeded and write the cause into a reason argument, so a refusal is checked by its reason and,
// where payment matters, by an unchanged balance. Report receivers are installed midway through a
// test, which keeps earlier recruits and purchases out of the recorded lists.
constexpr int32_t kYuzu = 1004;
constexpr int32_t kTaotao = 1001;

} // namespace

TEST_F(HeroManagerTest, ADuplicateRecruitBecomesThirtyPiecesAndNoRecord)
{
	BusSpy spy({"RefreshHero", "RefreshBagContent"});
	std::vector<int32_t> events;
	reports.TakeAchivements([&](int32_t type) { events.push_back(type); });
	Recruit(kYuzu);
	EXPECT_EQ(spy.log, (std::vector<std::string>{"RefreshHero", "RefreshBagContent"}));
	EXPECT_EQ(events, (std::vector<int32_t>{static_cast<int32_t>(AchivementType::HeroGot), static_cast<int32_t>(AchivementType::HeroFetter)}));

	spy.clear();
	events.clear();
	Recruit(kYuzu);
	EXPECT_EQ(heroes().HeroCount(), 1);
	// The pieces of a streamer are an item whose id is the streamer's id plus 1000.
	EXPECT_EQ(Count(kYuzu + 1000), 30);
	// The pieces' own grant refreshes the bag content; no streamer message.
	EXPECT_EQ(spy.log, (std::vector<std::string>{"RefreshBagContent"}));
	EXPECT_TRUE(events.empty());
}

TEST_F(HeroManagerTest, UnknownOrMissingStreamerIdsAreDropped)
{
	LogCapture logs;
	bus().Send(MessageName::MSG_ADDHERO, MessageData(999));
	// A message without any id is dropped just like an unknown one, and neither leaves a streamer
	// or an item behind.
	bus().Send(MessageName::MSG_ADDHERO);
	EXPECT_EQ(heroes().HeroCount(), 0);
	EXPECT_EQ(items().ItemCount(), 0);
	// Starts as Done so that the reason written by the refusal is visible as a change.
	LevelUpReason reson = LevelUpReason::Done;
	EXPECT_FALSE(heroes().LevelUp(999, reson, false));
	EXPECT_EQ(reson, LevelUpReason::NoData);
}

TEST_F(HeroManagerTest, TheAcquisitionCounterLivesInThePreferences)
{
	// The preference holds the next number to hand out, not the last one used: 7 and 8 are given,
	// and 9 is stored.
	GamePreferences::Get().setInt("gotOrder", 7);
	Recruit(kTaotao);
	Recruit(kYuzu);
	EXPECT_EQ(heroes().GetHero(kTaotao)->getOrder, 7);
	EXPECT_EQ(heroes().GetHero(kYuzu)->getOrder, 8);
	EXPECT_EQ(GamePreferences::Get().getInt("gotOrder", 0), 9);
}

TEST_F(HeroManagerTest, LevelUpReasonsAndTheBoundaryBalance)
{
	Hero& yuzu = Recruit(kYuzu);
	// High enough that the leader's cap does not interfere with the balance checks that follow.
	leader().SetLevel(20);
	LevelUpReason reson = LevelUpReason::Done;
	int32_t cost = heroes().levelRateDic.find(1)->cost; // 25 views to leave level 1
	ASSERT_EQ(cost, 25);

	// One view short of the cost of 25 is refused and nothing is taken; exactly 25 is accepted and
	// leaves 0.
	SetBalance(1, cost - 1);
	EXPECT_FALSE(heroes().LevelUp(kYuzu, reson, false));
	EXPECT_EQ(reson, LevelUpReason::TooFewViews);
	EXPECT_EQ(Count(1), cost - 1);

	BusSpy spy({"RemoveItem", "RefreshTopInfo"});
	std::vector<int32_t> tasks;
	reports.TakeTasks([&](int32_t type, int64_t) { tasks.push_back(type); });
	SetBalance(1, cost);
	EXPECT_TRUE(heroes().LevelUp(kYuzu, reson, false));
	EXPECT_EQ(reson, LevelUpReason::Done);
	EXPECT_EQ(Count(1), 0);
	EXPECT_EQ(yuzu.heroAttribute->Level(), 2);
	EXPECT_NE(std::find(spy.log.begin(), spy.log.end(), "RemoveItem [1,25]"), spy.log.end());
	EXPECT_EQ(spy.log.back(), "RefreshTopInfo");
	EXPECT_EQ(tasks, (std::vector<int32_t>{static_cast<int32_t>(TaskType::LevelUp)}));

	// The leader's level caps the streamer's: 19 may go to 20, 20 may not.
	yuzu.heroAttribute->SetLevel(19);
	SetBalance(1, 1000000);
	EXPECT_TRUE(heroes().LevelUp(kYuzu, reson, false));
	EXPECT_EQ(yuzu.heroAttribute->Level(), 20);
	// Remembered because the refused attempt must not charge, although the balance would cover it.
	int64_t left = Count(1);
	EXPECT_FALSE(heroes().LevelUp(kYuzu, reson, false));
	EXPECT_EQ(reson, LevelUpReason::LeaderLevel);
	EXPECT_EQ(Count(1), left);

	// Streamer and leader both stand at 100, so both limits apply; the top level is the reason
	// given. An ad does not get past it either.
	leader().SetLevel(100);
	yuzu.heroAttribute->SetLevel(100);
	EXPECT_FALSE(heroes().LevelUp(kYuzu, reson, true));
	EXPECT_EQ(reson, LevelUpReason::TopLevel);
}

TEST_F(HeroManagerTest, AnAdLevelUpPaysNothingButKeepsTheLimits)
{
	Hero& yuzu = Recruit(kYuzu);
	// Leaves room for two steps, from 1 to 3, so the third attempt meets the leader's cap even
	// though it is free.
	leader().SetLevel(3);
	BusSpy spy({"RemoveItem"});
	LevelUpReason reson = LevelUpReason::Done;
	EXPECT_TRUE(heroes().LevelUp(kYuzu, reson, true));
	// The removal message is still sent for an ad, with an amount of 0, so its listeners hear
	// about paid and free level-ups alike.
	EXPECT_EQ(spy.log, (std::vector<std::string>{"RemoveItem [1,0]"}));
	EXPECT_TRUE(heroes().LevelUp(kYuzu, reson, true));
	EXPECT_EQ(yuzu.heroAttribute->Level(), 3);
	EXPECT_FALSE(heroes().LevelUp(kYuzu, reson, true));
	EXPECT_EQ(reson, LevelUpReason::LeaderLevel);
}

TEST_F(HeroManagerTest, RankUpNeedsPiecesAndExperienceAtLeastTheCost)
{
	Hero& yuzu = Recruit(kYuzu);
	const QualityRateInfo& row = *heroes().qulityRateDic.find(1); // 10 pieces, 100 exp
	struct Case {
		int32_t pieces;
		int64_t exp;
		bool done;
	};
	// Each of the two costs is missed by one while the other is met, then both are met exactly.
	// The failing cases must leave the rank at 1, or the last case would be charged by another
	// row.
	const std::vector<Case> cases = {{0, 100, false}, {9, 100, false}, {10, 99, false}, {10, 100, true}};
	for (const Case& c : cases) {
		// Clears leftover pieces from the previous case, since a refused rank-up does not use
		// them. The lists are rebuilt because the dictionary is changed directly.
		items().itemGotDic.erase(kYuzu + 1000);
		items().RebuildLists();
		if (c.pieces > 0)
			Add(kYuzu + 1000, c.pieces);
		SetBalance(5, c.exp);
		QualityUpReason reson = QualityUpReason::Done;
		EXPECT_EQ(heroes().QualityUp(kYuzu, reson), c.done) << c.pieces << " " << c.exp;
		EXPECT_EQ(reson, c.done ? QualityUpReason::Done : QualityUpReason::TooFewPiecesOrExperience);
	}
	EXPECT_EQ(row.cost, 10);
	EXPECT_EQ(yuzu.heroAttribute->Quality(), 2);
	EXPECT_EQ(Count(5), 0);
	// Spending the last piece removes the item's entry and does not leave one with a count of 0.
	EXPECT_FALSE(items().itemGotDic.contains(kYuzu + 1000));
	// The rank-up refreshed the attack with the rank-2 row: 31 x 1 x 1.3.
	EXPECT_EQ(yuzu.heroAttribute->Attack(), (1.0f + 0.0f) * 31.0f * (1.0f + 3000 / 10000.0f));

	// Pieces and experience are both at 0 here, yet the reason is the top rank, so the rank is
	// checked before the costs.
	yuzu.heroAttribute->SetQuality(5);
	QualityUpReason reson = QualityUpReason::Done;
	EXPECT_FALSE(heroes().QualityUp(kYuzu, reson));
	EXPECT_EQ(reson, QualityUpReason::TopRank);
}

TEST_F(HeroManagerTest, ReRollPaymentGoesByTheAttributeTotal)
{
	LogCapture logs;
	Hero& yuzu = Recruit(kYuzu);
	AttributeClearReason reson = AttributeClearReason::Paid;
	// Total 0 lies in the first band, [0, 50): 200 views, a balance of 200 is enough.
	SetBalance(1, 199);
	EXPECT_FALSE(heroes().AttributeClear(kYuzu, reson, false));
	EXPECT_EQ(reson, AttributeClearReason::TooFewViews);
	SetBalance(1, 200);
	EXPECT_TRUE(heroes().AttributeClear(kYuzu, reson, false));
	EXPECT_EQ(Count(1), 0);
	// The balance is 0 by now, so this succeeds because an ad pays for the re-roll.
	EXPECT_TRUE(heroes().AttributeClear(kYuzu, reson, true));

	struct Case {
		int32_t total, cost;
	};
	// A band includes its lower end and leaves out its upper one: 49 still costs 200, while 50
	// already costs 1200. Totals outside the bands cost 0 and are logged.
	for (const Case& c : std::vector<Case>{{0, 200}, {49, 200}, {50, 1200}, {199, 2200}})
		EXPECT_EQ(heroes().GetClearCost(c.total), c.cost) << c.total;
	EXPECT_EQ(heroes().GetClearCost(-1), 0);
	EXPECT_EQ(heroes().GetClearCost(100000000), 0);
	EXPECT_TRUE(logs.has("HeroManager::attribute no in section"));

	// Keeping the draw applies it and reports the task; dropping it keeps the views paid.
	std::vector<int32_t> tasks;
	reports.TakeTasks([&](int32_t type, int64_t) { tasks.push_back(type); });
	int32_t saves = 0;
	reports.TakeSaves([&] { ++saves; });
	HeroAttribute::DeltaMap draw = yuzu.heroAttribute->ClearAttribute();
	HeroAttribute::DeltaMap up;
	// Takes the attribute names from the real draw but fixes each change at 3, so four attributes
	// give a known total of 12.
	for (const auto& [a, delta] : draw)
		up.set(a, 3);
	EXPECT_TRUE(heroes().KeepClear(kYuzu, up));
	EXPECT_EQ(yuzu.heroAttribute->GetAttributeTotal(), 12);
	EXPECT_EQ(tasks, (std::vector<int32_t>{static_cast<int32_t>(TaskType::ClearAttribute)}));
	EXPECT_EQ(saves, 1);
	EXPECT_FALSE(heroes().KeepClear(999, up));
}

TEST_F(HeroManagerTest, WorkingListAndSorts)
{
	Recruit(kTaotao).heroAttribute->SetLevel(5);
	Recruit(kYuzu).heroAttribute->SetLevel(5);
	heroes().GetHero(kYuzu)->heroAttribute->SetQuality(3);
	Recruit(1002).heroAttribute->SetLevel(9);

	heroes().ChangeHeroState(kYuzu, true);
	// Putting the same streamer to work twice must add one entry, or a single removal would leave
	// a stale one behind.
	heroes().ChangeHeroState(kYuzu, true);
	EXPECT_EQ(heroes().heroWorkingList.size(), 1u);
	EXPECT_TRUE(heroes().GetHero(kYuzu)->isLiving);
	heroes().ChangeHeroState(kYuzu, false);
	EXPECT_TRUE(heroes().heroWorkingList.empty());
	EXPECT_FALSE(heroes().GetHero(kYuzu)->isLiving);

	// Follows the list pointer at each call, so it reads the order left by the latest sort.
	auto ids = [&] {
		std::vector<int32_t> out;
		for (const auto& hero : *heroes().bagShowHeroList)
			out.push_back(hero->id);
		return out;
	};
	heroes().ChangeBagHeroShowList(false);
	heroes().HeroSortLevel(true);
	// High to low: 1002 leads with level 9, and the two at level 5 are split by rank 3 against
	// rank 1.
	EXPECT_EQ(ids(), (std::vector<int32_t>{1002, kYuzu, kTaotao}));
	// Equal levels go by rank, high to low, in both directions.
	heroes().HeroSortLevel(false);
	EXPECT_EQ(ids(), (std::vector<int32_t>{kYuzu, kTaotao, 1002}));
	// Newest first, following the recruiting order above: 1001, 1004, then 1002.
	heroes().HeroSortByGotOrder(true);
	EXPECT_EQ(ids(), (std::vector<int32_t>{1002, kYuzu, kTaotao}));
	heroes().HeroSortByGotOrder(false);
	EXPECT_EQ(ids(), (std::vector<int32_t>{kTaotao, kYuzu, 1002}));
}
