// The start: the exact order of singleton creation and lifecycle passes, the
// flags, the main panel, the null-entry and start-up error rules, the start
// settings and the title screen.

#include "support/LogCapture.h"

#include "core/GameInit.h"
#include "core/StartupError.h"
#include "core/StartupTrace.h"
#include "game/GameBoot.h"
#include "game/GameEnter.h"
#include "game/GameManager.h"
#include "game/PreLoadUI.h"

#include "battle/BattleManager.h"
#include "data/DataInit.h"
#include "data/LanguageManager.h"
#include "save/SaveCenter.h"
#include "ui/framework/PanelManager.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

const fs::path kShippedContent = fs::path(AGENCY_SOURCE_DIR) / "content";

// The order of the "new" notes. It differs from the pass order below in two places: DataInit is
// created last although it comes first in the passes, and SkillManager is made before BuffManager
// but follows it there.
const std::vector<std::string> kCreationOrder = {"MessageManager", "RaffleManager", "TalentManager", "ItemManager",
	"HeroManager", "ShopManager", "LanguageManager", "SkillManager", "BuffManager", "ItemBuffManager",
	"AchivementManager", "PointManager", "LevelManager", "LeaderManager", "TaskManager", "ArchiveManager",
	"GuideManager", "DataInit"};
// The order of GameManager's gameSystems, which Init, InitLater, InitNex and OnStart all walk.
// Tests below use slot numbers, counted from DataInit as slot 0, so moving a name changes what
// slot 2 (RaffleManager) and slot 8 (BuffManager) mean.
const std::vector<std::string> kListOrder = {"DataInit", "MessageManager", "RaffleManager", "TalentManager",
	"ItemManager", "HeroManager", "ShopManager", "LanguageManager", "BuffManager", "SkillManager", "ItemBuffManager",
	"AchivementManager", "PointManager", "LevelManager", "LeaderManager", "TaskManager", "ArchiveManager",
	"GuideManager"};

// Gives each test an empty data folder and a record of the start-up notes. The trace sink and the
// table folder are static state shared by the whole process, so SetUp sets them anew and
// GameBoot::Reset runs on both sides of a test.
class BootTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		GameBoot::Reset();
		folder = fs::temp_directory_path() / ("agency-boot-" + std::to_string(::getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder);
		StartupTrace::SetSink([this](std::string_view note) { trace.emplace_back(note); });
		// The start loads the shipped design tables.
		DataInit::tablesFolder = kShippedContent / "tables";
	}
	void TearDown() override
	{
		// A save may still be writing into the test's folder on its thread.
		if (SaveCenter* save = SaveCenter::Existing())
			save->WaitForWriter(5.0);
		// The sink holds this fixture's address, so it has to come off before the fixture goes.
		// The folder is removed last, after the writer has had its chance to finish.
		StartupTrace::SetSink({});
		GameBoot::Reset();
		fs::remove_all(folder);
	}
	BootSettings settings(GameInitSettings init = {})
	{
		BootSettings boot;
		boot.init = init;
		boot.dataFolder = folder;
		boot.contentRoot = kShippedContent;
		return boot;
	}

	fs::path folder;
	std::vector<std::string> trace;
};

} // namespace

TEST_F(BootTest, StartUpRunsEveryStepInTheFixedOrder)
{
	platform::Engine engine;
	GameBoot::Start(engine, settings());
	EXPECT_TRUE(trace.empty()) << "nothing starts before the first frame";
	engine.step(0.02);

	std::vector<std::string> expected;
	for (const std::string& name : PreLoadUI::ManagerNames())
		expected.push_back("create " + name);
	// The game manager's creation makes the managers and runs the passes; the
	// save centre, made earlier, is only asked to load.
	for (const std::string& name : kCreationOrder)
		expected.push_back("new " + name);
	// Each pass finishes the whole list before the next begins, so a manager's InitLater can count
	// on the Init of all the others having run.
	for (const char* pass : {"Init", "InitLater"}) {
		for (const std::string& name : kListOrder)
			expected.push_back(std::string(pass) + " " + name);
		// The office grid comes into being with the tables.
		if (std::string_view(pass) == "Init")
			expected.push_back("create Grid");
	}
	expected.push_back("SaveCenter.LoadGame");
	for (const std::string& name : kListOrder)
		expected.push_back("InitNex " + name);
	expected.push_back("TimeClock.RecordTime");
	// The live room sets itself up on its first frame, which comes before the game manager's.
	for (const char* name : {"HeroLiveManager", "PoolManager", "DanmakuManager"})
		expected.push_back(std::string("create ") + name);
	// OnStart belongs to the game manager's first frame and not to its creation, which is why the
	// live room's notes fall between InitNex and OnStart.
	for (const std::string& name : kListOrder)
		expected.push_back("OnStart " + name);
	expected.push_back("GameManager.isInitOk");
	// The lists are compared whole, so a missing, extra or swapped note fails the test.
	EXPECT_EQ(trace, expected);

	// The UI bundles open one frame after the resource manager is made; the
	// main panel follows on the frame after that.
	engine.step(0.02);
	engine.step(0.02);
	expected.push_back("PanelManager.GoToPanel MainPanel");
	EXPECT_EQ(trace, expected);

	GameManager* manager = GameManager::Instance();
	EXPECT_TRUE(manager->isInitLater && manager->isInitNext && manager->isInitOk);
	EXPECT_EQ(manager->gameSystems.size(), 18u);
	EXPECT_EQ(manager->NameOf(manager->gameSystems[8]), "BuffManager");
	EXPECT_EQ(engine.find("PreLoadPrefab"), nullptr) << "the preload removes itself";
	EXPECT_EQ(PanelManager::Instance()->CurrentPanel(), "MainPanel");
	EXPECT_TRUE(engine.find("GameManager")->persistent());
}

