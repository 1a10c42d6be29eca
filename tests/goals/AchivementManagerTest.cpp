// Achievement chains: what each kind measures, completion and its red point, and the reward
// that pays once, opens the next link and measures it before the grant.

#include "goals/GoalsFixture.h"

#include "support/LogCapture.h"

namespace {

using AchivementManagerTest = GoalsFixture;

constexpr int32_t kFirstHeroGot = 1001;   // 1 streamer, pays 2:10;5:50, next 1002 (3 streamers)
constexpr int32_t kViewsHead = 1018;      // 1000 views
constexpr int32_t kSubscribeHead = 1024;  // 1000 subscribers
constexpr int32_t kQualityHead = 1012;    // 1 streamer of rank > 2
constexpr int32_t kLevelTenHead = 1038;   // 1 streamer of level >= 10

} // namespace

TEST_F(AchivementManagerTest, OnlyChainHeadsAreOfferedAndTheListSortsByStateThenId)
{
	for (const auto& achivement : achivements().achivementList)
		EXPECT_EQ(std::count(achivements().lockList.begin(), achivements().lockList.end(), achivement->info.id), 0);
	EXPECT_NE(Offered(kFirstHeroGot), nullptr);
	EXPECT_EQ(Offered(1002), nullptr);

	Offered(kViewsHead)->state = AchivementState::Finished;
	Offered(kSubscribeHead)->state = AchivementState::Complete;
	achivements().SortList();
	const auto& list = achivements().achivementList;
	EXPECT_EQ(list.front()->info.id, kSubscribeHead);
	EXPECT_EQ(list.back()->info.id, kViewsHead);
	EXPECT_EQ(list[1]->info.id, kFirstHeroGot);
}

TEST_F(AchivementManagerTest, EachKindMeasuresTheStateItNames)
{
	Hero& first = Recruit(1001);
	Recruit(1002);
	// Complete at the first streamer, and not measured again after that.
	EXPECT_EQ(Offered(kFirstHeroGot)->CurSchedule(), 1);
	EXPECT_EQ(Offered(kFirstHeroGot)->state, AchivementState::Complete);

	// Rank 2 is not counted, rank 3 is; the row's own quality is not read.
	first.heroAttribute->SetQuality(2);
	achivements().OnAchivement(AchivementType::HeroQuality);
	EXPECT_EQ(Offered(kQualityHead)->CurSchedule(), 0);
	first.heroAttribute->SetQuality(3);
	achivements().OnAchivement(AchivementType::HeroQuality);
	EXPECT_EQ(Offered(kQualityHead)->CurSchedule(), 1);

	// Levels: only the thresholds 10, 50 and 100 are known.
	auto odd = std::make_shared<Achivement>(Offered(kLevelTenHead)->info);
	odd->info.id = 9999;
	odd->info.level = 30;
	achivements().achivementList.push_back(odd);
	first.heroAttribute->SetLevel(40);
	achivements().OnAchivement(AchivementType::HeroLeve);
	EXPECT_EQ(Offered(kLevelTenHead)->CurSchedule(), 1);
	EXPECT_EQ(odd->CurSchedule(), 0);
	EXPECT_EQ(odd->state, AchivementState::Unfinished);

	// Currencies: the balance, not a sum; only views and subscribers.
	Add(1, 600);
	Add(4, 1200);
	Remove(1, 100);
	EXPECT_EQ(Offered(kViewsHead)->CurSchedule(), 500);
	EXPECT_EQ(Offered(kSubscribeHead)->state, AchivementState::Complete);
	Remove(4, 1000);
	EXPECT_EQ(Offered(kSubscribeHead)->CurSchedule(), 1200) << "a complete achievement is not measured again";
	EXPECT_EQ(Offered(kSubscribeHead)->state, AchivementState::Complete);

	auto diamonds = std::make_shared<Achivement>(Offered(kViewsHead)->info);
	diamonds->info.id = 9998;
	diamonds->info.dirItem = 2;
	achivements().achivementList.push_back(diamonds);
	Add(2, 5000);
	EXPECT_EQ(diamonds->CurSchedule(), 0);

	// The slot count comes from the battle manager; the office expansion measures 1.
	achivements().slotCount = [](SlotType type) { return type == SlotType::Boss ? 4 : 3; };
	achivements().OnAchivement(AchivementType::OpenSlot);
	EXPECT_EQ(Offered(1030)->CurSchedule(), 3);
	EXPECT_EQ(Offered(1031)->CurSchedule(), 4);
	achivements().OnAchivement(AchivementType::OfficeExapn);
	EXPECT_EQ(Offered(1034)->state, AchivementState::Complete);
}

// What a row's reward list gives of one item, so the tests follow the shipped table.
template <class Info>
int RewardOf(const Info& info, int itemId)
{
	int total = 0;
	for (const auto& row : info.reward) {
		if (row.size() >= 2 && row[0] == itemId)
			total += row[1];
	}
	return total;
}

