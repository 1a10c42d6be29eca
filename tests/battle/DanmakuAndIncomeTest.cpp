/*
 * Checks the scrolling texts and the streamers' income against the running battle room. The plain
 * tests call static rules for attribute pairs and text validity, while the fixture tests drive the
 * live managers, setting their public state directly and reading balances, lists and recorded
 * messages afterwards. Offline income is computed from whatever heroes stand in the working list,
 * so those tests clear that list before filling it with heroes of known interval and reward.
 */
#include "BattleFixture.h"

#include "goals/TaskCondition.h"
#include "goals/TaskManager.h"
#include "goals/TaskType.h"
#include "hero/Hero.h"

using Texts = BattleFixture;
using Income = BattleFixture;

TEST(DanmakuPair, TheSecondDrawWrapsPastFourteen)
{
	// The second argument is an offset from the first, and 14 is taken off when the sum passes 14:
	// 14 + 13 = 27 gives 13, while 1 + 13 = 14 stays. An offset of 1 to 13 can therefore never
	// give the first number again.
	EXPECT_EQ(DanmakuManager::PairOf(14, 13), (std::array<int32_t, 2>{14, 13}));
	EXPECT_EQ(DanmakuManager::PairOf(1, 13), (std::array<int32_t, 2>{1, 14}));
	EXPECT_EQ(DanmakuManager::PairOf(7, 7), (std::array<int32_t, 2>{7, 14}));
	// A sound pair is exactly two different numbers from 1 to 14, so a repeat, a 0, a 15 and a
	// wrong length all fail.
	for (const auto& pair : {std::vector<int32_t>{3, 3}, {0, 2}, {1, 15}, {4}, {}})
		EXPECT_FALSE(DanmakuManager::IsSoundPair(pair));
}

TEST(DanmakuText, TwelveCodePointsOfPrintableUtf8)
{
	EXPECT_TRUE(DanmakuManager::IsSoundText("主播今天好可爱啊啊啊啊啊")); // 12
	EXPECT_FALSE(DanmakuManager::IsSoundText("主播今天好可爱啊啊啊啊啊啊")); // 13
	EXPECT_TRUE(DanmakuManager::IsSoundText("hello world!"));
	EXPECT_FALSE(DanmakuManager::IsSoundText("line\nbreak"));
	// A three-byte character cut after two bytes, then an overlong form of a slash, then an
	// encoded surrogate (U+D800): none is valid UTF-8.
	EXPECT_FALSE(DanmakuManager::IsSoundText("\xE4\xB8"));
	EXPECT_FALSE(DanmakuManager::IsSoundText("\xC0\xAF"));
	EXPECT_FALSE(DanmakuManager::IsSoundText("\xED\xA0\x80"));
}

TEST_F(Texts, ASavedPairSurvivesTheFirstRollAndABadOneIsRolledAgain)
{
	danmaku->Setup(danmaku->itemDic, {}, {3, 9});
	EXPECT_EQ(danmaku->normalAttribute, (std::vector<int32_t>{3, 9}));
	EXPECT_FALSE(danmaku->isFrist);
	danmaku->InitDanmaku();
	EXPECT_TRUE(DanmakuManager::IsSoundPair(danmaku->normalAttribute));

	// Two equal numbers are no pair, so Setup itself has to replace them; InitDanmaku is not
	// called again before the check.
	danmaku->Setup(danmaku->itemDic, {}, {5, 5});
	EXPECT_TRUE(DanmakuManager::IsSoundPair(danmaku->normalAttribute));
	// A level whose list is not a pair: no filter, no attribute factor.
	danmaku->levelAttribute = {6};
	battle->curState = BattleType::Level;
	EXPECT_TRUE(danmaku->CurAttribute().empty());
	EXPECT_EQ(danmaku->GetRate(0), 0.0f);
	battle->curState = BattleType::Normal;
}

TEST_F(Texts, OnlyTextsOfTheRoomsAttributesScrollByAndMadeOnesEverywhere)
{
	DanmaKuInfo never{99999, "never", {0}};
	DanmaKuInfo music{99998, "music", {3}};
	platform::OrderedMap<int32_t, DanmaKuInfo> table;
	table.set(never.id, never);
	table.set(music.id, music);
	// Its attribute 4 is in the room's pair, so only the control character can be the reason it is
	// dropped.
	DanmaKuInfo broken{0, "bad\x01", {4}};
	danmaku->Setup(table, {broken}, {3, 4});
	EXPECT_TRUE(danmaku->ownDanmakus.empty()) << "a broken saved text is dropped";
	EXPECT_EQ(danmaku->curDanmakuList, (std::vector<std::string>{"music"}));

	int32_t reson = -1;
	EXPECT_FALSE(danmaku->MakeDanmaku("", reson, false));
	EXPECT_EQ(reson, 2);
	SetBalance(1, danmaku->GetDanmakuCost());
	EXPECT_FALSE(danmaku->MakeDanmaku("hi", reson, false));
	EXPECT_EQ(reson, 1) << "views equal to the price are not enough";
	EXPECT_EQ(Count(1), danmaku->GetDanmakuCost());
	// The balance still equals the price here, yet the answer is 3 for the tab and not 1 for the
	// views.
	EXPECT_FALSE(danmaku->MakeDanmaku("a\tb", reson, true));
	EXPECT_EQ(reson, 3);
	SetBalance(1, danmaku->GetDanmakuCost() + 1);
	EXPECT_TRUE(danmaku->MakeDanmaku("hi", reson, false));
	EXPECT_EQ(reson, 0);
	EXPECT_EQ(Count(1), 1);
	EXPECT_EQ(danmaku->GetDanmakuCost(), 10000 + 1000 * leader().Level());
	// It joins at the next rebuild, in a level with other attributes too.
	danmaku->levelAttribute = {7, 8};
	battle->curState = BattleType::Level;
	danmaku->DanmakuContentInit();
	// The table text has attribute 3, which is not in 7 and 8, so only the made one is left.
	EXPECT_EQ(danmaku->curDanmakuList, (std::vector<std::string>{"hi"}));
	battle->curState = BattleType::Normal;
}