// Instance() runs the creation and the passes up to InitNex at once, while OnStart waits for the
// first frame. The test uses that gap to empty slot 2 and then checks that the OnStart pass logs
// the slot by its index and goes on to the next manager.
TEST_F(BootTest, NullEntryIsLoggedAsSystemTypeAndSkipped)
{
	LogCapture log;
	platform::Engine engine;
	GameManager* manager = GameManager::Instance();
	ASSERT_TRUE(manager->isInitNext);
	manager->gameSystems[2] = nullptr;
	trace.clear();
	engine.step(0.02);
	EXPECT_TRUE(log.has("GameManager::SystemType2"));
	EXPECT_TRUE(manager->isInitOk);
	EXPECT_EQ(std::count(trace.begin(), trace.end(), "OnStart RaffleManager"), 0);
	EXPECT_EQ(std::count(trace.begin(), trace.end(), "OnStart TalentManager"), 1);
}

// A sink that throws plays the part of a bad table. The error leaves the Init pass at its first
// entry, so MessageManager, next in the list, is not initialised, and the message is recorded word
// for word.
TEST_F(BootTest, TableErrorStopsTheStartAndIsRecordedForTheBoot)
{
	StartupTrace::SetSink([this](std::string_view note) {
		trace.emplace_back(note);
		if (note == "Init DataInit")
			throw std::runtime_error("ItemConfig.json row 7 field price: \"12abc\" is not a number");
	});
	platform::Engine engine;
	GameBoot::Start(engine, settings());
	// Three frames take a good start as far as the main panel, so an empty panel name afterwards
	// shows that this one halted.
	for (int i = 0; i < 3; ++i)
		engine.step(0.02);
	ASSERT_TRUE(StartupError::Message());
	EXPECT_EQ(*StartupError::Message(), "ItemConfig.json row 7 field price: \"12abc\" is not a number");
	GameManager* manager = GameManager::Existing();
	ASSERT_NE(manager, nullptr);
	EXPECT_FALSE(manager->isInitLater);
	EXPECT_FALSE(manager->isInitOk);
	EXPECT_EQ(std::count(trace.begin(), trace.end(), "Init MessageManager"), 0);
	EXPECT_EQ(PanelManager::Instance()->CurrentPanel(), "");
}

// Hands the name list straight to ManagerInit, with the unknown name between two known ones. The
// recorded message must contain that name; the rest of its wording is left open.
TEST_F(BootTest, UnknownManagerNameIsAStartUpError)
{
	platform::Engine engine;
	auto* preload = engine.create("PreLoadPrefab")->add<PreLoadUI>();
	ASSERT_FALSE(StartupError::Message());
	preload->ManagerInit({"TimeClock", "ScoreManager", "GameManager"});
	ASSERT_TRUE(StartupError::Message());
	EXPECT_NE(StartupError::Message()->find("ScoreManager"), std::string::npos);
}

TEST_F(BootTest, SingletonsAreLazyAndComplainUnderAParent)
{
	LogCapture log;
	platform::Engine engine;
	BattleManager* first = BattleManager::Instance();
	EXPECT_EQ(BattleManager::Instance(), first);
	EXPECT_EQ(first->object()->name(), "BattleManager");
	EXPECT_TRUE(first->object()->persistent());

	platform::SceneObject* parent = engine.create("Canvas");
	engine.create("BattleManager", parent)->add<BattleManager>();
	// The two managers word this complaint differently, down to the space after the comma, and
	// each text is matched as it is spelled.
	EXPECT_TRUE(log.has("Singleton::BattleManager is a singleton, forbid put int in one gameObject"));
	engine.create("GameManager", parent)->add<GameManager>();
	EXPECT_TRUE(log.has("Singleton::GameManager is a singleton,forbid put it in one gameObject"));
}

