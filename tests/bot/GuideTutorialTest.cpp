// A new game walked from the title through the first-run tutorial by a finger on the screen,
// headless on the manual clock: every step ends through the windows' own handlers, the finish
// saves and starts the autosave. Then what the next start does with that save, with a save
// left in the middle of the tutorial, and with an old save that never stored the flag.

#include "bot/GuideFollower.h"
#include "game/GameManager.h"
#include "core/StartupError.h"
#include "data/DataInit.h"
#include "game/GameBoot.h"
#include "goals/GuideManager.h"
#include "hero/Hero.h"
#include "hero/HeroManager.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "office/MapManager.h"
#include "save/SaveCenter.h"
#include "time/TimeClock.h"
#include "ui/framework/ILanguageSwitch.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIStage.h"
#include "ui/windows/GuideWin.h"

#include "assets/GameConfigs.h"
#include "platform/Engine.h"

#include "toolkit/Root.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(AGENCY_SOURCE_DIR) / "content";

class GuideTutorialTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		folder = fs::temp_directory_path() / ("agency-guide-" + std::to_string(::getpid()) + "-" +
			::testing::UnitTest::GetInstance()->current_test_info()->name());
		fs::remove_all(folder);
		fs::create_directories(folder / "data");
		GameConfigs::SetContentDirectory(kContent.string());
		DataInit::tablesFolder = kContent / "tables";
	}
	void TearDown() override
	{
		Stop();
		fs::remove_all(folder);
	}
	// A start in the test's data folder, up to the office standing and the offline step done.
	void Boot(bool tutorial = true)
	{
		Stop();
		GameBoot::Reset();
		engine = std::make_unique<platform::Engine>();
		engine->random().seed(5);
		BootSettings boot;
		boot.init.isGuide = tutorial;
		boot.dataFolder = folder / "data";
		boot.contentRoot = kContent;
		GameBoot::Start(*engine, boot);
		for (int i = 0; i < 3000 && !(Map() && Map()->IsRebuilt() && TimeClock::Existing() && TimeClock::Existing()->OfflineDone()); ++i) {
			engine->step(0.02);
			if (i > 50)
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		ASSERT_FALSE(StartupError::Message()) << *StartupError::Message();
		ASSERT_TRUE(Guide() && Guide()->IsStarted());
	}
	// The run ends as a crash ends it: whatever reached the file is what the next start reads.
	// The saves asked for before the end are let through first (a request made during a write
	// is served a frame later), so a loaded machine's slow writer decides nothing.
	void Stop()
	{
		follower.reset();
		if (!engine)
			return;
		if (SaveCenter::Existing())
			Writes();
		engine.reset();
		GameBoot::Reset();
	}
	GuideManager* Guide() { return GameManager::Existing() ? GameManager::Existing()->guideMgr() : nullptr; }
	GuideWin* Overlay() { return Guide() ? dynamic_cast<GuideWin*>(Guide()->layer) : nullptr; }
	MapManager* Map() { return MapManager::Existing(); }
	SaveCenter* Save() { return SaveCenter::Existing(); }
	// Writes that reached the file, a request made during a write (served a frame later) included.
	int64_t Writes()
	{
		for (int i = 0; i < 3; ++i) {
			Save()->WaitForWriter(5.0);
			engine->step(0.02);
		}
		Save()->WaitForWriter(5.0);
		return Save()->WritesDone();
	}
	void Run(double seconds)
	{
		for (int i = 0; i < seconds / 0.02; ++i)
			engine->step(0.02);
	}
	// Follows the tutorial in frames of `frame` seconds until `done` or the follower is through.
	void Follow(double frame, const std::function<bool()>& done = {})
	{
		if (!follower) {
			follower = std::make_unique<GuideFollower>(*engine);
			follower->onStep = [this](int32_t step) { steps.push_back(step); };
		}
		for (int i = 0; i < 600 / frame && follower->Frame() && !(done && done()); ++i)
			engine->step(frame);
	}
	bool OverlayInTree()
	{
		toolkit::Root& root = UIStage::Instance()->root();
		for (std::size_t i = 0; i < root.numChildren(); ++i)
			if (root.childAt(i)->name() == "GuideWin")
				return true;
		return false;
	}

	fs::path folder;
	std::unique_ptr<platform::Engine> engine;
	std::vector<int32_t> steps;
	std::unique_ptr<GuideFollower> follower;
};

std::vector<int32_t> EveryStep()
{
	std::vector<int32_t> every;
	for (int32_t id = GuideManager::kFirstStep; id <= GuideManager::kLastStep; ++id)
		every.push_back(id);
	return every;
}

