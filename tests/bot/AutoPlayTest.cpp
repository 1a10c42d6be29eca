// The bot playing the whole game headless on the shipped tables: it recruits early, fills the
// live room, wins a level, is paid for its time away, writes its CSV, and replays a seed.

#include "bot/AutoPlay.h"
#include "bot/PlayFigures.h"

#include "assets/GameConfigs.h"

#include "battle/BattleManager.h"
#include "battle/HeroLiveManager.h"
#include "battle/BattleType.h"
#include "core/StartupError.h"
#include "data/DataInit.h"
#include "economy/Reports.h"
#include "economy/ItemManager.h"
#include "game/GameBoot.h"
#include "game/GameManager.h"
#include "develop/LeaderManager.h"
#include "time/TimeClock.h"
#include "toolkit/Component.h"
#include "toolkit/Controller.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/UIBase.h"
#include "save/SaveCenter.h"
#include "ui/framework/UIManager.h"

#include "support/LogCapture.h"

#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kShippedContent = fs::path(AGENCY_SOURCE_DIR) / "content";

// A newline at the end of the text adds no empty last line, so the line count equals the header
// plus the rows.
std::vector<std::string> Lines(const std::string& text)
{
	std::vector<std::string> lines;
	std::istringstream in(text);
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	return lines;
}

// An empty field at the very end of a line is dropped, so a row missing its last figure shows up
// as a wrong field count. Quoted commas are not handled.
std::vector<std::string> Fields(const std::string& line)
{
	std::vector<std::string> fields;
	std::istringstream in(line);
	for (std::string field; std::getline(in, field, ',');)
		fields.push_back(field);
	return fields;
}

// One game booted on a fresh folder with the bot connected, played for a while.
class BotGame {
public:
	BotGame(uint64_t seed, const BotSettings& settings, bool debug = false)
	{
		GameBoot::Reset();
		ResetLinks();
		folder = fs::temp_directory_path() / ("agency-bot-" + std::to_string(::getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder);
		DataInit::tablesFolder = kShippedContent / "tables";
		engine = std::make_unique<platform::Engine>();
		engine->random().seed(seed);
		play = std::make_unique<AutoPlay>(*engine, settings);
		play->Connect();
		BootSettings boot;
		boot.dataFolder = folder;
		boot.contentRoot = kShippedContent;
		boot.init.isDebug = debug;
		GameBoot::Start(*engine, boot);
	}
	~BotGame()
	{
		if (SaveCenter* save = SaveCenter::Existing())
			save->WaitForWriter(5.0);
		play.reset();
		engine.reset();
		ResetLinks();
		GameBoot::Reset();
		fs::remove_all(folder);
	}
	AutoPlay::Result Run(double seconds)
	{
		AutoPlay::Result result = play->Run(seconds, &csv, [] { return StartupError::Message().has_value(); });
		EXPECT_TRUE(result.ok) << result.error;
		return result;
	}
	// The CSV figure `column` of game minute `minute`.
	std::string Figure(int minute, std::string_view column) const
	{
		const std::vector<std::string> lines = Lines(csv.str());
		const std::vector<std::string> header = Fields(lines.at(0));
		const auto at = std::find(header.begin(), header.end(), column);
		EXPECT_NE(at, header.end()) << column;
		return Fields(lines.at(static_cast<std::size_t>(minute) + 1)).at(static_cast<std::size_t>(at - header.begin()));
	}

	fs::path folder;
	std::unique_ptr<platform::Engine> engine;
	std::unique_ptr<AutoPlay> play;
	std::ostringstream csv;
};

} // namespace

TEST(AutoPlayTest, RecruitsFillsTheRoomAndWinsALevel)
{
	BotGame game(11, BotSettings{});
	const AutoPlay::Result result = game.Run(20 * 60);
	EXPECT_GE(std::stoi(game.Figure(2, "streamers")), 1) << "the free draw is taken in the first minutes";
	BattleManager* battle = BattleManager::Existing();
	ASSERT_TRUE(battle);
	EXPECT_EQ(battle->heroList.size(), static_cast<std::size_t>(battle->BattleHeroCount()))
		<< "every open slot of the live room holds a streamer";
	EXPECT_GE(std::stoi(game.Figure(20, "team")), 2);
	EXPECT_GE(result.counters.fightsWon, 1);
	EXPECT_GE(std::stoi(game.Figure(20, "levels_finished")), 1) << "a level was fought and won";
	// Over 20 minutes these two bounds allow more than 1200 and at most 3600 taps.
	EXPECT_LE(result.counters.taps, 3 * 60 * 20) << "three taps a second at most";
	EXPECT_GT(result.counters.taps, 60 * 20) << "a danmaku is on screen most of the time";
}