TEST_F(Income, OfflinePayoutIsCappedAtFourHoursOfWholeIntervals)
{
	auto work = [&](int32_t id, int32_t interval, int32_t currency, int32_t amount) {
		Recruit(id);
		std::shared_ptr<Hero> hero = heroes().GetHeroRecord(id);
		// A failed ASSERT leaves only this lambda, and the test itself goes on.
		ASSERT_TRUE(hero) << id;
		hero->liveInfo.intervalTime = interval;
		hero->FinalReward = {currency, amount};
		heroes().heroWorkingList.push_back(hero);
	};
	HeroLiveManager* live = HeroLiveManager::Existing();
	ASSERT_TRUE(live);
	heroes().heroWorkingList.clear();
	Recorder heard({"ShowMainWinReward"});
	live->GetOfflineReward(3600);
	EXPECT_EQ(heard.count("ShowMainWinReward"), 0) << "nobody works";

	work(1001, 60, 1, 30);
	const int64_t views = Count(1);
	// 59 s holds no whole 60 s interval, and a negative absence pays nothing; neither sends a
	// message.
	live->GetOfflineReward(59);
	live->GetOfflineReward(-500);
	EXPECT_EQ(Count(1), views);
	EXPECT_EQ(heard.count("ShowMainWinReward"), 0);

	// Five hours count as four: 14400 s / 60 s = 240 intervals, times 30 = 7200.
	live->GetOfflineReward(5 * 3600);
	EXPECT_EQ(Count(1), views + 7200);
	ASSERT_EQ(heard.count("ShowMainWinReward"), 1);
	EXPECT_EQ(*heard.of("ShowMainWinReward")[0].dic.find(1), 7200);

	work(1002, 60, 1, 10);
	work(1003, 100, 2, 1);
	heard.log.clear();
	const int64_t diamonds = Count(2);
	// Hero 1001 is still working, so currency 1 gets 10 × 30 + 10 × 10 = 400. Currency 2 gets 6 ×
	// 1, since 600 s holds six whole intervals of 100 s.
	live->GetOfflineReward(600);
	ASSERT_EQ(heard.count("ShowMainWinReward"), 1);
	const auto shown = heard.of("ShowMainWinReward")[0].dic;
	EXPECT_EQ(shown.size(), 2u);
	EXPECT_EQ(*shown.find(1), 400);
	EXPECT_EQ(*shown.find(2), 6);
	EXPECT_EQ(Count(2), diamonds + 6);
	EXPECT_EQ(live->GetSingleRewardTotal(99), 0);
}

TEST_F(Income, LiveAndOfflineEarningsProgressTheAcceptedTasksOfTheirCurrency)
{
	// The real task manager hears the reports, as in the game.
	TaskManager& taskMgr = *game->taskMgr();
	GameHooks::onTask = [&taskMgr](int32_t type, int64_t condition) {
		taskMgr.OnTask(static_cast<TaskType>(type), TaskCondition::FromHook(type, condition));
	};
	TaskInfo row;
	row.id = 900;
	row.taskType = static_cast<int32_t>(TaskType::LivingReward);
	row.goal = 1000000;
	row.reward = {{2, 1}};
	row.extra = {{0}};
	taskMgr.itemDic.clear();
	const std::array<int32_t, 2> currencies = {1, 2};
	for (int32_t slot = 0; slot < 2; ++slot) {
		row.itemId = currencies[static_cast<std::size_t>(slot)];
		// With a single row in the table, the task created for this slot can only be the one for
		// this currency.
		taskMgr.itemDic.clear();
		taskMgr.itemDic.insert(row.id, row);
		taskMgr.curTasks[static_cast<std::size_t>(slot)] = taskMgr.CreateTask();
		taskMgr.SelectTask(slot);
		taskMgr.AcceptTask();
	}
	const std::shared_ptr<Task> views = taskMgr.curTasks[0];
	const std::shared_ptr<Task> diamonds = taskMgr.curTasks[1];

	Recruit(1001);
	std::shared_ptr<Hero> hero = heroes().GetHeroRecord(1001);
	ASSERT_TRUE(hero);
	hero->liveInfo.intervalTime = 1;
	for (int i = 0; i < 3; ++i)
		hero->LiveTimer();
	const int32_t paid = hero->FinalReward[1];
	ASSERT_GT(paid, 0);
	const int32_t currency = hero->FinalReward[0];
	// The hero's own reward decides the currency, so the test picks the matching task instead of
	// assuming one.
	const std::shared_ptr<Task>& counting = currency == 1 ? views : diamonds;
	const std::shared_ptr<Task>& other = currency == 1 ? diamonds : views;
	EXPECT_EQ(counting->Schedule(), 3 * paid) << "the live payouts count for the task of their currency";
	EXPECT_EQ(other->Schedule(), 0) << "and only for it";

	heroes().heroWorkingList.clear();
	heroes().heroWorkingList.push_back(hero);
	hero->liveInfo.intervalTime = 60;
	hero->FinalReward = {1, 30};
	// The live payouts may already have counted here, so only the increase is checked: 600 / 60 ×
	// 30 = 300.
	const int32_t before = views->Schedule();
	HeroLiveManager::Existing()->GetOfflineReward(600);
	EXPECT_EQ(views->Schedule(), before + 300) << "the offline payout counts too";
}