TEST_F(GuideTutorialTest, ANewGameWalksEveryStepToTheFinishAndTheFirstAutosave)
{
	ASSERT_NO_FATAL_FAILURE(Boot());
	ASSERT_TRUE(Overlay() && Overlay()->View());
	EXPECT_EQ(Guide()->curGuide, GuideManager::kFirstStep);
	// The bot's long frames: a tap must still land where the last frame drew its target.
	Follow(0.25, [this] { return Guide()->guideFinished; });
	ASSERT_TRUE(Guide()->guideFinished) << "stopped at step " << Guide()->curGuide;
	const int64_t atFinish = Writes();
	EXPECT_GE(atFinish, 1) << "the finish saves ";
	Follow(0.02);
	EXPECT_EQ(steps, EveryStep());
	EXPECT_FALSE(Overlay()->Shown()) << "the last talk was tapped away";

	// What the tutorial walked the player through.
	HeroManager* heroes = GameManager::Existing()->heroMgr();
	ASSERT_EQ(heroes->heroList.size(), 1u);
	EXPECT_EQ(heroes->heroList.front()->id, 1004) << "the free first recruit";
	EXPECT_GT(GameManager::Existing()->levelMgr()->GetFinishedCount(1), 0) << "level 101 passed";
	EXPECT_TRUE(Map()->GetHeroCell(1004).has_value()) << "Yuzu works at a desk in the office";

	// The autosave runs from the finish on, every 30 s of game time.
	Run(25);
	EXPECT_EQ(Writes(), atFinish) << "no save of its own before 30 s";
	Run(6);
	EXPECT_EQ(Writes(), atFinish + 1) << "the first autosave";
	Run(30);
	EXPECT_EQ(Writes(), atFinish + 2);

	// The next start reads the flag: no overlay is ever made, and the autosave runs at once.
	ASSERT_NO_FATAL_FAILURE(Boot());
	EXPECT_TRUE(Guide()->guideFinished);
	EXPECT_EQ(Overlay()->View(), nullptr);
	EXPECT_FALSE(OverlayInTree());
	const int64_t before = Writes();
	Run(31);
	EXPECT_GE(Writes(), before + 1) << "an autosave within the first 30 s after the office stood";
}

TEST_F(GuideTutorialTest, ARestartInTheMiddleBeginsAgainAt101AndPassesTheRecruitItCannotRepeat)
{
	ASSERT_NO_FATAL_FAILURE(Boot());
	Follow(0.02, [this] { return Guide()->curGuide >= 110; });
	ASSERT_EQ(Guide()->curGuide, 110);
	ASSERT_FALSE(Guide()->guideFinished);
	Stop();

	ASSERT_NO_FATAL_FAILURE(Boot());
	EXPECT_EQ(Guide()->curGuide, GuideManager::kFirstStep) << "only the flag is stored";
	EXPECT_TRUE(Guide()->TalkShown());
	HeroManager* heroes = GameManager::Existing()->heroMgr();
	EXPECT_EQ(heroes->heroList.size(), 1u) << "the recruit of the first run was saved";
	// The free first draw is gone; the recruit step must not wait for one.
	Follow(0.02, [this] { return Guide()->curGuide >= 104; });
	EXPECT_EQ(Guide()->curGuide, 104) << "back in the office after the shop";
	EXPECT_EQ(heroes->heroList.size(), 1u) << "nothing was drawn a second time";
	EXPECT_FALSE(Guide()->guideFinished);
}

TEST_F(GuideTutorialTest, AnOldSaveWithAStreamerAPassedLevelAndAPlacedTileCountsAsFinished)
{
	// An earlier build's player: far into the game, the flag never stored.
	ASSERT_NO_FATAL_FAILURE(Boot(false));
	GameManager* game = GameManager::Existing();
	game->heroMgr()->GotHero(1004);
	std::shared_ptr<Hero> hero = game->heroMgr()->GetHeroRecord(1004);
	ASSERT_TRUE(hero);
	game->levelMgr()->levelList.find(1)->front()->state = LevelState::Finished;
	ASSERT_TRUE(Map()->AddHero(hero));
	Guide()->guideFinished = false;
	Save()->SaveGame();
	Stop();

	ASSERT_NO_FATAL_FAILURE(Boot());
	EXPECT_TRUE(Guide()->guideFinished);
	EXPECT_FALSE(OverlayInTree()) << "no veteran is walked through the tutorial";
}

TEST_F(GuideTutorialTest, TheTalkFollowsALanguageChangeMidway)
{
	ASSERT_NO_FATAL_FAILURE(Boot());
	ASSERT_TRUE(Guide()->TalkShown());
	EXPECT_EQ(Overlay()->Talk().rfind("主人你好", 0), 0u) << Overlay()->Talk();
	ASSERT_NE(UIManager::languageSwitch, nullptr);
	ASSERT_TRUE(UIManager::languageSwitch->SwitchLanguage("en"));
	Guide()->NextTalk();
	EXPECT_EQ(Overlay()->Talk().rfind("The agency has just opened", 0), 0u) << Overlay()->Talk();
}

} // namespace
