// The soak's rules on a whole game booted on the shipped tables: a tidy game (a streamer in
// the team, one in the office beside a lamp) breaks none of them, and each fault planted by
// hand is caught with what and where. Counts, memory and the save round trip are judged on
// readings and bytes the test makes.

#include "bot/SoakCheck.h"

#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "core/StartupError.h"
#include "game/GameBoot.h"
#include "game/GameManager.h"

#include "battle/BattleManager.h"
#include "data/DataInit.h"
#include "economy/Reports.h"
#include "economy/Item.h"
#include "economy/ItemManager.h"
#include "hero/Hero.h"
#include "hero/HeroAttribute.h"
#include "hero/HeroManager.h"
#include "office/MapManager.h"
#include "save/SaveCenter.h"

#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int32_t kYuzu = 1004;
constexpr int32_t kPeach = 1001;
constexpr int32_t kLamp = 1104;
const Cell kYuzuCell{0, 0, 0};
const Cell kLampCell{1, 0, 0};

// Puts findings into one text, a line each. No findings give an empty string, so a test can
// compare with "" and a failure prints what was found and where.
std::string Joined(const std::vector<SoakCheck::Finding>& findings)
{
	std::string text;
	for (const SoakCheck::Finding& f : findings)
		text += f.where + ": " + f.what + "\n";
	return text;
}

// Holds a small tidy game: Peach in the first team slot, Yuzu at an office cell with a lamp on the
// next one. The planted faults rely on exactly this layout.
class SoakCheckTest : public ::testing::Test {
protected:
	// Must leave the same game however often it runs, since the fault test calls it again for each
	// case. That is why it resets the boot state and empties the folder first.
	void SetUp() override
	{
		GameBoot::Reset();
		ResetLinks();
		folder = fs::temp_directory_path() / ("agency-soak-" + std::to_string(::getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder);
		DataInit::tablesFolder = fs::path(AGENCY_SOURCE_DIR) / "content" / "tables";
		engine = std::make_unique<platform::Engine>();
		engine->random().seed(3);
		BootSettings boot;
		boot.dataFolder = folder;
		boot.contentRoot = fs::path(AGENCY_SOURCE_DIR) / "content";
		GameBoot::Start(*engine, boot);
		// At most 8 steps of 0.25 s, ended early once the game is ready; the assertions below
		// catch a start that did not get there.
		for (int i = 0; i < 8 && !(GameManager::Existing() && GameManager::Existing()->isInitOk); ++i)
			engine->step(0.25);
		ASSERT_FALSE(StartupError::Message()) << *StartupError::Message();
		game = GameManager::Existing();
		ASSERT_TRUE(game && game->isInitOk);
		// Two more seconds of game time for the office to be rebuilt, which has to be done before
		// anything is placed in it.
		for (int i = 0; i < 8; ++i)
			engine->step(0.25);
		map = MapManager::Existing();
		battle = BattleManager::Existing();
		ASSERT_TRUE(map && map->IsRebuilt() && battle);

		heroes().GotHero(kYuzu);
		heroes().GotHero(kPeach);
		ASSERT_TRUE(heroes().GetHero(kYuzu) && heroes().GetHero(kPeach));
		battle->ChangeHero(HeroSlot::slot1, heroes().GetHero(kPeach));
		ASSERT_TRUE(map->AddHero(heroes().GetHeroRecord(kYuzu), kYuzuCell));
		// Two lamps are owned and one is placed, so a use count of 2 later disagrees with the
		// office but not with the stock.
		game->MessageMgr()->Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{kLamp, 2}));
		// The lookup gives a pointer to the stored entry, null when the lamp did not arrive.
		std::shared_ptr<Item>* lamp = items().itemGotDic.find(kLamp);
		ASSERT_TRUE(lamp);
		ASSERT_TRUE(map->AddItem(*lamp, kLampCell));
	}
	void TearDown() override
	{
		// A save still being written is waited for, up to 5 s, before the engine and the folder
		// go.
		if (SaveCenter* save = SaveCenter::Existing())
			save->WaitForWriter(5.0);
		engine.reset();
		ResetLinks();
		GameBoot::Reset();
		fs::remove_all(folder);
	}
	HeroManager& heroes() { return *game->heroMgr(); }
	ItemManager& items() { return *game->itemMgr(); }

	fs::path folder;
	std::unique_ptr<platform::Engine> engine;
	GameManager* game = nullptr;
	MapManager* map = nullptr;
	BattleManager* battle = nullptr;
};

TEST_F(SoakCheckTest, ATidyGameBreaksNoRuleAndItsSaveComesBackByteForByteFromAFreshGame)
{
	SoakCheck check;
	EXPECT_EQ(Joined(check.CheckState()), "");
	// An empty list would also come from a check that looked at nothing; the count rules that out.
	EXPECT_GT(check.checked, 20);
	EXPECT_EQ(Joined(check.CheckSaveRoundTrip(*SaveCenter::Existing(), engine.get())), "");
	EXPECT_EQ(check.roundTrips, 1);
}