TEST(AutoPlayTest, TheCsvHasTheHeaderAndARowEveryGameMinute)
{
	BotGame game(3, BotSettings{});
	game.Run(5 * 60);
	const std::vector<std::string> lines = Lines(game.csv.str());
	ASSERT_EQ(lines.size(), 1u + 6u) << "minutes 0 to 5";
	EXPECT_EQ(lines[0],
		"minute,views,diamonds,skill_points,subscribers,exp,streamers,avg_level,max_level,max_rank,team,leader_level,"
		"chapter,levels_finished,office_cells,furniture,codex_sets,achievements,tasks_done,talents");
	for (std::size_t i = 1; i < lines.size(); ++i) {
		SCOPED_TRACE(lines[i]);
		const std::vector<std::string> fields = Fields(lines[i]);
		ASSERT_EQ(fields.size(), 20u);
		EXPECT_EQ(fields[0], std::to_string(i - 1));
		// The empty check has to come first, since the next test reads the first character.
		for (const std::string& field : fields)
			EXPECT_FALSE(field.empty() || field[0] == '-') << "no empty or negative figure";
	}
	EXPECT_EQ(game.Figure(0, "office_cells"), "45") << "a new office is 5 by 9";
	EXPECT_EQ(game.Figure(0, "chapter"), "1");
}

TEST(AutoPlayTest, TimeAwayIsPaidThroughTheOfflineStep)
{
	LogCapture log;
	BotSettings settings;
	settings.playedSecondsPerDay = 3 * 60;
	settings.awaySecondsPerDay = 2 * 3600;
	BotGame game(5, settings, true);
	const AutoPlay::Result result = game.Run(4 * 60);
	EXPECT_EQ(result.absences, 1);
	// The return is settled a frame after the player is back, so a second may be added. The
	// first start of a new game is owed nothing.
	EXPECT_TRUE(log.has("Time::Off-Line Time:0"));
	auto absence = [&](std::string_view prefix) -> int64_t {
		for (const std::string& line : log.lines)
			if (line.rfind(prefix, 0) == 0 && line != std::string(prefix) + "0")
				return std::stoll(line.substr(prefix.size()));
		return -1;
	};
	const int64_t settled = absence("Time::Off-Line Time:");
	EXPECT_GE(settled, 7200) << "the return settles the two hours away";
	EXPECT_LE(settled, 7201);
	ASSERT_GT(settled, 0);
	EXPECT_EQ(absence("Live::offline "), settled) << "the office streamers are paid for it";
}

TEST(AutoPlayTest, TheSameSeedPlaysTheSameGame)
{
	std::string first;
	{
		// The block ends the first game before the second boots, since both use the same static
		// state and folder. The CSV is copied out before the game is destroyed.
		BotGame game(42, BotSettings{});
		game.Run(8 * 60);
		first = game.csv.str();
	}
	BotGame game(42, BotSettings{});
	game.Run(8 * 60);
	// The whole text is compared, so a difference in any figure of any minute fails the test.
	EXPECT_EQ(game.csv.str(), first);
}

// In a window the bot goes to the battle panel and plays what is drawn: touches on the danmaku
// labels (the room takes every hit from the window's own tap handler), the level dialogue, the
// reward and failure panels; a fight ends back in the live room, never paused.
TEST(AutoPlayTest, ThroughTheWindowItTapsTheDrawnLabelsAndPanels)
{
	// Set before the game is built, so the content folder is already known when the boot begins.
	GameConfigs::SetContentDirectory(kShippedContent.string());
	BotSettings settings;
	settings.throughWindow = true;
	settings.frameSeconds = 1.0 / 60.0;
	BotGame game(9, settings);
	const AutoPlay::Result result = game.Run(15 * 60);
	UIManager* ui = UIManager::Instance();
	ASSERT_TRUE(ui->IsShowing("BattleWin")) << "the bot went to the battle panel";
	BattleManager* battle = BattleManager::Existing();
	ASSERT_NE(battle, nullptr);
	EXPECT_GT(result.counters.taps, 15 * 60) << "a tap a second at least, a finger's pace";
	EXPECT_LE(result.counters.taps, 3 * 15 * 60);
	// The tap counter alone does not show that touches hit anything; the kills do.
	EXPECT_GT(battle->killed, 100) << "the touches landed on the danmaku";
	EXPECT_GE(result.counters.fightsWon, 1) << "a level's dialogue and reward panel were tapped through";
	EXPECT_GE(std::stoi(game.Figure(15, "levels_finished")), 1);
	// The run may end in the middle of a fight, so the time scale is checked only when the bot is
	// back in the live room.
	if (battle->curState == BattleType::Normal) {
		EXPECT_FLOAT_EQ(game.engine->timeScale(), 1.0f) << "no panel left the room paused";
	}
}