// The fit depends on height divided by width. For 500x1000 that is 2.0, so t = 2.0 - 1.775 =
// 0.225; the limit drops by 0.75375 to 1.74625, and the camera's z drops by twice that, 1.5075. A
// zero width or a negative height counts as t = 0.
TEST_F(BootTest, CameraFit)
{
	struct Case {
		float width;
		float height;
		float limit;
		float zShift;
	};
	const Case cases[] = {
		{640, 1136, 2.5f, 0.0f},        // ratio 1.775: t = 0
		{500, 1000, 1.74625f, -1.5075f}, // ratio 2.0: t = 0.225
		{0, 1136, 2.5f, 0.0f},          // no size: t = 0, no division by zero
		{640, -1, 2.5f, 0.0f},
	};
	for (const Case& c : cases) {
		platform::Engine engine;
		engine.setScreenSize(c.width, c.height);
		// The old z is read before GameInit exists, because adding the component applies the fit
		// at once, without a frame.
		float z = engine.mainCamera().z;
		engine.create("GameInit")->add<GameInit>();
		EXPECT_NEAR(GameInit::cameraLimit, c.limit, 1e-5f) << c.width << "x" << c.height;
		EXPECT_NEAR(engine.mainCamera().y, c.limit, 1e-5f);
		EXPECT_NEAR(engine.mainCamera().z - z, c.zShift, 1e-5f);
		EXPECT_EQ(engine.mainCamera().x, 0.0f);
	}
}

// A stored language other than ch or en gives way to the default, so "fr" with the default "en"
// ends as "en". The preferences must be on disk before Start, which settles the language without a
// frame being stepped.
TEST_F(BootTest, LanguageIsTheStoredChoiceOnlyWhenItIsChOrEn)
{
	struct Case {
		const char* stored; // null: nothing stored
		const char* defaultLanguage;
		const char* expected;
	};
	const Case cases[] = {{nullptr, "ch", "ch"}, {nullptr, "en", "en"}, {"en", "ch", "en"}, {"ch", "en", "ch"},
		{"fr", "en", "en"}, {"", "ch", "ch"}};
	for (const Case& c : cases) {
		// SetUp runs once for all the cases, so each round resets the boot and deletes the
		// preferences file itself; otherwise the choice stored by one case would decide the next.
		GameBoot::Reset();
		fs::remove(folder / GameBoot::kPreferencesFile);
		if (c.stored) {
			platform::Preferences prefs;
			prefs.open(folder / GameBoot::kPreferencesFile);
			prefs.setString("language", c.stored);
			prefs.save();
		}
		platform::Engine engine;
		GameInitSettings init;
		init.defaultLanguage = c.defaultLanguage;
		GameBoot::Start(engine, settings(init));
		EXPECT_EQ(GameInit::language, c.expected) << (c.stored ? c.stored : "none");
		EXPECT_EQ(LanguageManager::StartupLanguage(), c.expected);
	}
}

TEST_F(BootTest, PKeyWipesPreferencesOnlyWithTheDebugSwitch)
{
	for (bool debug : {false, true}) {
		GameBoot::Reset();
		platform::Engine engine;
		GameInitSettings init;
		init.isDebug = debug;
		GameBoot::Start(engine, settings(init));
		engine.preferences().setInt("gotOrder", 9);
		std::vector<std::string> lines;
		platform::Log::setSink([&](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
		engine.input().pushKey('p');
		engine.step(0.02);
		// The sink writes into the local list, so it comes off before that list goes out of scope.
		platform::Log::setSink({});
		// A second reader opens the file, so the check sees what is on disk and not what the
		// engine holds in memory.
		platform::Preferences reader;
		reader.open(folder / GameBoot::kPreferencesFile);
		EXPECT_EQ(reader.hasKey("gotOrder"), !debug) << debug;
		EXPECT_EQ(std::count(lines.begin(), lines.end(), "GameEnter::已清除"), debug ? 1 : 0);
		platform::Log::setEnabled(false);
	}
}

// With frames of 0.02, the first 100 make 2.0 and the logo still shows; 51 more make 3.02, and by
// then it has faded out and its object is switched off.
TEST_F(BootTest, TitleScreenFadesItsLogoAndFiresTheStartHook)
{
	platform::Engine engine;
	GameBoot::Start(engine, settings());
	int fired = 0;
	GameEnter::onStart.push_back([&] { ++fired; });
	// The hooks add 1 and 10, so a total of 11 shows that both ran, once each.
	GameEnter::onStart.push_back([&] { fired += 10; });
	auto* title = engine.find("GameEnter")->get<GameEnter>();
	for (int i = 0; i < 100; ++i)
		engine.step(0.02);
	EXPECT_GT(title->LogoAlpha(), 0.0f);
	EXPECT_TRUE(title->logo->activeSelf());
	for (int i = 0; i < 51; ++i)
		engine.step(0.02);
	EXPECT_EQ(title->LogoAlpha(), 0.0f);
	EXPECT_FALSE(title->logo->activeSelf());
	title->OnClickStart();
	EXPECT_EQ(fired, 11);
	EXPECT_FALSE(title->start->activeSelf());
}
