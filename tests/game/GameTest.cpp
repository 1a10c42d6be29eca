// The whole game booted headless on the shipped tables and driven by the manual clock: the
// countdowns reach the shop, the leader and the task slots; purchases reach the save centre;
// furniture placed in the office reaches a working streamer's payout; and the save written
// after all of it passes the save tool's check.

#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "core/StartupError.h"
#include "game/GameBoot.h"
#include "game/GameManager.h"

#include "buff/ItemBuffManager.h"
#include "buff/Skill.h"
#include "data/DataInit.h"
#include "develop/LeaderManager.h"
#include "economy/Reports.h"
#include "economy/Item.h"
#include "economy/ItemManager.h"
#include "economy/ShopManager.h"
#include "goals/Task.h"
#include "goals/TaskManager.h"
#include "hero/Hero.h"
#include "hero/HeroAttribute.h"
#include "hero/HeroManager.h"
#include "office/MapManager.h"
#include "save/SaveCenter.h"
#include "time/TimeClock.h"

#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kShippedContent = fs::path(AGENCY_SOURCE_DIR) / "content";
constexpr int32_t kLamp = 1104;

// Boots a complete game for each test in a data folder of its own, with a fixed seed, and moves
// time only through run, so that countdowns can be checked to the second.
class GameTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// Clears what an earlier test in the same process may have left behind.
		GameBoot::Reset();
		ResetLinks();
		// The process id keeps test processes running side by side out of each other's folder; a
		// leftover folder with the same id is emptied first.
		folder = fs::temp_directory_path() / ("agency-game-" + std::to_string(::getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder);
		DataInit::tablesFolder = kShippedContent / "tables";
		engine = std::make_unique<platform::Engine>();
		engine->random().seed(7);
		BootSettings boot;
		boot.dataFolder = folder;
		boot.contentRoot = kShippedContent;
		GameBoot::Start(*engine, boot);
		// Start-up spreads over frames, so the engine is stepped until the game reports ready, for
		// at most 8 frames or 2 game seconds.
		for (int i = 0; i < 8 && !(GameManager::Existing() && GameManager::Existing()->isInitOk); ++i)
			engine->step(0.25);
		// Checked before the game pointer, so that a failed start shows its own message and not
		// just a missing game.
		ASSERT_FALSE(StartupError::Message()) << *StartupError::Message();
		game = GameManager::Existing();
		ASSERT_TRUE(game && game->isInitOk);
		clock = TimeClock::Existing();
		save = SaveCenter::Existing();
		map = MapManager::Existing();
		ASSERT_TRUE(clock && save && map);
		// The saved office is placed again half a second in; then the offline step runs.
		run(2);
	}
	void TearDown() override
	{
		// A write may still be under way, and its folder is deleted below. The pointer is null
		// when SetUp stopped early.
		if (save)
			save->WaitForWriter(5.0);
		engine.reset();
		ResetLinks();
		GameBoot::Reset();
		fs::remove_all(folder);
	}
	// Game seconds in quarter-second frames (a 1-second wait ends on every fourth frame).
	void run(double seconds)
	{
		// Rounded to whole frames: run(0.5) steps 2 frames, run(2) steps 8.
		const int frames = static_cast<int>(std::llround(seconds * 4));
		for (int i = 0; i < frames; ++i)
			engine->step(0.25);
	}
	MessageManager& bus() { return *game->MessageMgr(); }
	void Add(int32_t id, int32_t nums)
	{
		bus().Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{id, nums}));
	}

	fs::path folder;
	std::unique_ptr<platform::Engine> engine;
	GameManager* game = nullptr;
	TimeClock* clock = nullptr;
	SaveCenter* save = nullptr;
	MapManager* map = nullptr;
};

// The bus keeps a pointer to the counter, so a test has to remove it before the local goes out of
// scope.
struct Counter {
	void On(const MessageData*) { ++count; }
	int count = 0;
};

} // namespace

TEST_F(GameTest, TheClockRefreshesTheShopAndReadiesTheGiftBox)
{
	EXPECT_FALSE(clock->offlineAtStart) << "the office asks for the offline step";
	EXPECT_TRUE(clock->OfflineDone() || clock->LastReading()) << "the offline step ran after the office was placed";

	Counter shopRefresh;
	bus().Register(MessageName::MSG_REFRESHSHOP, &shopRefresh, &Counter::On);
	ShopManager& shop = *game->shopMgr();
	// Marks a slot as sold, so that the refresh has a visible effect to check.
	shop.goodsState[0] = true;
	// Read from the clock instead of assumed, because the start has already used up some seconds.
	const int32_t left = clock->LeftTime();
	ASSERT_GT(left, 1);
	// Stops one second short, to show that the refresh comes neither early nor late.
	run(left - 1);
	EXPECT_EQ(shopRefresh.count, 0);
	EXPECT_TRUE(shop.goodsState[0]);
	run(1);
	EXPECT_EQ(shopRefresh.count, 1) << "the shop countdown reaches the shop manager";
	EXPECT_FALSE(shop.goodsState[0]) << "a sold slot is on offer again";
	// One more full shop period, which must bring exactly one more refresh.
	run(1800);
	EXPECT_EQ(shopRefresh.count, 2);
	bus().Remove(MessageName::MSG_REFRESHSHOP, &shopRefresh, &Counter::On);

	// A new game's box is ready; opening it starts the hour on the clock.
	LeaderManager& leader = *game->leaderMgr();
	ASSERT_TRUE(leader.isBoxReady);
	std::vector<std::array<int32_t, 2>> reward;
	ASSERT_TRUE(leader.OpenBox(reward));
	EXPECT_FALSE(leader.isBoxReady);
	// The clock holds the full time straight after opening, so one second less must still leave
	// the box closed.
	EXPECT_EQ(clock->BoxTime(), LeaderManager::kBoxSeconds);
	run(LeaderManager::kBoxSeconds - 1);
	EXPECT_FALSE(leader.isBoxReady);
	EXPECT_EQ(clock->BoxTime(), 1);
	run(1);
	EXPECT_TRUE(leader.isBoxReady) << "the gift box countdown reaches the leader";
}