namespace {

// What the player sees that a restart must keep: the team's attack with every buff and skill,
// the income rates, the main screen's red dots, the timers and the balances.
struct Seen {
	int32_t attack = 0;
	std::vector<int32_t> income;
	std::vector<int32_t> dots;
	std::vector<int32_t> timers;
	std::vector<int64_t> balances;
	int32_t leaderLevel = 0;
};

Seen Look()
{
	Seen seen;
	BattleManager* battle = BattleManager::Existing();
	battle->RefreshAttributeTotal();
	seen.attack = battle->totalAttack;
	for (int32_t type = 1; type <= 4; ++type)
		seen.income.push_back(HeroLiveManager::Existing()->GetSingleRewardTotal(type));
	toolkit::Component* bar = UIManager::Instance()->GetWindow("MainWin")->contentPane()->find("Lable_system");
	for (const char* button : {"Btn_battle", "Btn_shop", "Btn_training", "Btn_bag", "Btn_achivement"})
		seen.dots.push_back(bar->find(button)->controller("redPoint")->selectedIndex());
	TimeClock* clock = TimeClock::Existing();
	seen.timers = {clock->LeftTime(), clock->DanmakuTime(), clock->BoxTime(), clock->AdTime, clock->RewardAdTime()};
	for (int32_t id = 1; id <= 5; ++id)
		seen.balances.push_back(GameManager::Existing()->itemMgr()->Count(id));
	seen.leaderLevel = GameManager::Existing()->leaderMgr()->Level();
	return seen;
}

// The figures as the live room shows them, entered through its window from the main screen
// (the bot's own play enters the room without the window; that is undone first).
Seen InTheLiveRoom(platform::Engine& engine)
{
	PanelManager::Instance()->GoToPanel("MainPanel");
	for (int i = 0; i < 10; ++i)
		engine.step(0.02);
	BattleManager::Existing()->QuitBattle();
	PanelManager::Instance()->GoToPanel("BattlePanel");
	for (int i = 0; i < 10; ++i)
		engine.step(0.02);
	return Look();
}

} // namespace

// A save, quit and load at many moments of a bot's game: each start shows what the last run
// showed when it quit (the timers less the seconds the start itself took).
TEST(AutoPlayTest, ASaveQuitAndLoadChangesNothingThePlayerSees)
{
	GameBoot::Reset();
	const fs::path folder = fs::temp_directory_path() / ("agency-restart-bot-" + std::to_string(::getpid()));
	fs::remove_all(folder);
	fs::create_directories(folder);
	DataInit::tablesFolder = kShippedContent / "tables";
	BotSettings settings;
	std::optional<Seen> before;
	int compared = 0;
	for (int run = 0; run < 8; ++run) {
		SCOPED_TRACE("restart " + std::to_string(run));
		auto engine = std::make_unique<platform::Engine>();
		engine->random().seed(11 + run);
		auto play = std::make_unique<AutoPlay>(*engine, settings);
		play->Connect();
		BootSettings boot;
		boot.dataFolder = folder;
		boot.contentRoot = kShippedContent;
		GameBoot::Start(*engine, boot);
		for (int i = 0; i < 400 && !(TimeClock::Existing() && TimeClock::Existing()->OfflineDone()); ++i) {
			engine->step(0.02);
			std::this_thread::sleep_for(std::chrono::microseconds(200));
		}
		ASSERT_TRUE(TimeClock::Existing()->OfflineDone());
		ASSERT_FALSE(StartupError::Message());
		if (before) {
			const Seen after = InTheLiveRoom(*engine);
			const int32_t took = static_cast<int32_t>(engine->time());
			EXPECT_EQ(after.attack, before->attack);
			EXPECT_EQ(after.income, before->income);
			EXPECT_EQ(after.dots, before->dots);
			EXPECT_EQ(after.balances, before->balances);
			EXPECT_EQ(after.leaderLevel, before->leaderLevel);
			for (std::size_t t = 0; t < after.timers.size(); ++t) {
				if (before->timers[t] > took + 1) {
					EXPECT_NEAR(after.timers[t], before->timers[t] - took, 1) << "timer " << t;
				}
			}
			++compared;
		}
		const AutoPlay::Result result = play->Run(90 + 60 * run, nullptr, [] { return StartupError::Message().has_value(); });
		ASSERT_TRUE(result.ok) << result.error;
		before = InTheLiveRoom(*engine);
		engine->quit();
		SaveCenter::Existing()->WaitForWriter(5.0);
		play.reset();
		engine.reset();
		GameBoot::Reset();
	}
	EXPECT_EQ(compared, 7);
	EXPECT_GT(before->attack, 0) << "the bot got a team together";
	fs::remove_all(folder);
}