TEST_F(SoakCheckTest, EachPlantedFaultIsCaughtWithWhatAndWhere)
{
	struct Case {
		const char* fault;
		// The plants capture by reference, so they act on the game, map and stranger of the moment
		// they run, not on those present when the table was built.
		std::function<void()> plant;
		const char* what;
		const char* where;
	};
	// A streamer the roster does not hold; kept alive for the case that seats it.
	auto stranger = std::make_shared<Hero>(*heroes().itemDic.find(1002));
	const std::vector<Case> cases = {
		{"a negative balance", [&] { (*items().currencyDic.find(ItemManager::kDiamond))->nums = -5; },
			"below zero", "currency 2"},
		{"a streamer in two team slots", [&] { battle->slotHeroDic.set(HeroSlot::slot2, heroes().GetHero(kPeach)); },
			"two team slots", "streamer 1001"},
		{"a team streamer the roster lacks", [&] { battle->slotHeroDic.set(HeroSlot::slot3, stranger.get()); },
			"not the roster's", "streamer 1002"},
		{"a slot state out of range", [&] { battle->slotStateDic.set(HeroSlot::slot2, 7); }, "state 7", "team slot 1"},
		{"a streamer on two office cells",
			[&] {
				// A copy under a second key while the original stays: both cells now name Yuzu.
				auto copy = std::make_shared<TileInfo>(*map->TileDic.find(kYuzuCell)->get());
				map->TileDic.insert(Cell{-1, 0, 0}, copy);
			},
			"two cells", "streamer 1004"},
		{"a working streamer off the floor", [&] { map->TileDic.erase(kYuzuCell); }, "no cell", "streamer 1004"},
		{"furniture in use but not placed", [&] { ++(*items().itemOnUse.find(kLamp))->useNums; },
			"2 in use, the office holds 1", "furniture 1104"},
		{"an attack that is not a number",
			[&] { heroes().GetHero(kYuzu)->heroAttribute->SetAttack(std::numeric_limits<float>::quiet_NaN()); }, "attack",
			"streamer 1004"},
		{"one challenger in two boss slots",
			[&] {
				// The same record goes into both slots, and the finding names the second of them,
				// slot 1.
				battle->bossStateDic.set(0, stranger);
				battle->bossStateDic.set(1, stranger);
			},
			"two boss slots", "boss slot 1"},
		{"office rows past the table", [&] { map->expanTimes = 99; }, "99 rows", "the office"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.fault);
		// Each case on the tidy game: plant, judge, then undo by booting afresh.
		TearDown();
		// The framework's own SetUp and TearDown still enclose the whole test, so each extra pair
		// begins by taking down the game that is up.
		SetUp();
		// Made again from the new game's table, as the one before came from a game that is gone.
		stranger = std::make_shared<Hero>(*heroes().itemDic.find(1002));
		// Proves the fresh game has no findings, so whatever turns up next comes from the plant.
		ASSERT_EQ(Joined(SoakCheck().CheckState()), "");
		c.plant();
		const std::string found = Joined(SoakCheck().CheckState());
		// The text is searched, not compared whole, because one fault may break several rules.
		EXPECT_NE(found.find(c.what), std::string::npos) << found;
		EXPECT_NE(found.find(c.where), std::string::npos) << found;
	}
}

TEST(SoakCheckRules, CountsAndMemoryMayEbbAndFlowButNotClimb)
{
	SoakCheck check;
	// The warm-up sets the ceiling: 2 x 300 + margin objects.
	for (int minute = 0; minute < 60; ++minute)
		EXPECT_TRUE(check.CheckCounts({240 + minute, 40, 3}, minute * 60.0).empty());
	// The warm-up peaked at 240 + 59 = 299 objects. Exactly twice that plus the margin still
	// passes; one more does not.
	EXPECT_TRUE(check.CheckCounts({2 * 299 + SoakCheck::kCountMargin, 40, 3}, 7200).empty());
	// The first and third figures are over their ceilings while the second stays at 40, so two
	// findings are due, in that order.
	auto leak = check.CheckCounts({2 * 299 + SoakCheck::kCountMargin + 1, 40, 200}, 7260);
	ASSERT_EQ(leak.size(), 2u) << Joined(leak);
	EXPECT_NE(leak[0].what.find("scene objects"), std::string::npos);
	EXPECT_NE(leak[1].what.find("furniture listeners"), std::string::npos);

	// Memory: anything goes on the first day; its end sets the baseline.
	const int64_t mb = 1024 * 1024;
	EXPECT_TRUE(check.CheckMemory(500 * mb, 3600).empty());
	// The reading at 86400 s, one full day, becomes the baseline: 80 MB, not the 500 MB seen
	// earlier.
	EXPECT_TRUE(check.CheckMemory(80 * mb, 86400).empty());
	EXPECT_TRUE(check.CheckMemory(80 * mb + SoakCheck::kMemorySlackBytes, 2 * 86400).empty());
	// A single byte over baseline plus slack is enough for a finding.
	auto grown = check.CheckMemory(80 * mb + SoakCheck::kMemorySlackBytes + 1, 3 * 86400);
	ASSERT_EQ(grown.size(), 1u);
	EXPECT_NE(grown[0].what.find("resident memory"), std::string::npos);
	// The peak counts the first day too, though that day is not judged.
	EXPECT_EQ(check.peakResidentBytes, 500 * mb);
	EXPECT_TRUE(SoakCheck::ResidentBytes().value_or(0) > 0);
}

TEST(SoakCheckRules, ASaveThatDoesNotComeBackIsAFinding)
{
	SoakCheck check;
	const std::vector<uint8_t> garbage = {0, 1, 2, 3, 4, 5};
	// Unreadable bytes must end as one ordinary finding, so that a long run can report them.
	auto found = check.CheckRoundTrip(garbage);
	ASSERT_EQ(found.size(), 1u);
	EXPECT_NE(found[0].what.find("does not come back"), std::string::npos) << found[0].what;
}

} // namespace