TEST_F(GameTest, PurchasesSaveAndFurnitureRaisesAWorkingStreamersPayout)
{
	// The start's own save (after the offline step) is written before counting.
	ASSERT_TRUE(save->WaitForWriter(5.0));
	// The frames between the two waits give a save that was requested but not yet handed over time
	// to reach the writer; the second wait then covers it. Counting sooner could credit the
	// start's save to the purchase.
	run(0.5);
	ASSERT_TRUE(save->WaitForWriter(5.0));
	const int64_t writes = save->WritesDone();
	ItemManager& items = *game->itemMgr();
	ShopManager& shop = *game->shopMgr();
	// Far above any price, since a purchase needs more views than it costs.
	items.currencyDic.find(ItemManager::kViews)->get()->nums = 1'000'000'000;
	const ItemInfo* row = shop.SlotRow(0);
	ASSERT_NE(row, nullptr);
	BuyGoodsReason reason = BuyGoodsReason::Done;
	ASSERT_TRUE(shop.BuyGoods(*row, 0, reason)) << static_cast<int32_t>(reason);
	ASSERT_TRUE(save->WaitForWriter(5.0));
	run(0.5);
	ASSERT_TRUE(save->WaitForWriter(5.0));
	// Compared with greater-than, because other saves may be written in the same time.
	EXPECT_GT(save->WritesDone(), writes) << "a purchase asks the save centre for a save";

	bus().Send(MessageName::MSG_ADDHERO, MessageData(1001));
	std::shared_ptr<Hero> hero = game->heroMgr()->GetHeroRecord(1001);
	ASSERT_TRUE(hero);
	ASSERT_TRUE(hero->skill) << "a new streamer gets its skill from the skill manager";
	EXPECT_EQ(hero->skill->heroId, 1001);
	// Fixes the level so that the payout has a known base of 40, checked before any furniture is
	// placed.
	hero->heroAttribute->SetLevel(21);
	ASSERT_TRUE(map->AddHero(hero, Cell{0, 0, 0}));
	ASSERT_EQ(hero->GetFinalReward(), (std::array<int32_t, 2>{1, 40}));
	// The lamp has to be in the bag before the lookup, whose result is dereferenced at once.
	Add(kLamp, 1);
	std::shared_ptr<Item> lamp = *items.itemGotDic.find(kLamp);
	ASSERT_TRUE(map->AddItem(lamp, Cell{2, 4, 0}));
	ASSERT_TRUE(game->itemBuffMgr()->placedFurniture) << "the bonuses are summed from the office";
	EXPECT_EQ(game->itemBuffMgr()->Placed().size(), 1u);
	// One lamp lifts the payout from 40 to 41, without the streamer being placed again.
	EXPECT_EQ(hero->GetFinalReward(), (std::array<int32_t, 2>{1, 41}));
	ASSERT_TRUE(map->Recycle(Cell{2, 4, 0}));
	EXPECT_EQ(hero->GetFinalReward(), (std::array<int32_t, 2>{1, 40})) << "taken back, the bonus goes";
}

TEST_F(GameTest, ARefusedTaskCoolsDownOnTheClockAndTheSavePassesTheCheck)
{
	TaskManager& tasks = *game->taskMgr();
	// Chooses the slot that GetCurTask and DenyTask then work on.
	tasks.SelectTask(0);
	// Holding the refused task keeps its address in use, so the new task cannot land there and the
	// pointer comparison below is reliable.
	std::shared_ptr<Task> refused = tasks.GetCurTask();
	ASSERT_TRUE(refused);
	ASSERT_TRUE(tasks.DenyTask());
	EXPECT_EQ(tasks.TaskTime(0), Task::kCoolDownSeconds);
	run(10);
	EXPECT_EQ(tasks.TaskTime(0), Task::kCoolDownSeconds - 10) << "the clock counts the slot down";
	// With the 10 seconds above, this makes exactly one full cool-down.
	run(Task::kCoolDownSeconds - 10);
	ASSERT_TRUE(tasks.curTasks[0]);
	EXPECT_NE(tasks.curTasks[0], refused) << "the slot gets a new task when the cool-down is over";

	// Asks for a save directly, so that the file checked below includes the state after the
	// cool-down.
	save->SystemSave();
	ASSERT_TRUE(save->WaitForWriter(5.0));
	run(0.5);
	ASSERT_TRUE(save->WaitForWriter(5.0));
	EXPECT_EQ(save->WritesFailed(), 0);
	const fs::path written = save->File().path();
	ASSERT_TRUE(fs::exists(written)) << written;
	// The paths are quoted in case they contain spaces, and the tool's errors are merged into its
	// normal output.
	const std::string command = std::string("\"") + AGENCY_SAVE_TOOL + "\" check \"" + written.string() + "\" --tables \"" +
		(kShippedContent / "tables").string() + "\" 2>&1";
	// The tool has to exit with 0; on failure the whole command is printed so it can be run by
	// hand.
	EXPECT_EQ(std::system(command.c_str()), 0) << command;
}