TEST_F(AchivementManagerTest, AChainPaysOnceAndMeasuresItsNextLinkBeforeTheGrant)
{
	BusSpy spy({"SystemRedPoint", "RefreshAchivement", "ShowAchivementReward"});
	// Three streamers of three different groups, so no group achievement completes too.
	Recruit(1001);
	Recruit(1004);
	Recruit(1007);
	std::shared_ptr<Achivement> head = Offered(kFirstHeroGot);
	ASSERT_EQ(head->state, AchivementState::Complete);
	EXPECT_EQ(achivements().ComplelteNums(), 1);
	EXPECT_EQ(spy.log.front(), "SystemRedPoint [5,1]");

	// A grant handler that asks for the same reward again gets nothing.
	int again = 0;
	struct Reentry {
		AchivementManager* manager;
		std::shared_ptr<Achivement> achivement;
		int* again;
		void Heard(const MessageData*) { *again += manager->AchivementFinished(achivement) ? 1 : 0; }
	} reentry{&achivements(), head, &again};
	bus().Register(MessageName::MSG_ADDITEM, &reentry, &Reentry::Heard);

	spy.clear();
	int savesBefore = saves;
	EXPECT_TRUE(achivements().AchivementFinished(head));
	bus().Remove(MessageName::MSG_ADDITEM, &reentry, &Reentry::Heard);
	EXPECT_EQ(again, 0);
	const int headDiamonds = RewardOf(head->info, 2);
	ASSERT_GT(headDiamonds, 0) << "the first achievement pays diamonds";
	EXPECT_EQ(Count(2), headDiamonds);
	EXPECT_EQ(Count(5), RewardOf(head->info, 5));
	EXPECT_EQ(Offered(kFirstHeroGot), nullptr);
	std::shared_ptr<Achivement> next = Offered(1002);
	ASSERT_NE(next, nullptr);
	EXPECT_EQ(next->state, AchivementState::Complete) << "three streamers already meet the next goal";
	EXPECT_EQ(saves, savesBefore + 1);
	// The next link completed (its red point) before the reward was shown.
	EXPECT_EQ(spy.log, (std::vector<std::string>{"SystemRedPoint [5,1]", "ShowAchivementReward", "RefreshAchivement"}));

	// The old record, kept by a window, pays nothing a second time.
	EXPECT_FALSE(achivements().AchivementFinished(head));
	EXPECT_EQ(Count(2), headDiamonds);

	// The second completion was counted, so the point stays until it too is taken.
	spy.clear();
	EXPECT_TRUE(achivements().AchivementFinished(next));
	EXPECT_EQ(spy.log.back(), "SystemRedPoint [5,0]");
	EXPECT_EQ(Count(2), headDiamonds + RewardOf(next->info, 2));
}

TEST_F(AchivementManagerTest, RewardsAreRefusedUnlessListedAndComplete)
{
	std::shared_ptr<Achivement> head = Offered(kFirstHeroGot);
	EXPECT_FALSE(achivements().AchivementFinished(head)) << "still unfinished";
	auto stray = std::make_shared<Achivement>(head->info);
	stray->state = AchivementState::Complete;
	EXPECT_FALSE(achivements().AchivementFinished(stray)) << "not offered";
	EXPECT_FALSE(achivements().AchivementFinished(nullptr));
	EXPECT_EQ(Count(2), 0);
	EXPECT_EQ(saves, 0);
}

TEST_F(AchivementManagerTest, AMissingNextLinkEndsTheChainWithAWarning)
{
	LogCapture logs;
	std::shared_ptr<Achivement> head = Offered(kFirstHeroGot);
	head->info.nextId = 424242;
	Recruit(1001);
	ASSERT_TRUE(achivements().AchivementFinished(head));
	EXPECT_EQ(head->state, AchivementState::Finished);
	EXPECT_EQ(Offered(kFirstHeroGot), head) << "it stays listed as the end of its chain";
	EXPECT_EQ(Count(2), RewardOf(head->info, 2));
	EXPECT_TRUE(logs.has("Achivement::the next achievement of a chain is not in the table; the chain ends here"));
}

TEST_F(AchivementManagerTest, TakingARewardCountsForTheDailyTasks)
{
	tasks().itemDic.clear();
	TaskInfo row;
	row.id = 1;
	row.taskType = static_cast<int32_t>(TaskType::Achive);
	row.goal = 5;
	row.levelLimit = 1;
	row.reward = {{2, 1}};
	tasks().itemDic.insert(1, row);
	tasks().curTasks[0] = tasks().CreateTask();
	tasks().SelectTask(0);
	tasks().AcceptTask();
	Recruit(1001);
	achivements().AchivementFinished(Offered(kFirstHeroGot));
	EXPECT_EQ(tasks().curTasks[0]->Schedule(), 1);
}

TEST_F(AchivementManagerTest, PackedTextsParseOrFailWithTheText)
{
	LogCapture logs;
	EXPECT_EQ(AchivementManager::GetRewardInfo("2:10;5:50"), (PackedText::Pairs{{2, 10}, {5, 50}}));
	EXPECT_FALSE(AchivementManager::GetRewardInfo("2:10;5"));
	EXPECT_EQ(AchivementManager::GetDirHero("1001;1002"), (std::vector<int32_t>{1001, 1002}));
	EXPECT_FALSE(logs.lines.empty());
	EXPECT_NE(logs.lines.back().find("2:10;5"), std::string::npos);
}
