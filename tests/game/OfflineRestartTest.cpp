// The whole game started, quit, killed and started again on one data folder, on a simulated
// clock: the time away is paid once, from the stamp the save file carries, whatever happens to
// the preferences, to the clock, to the disk or to the start's time request; and what the
// records beside the eleven keep (Tibi's present) survives the same restarts.

#include "game/GameBoot.h"
#include "game/GameManager.h"
#include "core/StartupError.h"

#include "data/DataInit.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "develop/LeaderManager.h"
#include "hero/Hero.h"
#include "hero/HeroManager.h"
#include "economy/ItemManager.h"
#include "save/SaveCenter.h"
#include "time/TimeClock.h"

#include "platform/Engine.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kShippedContent = fs::path(AGENCY_SOURCE_DIR) / "content";
constexpr int64_t kStart = 1767225600;
constexpr const char* kAbsence = "Time::Off-Line Time:";

class OfflineRestartTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		folder = fs::temp_directory_path() / ("agency-restart-" + std::to_string(::getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder);
		DataInit::tablesFolder = kShippedContent / "tables";
		TimeClock::ConfigureSystemClock([this] { return now; });
	}
	void TearDown() override
	{
		Kill();
		TimeClock::ConfigureSystemClock({});
		TimeClock::Configure({});
		fs::remove_all(folder);
	}

	// A start up to the settled offline step (or its failure); the absences it logged.
	void Boot(const std::string& timeURL = {}, bool diskFull = false)
	{
		Kill();
		GameBoot::Reset();
		TimeClock::Configure(timeURL);
		log = std::make_unique<LogCapture>();
		engine = std::make_unique<platform::Engine>();
		engine->random().seed(7);
		BootSettings boot;
		boot.init.isDebug = true;
		boot.dataFolder = folder;
		boot.contentRoot = kShippedContent;
		GameBoot::Start(*engine, boot);
		for (int i = 0; i < 40 && !(GameManager::Existing() && GameManager::Existing()->isInitOk); ++i)
			engine->step(0.25);
		ASSERT_FALSE(StartupError::Message()) << *StartupError::Message();
		if (diskFull)
			SaveCenter::Existing()->SetWriteFault([] { return std::string("No space left on device"); });
		const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
		while (!TimeClock::Existing()->OfflineDone() && std::chrono::steady_clock::now() < giveUp) {
			engine->step(0.25);
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		ASSERT_TRUE(TimeClock::Existing()->OfflineDone());
		engine->step(0.25);
		SaveCenter::Existing()->WaitForWriter(5.0);
	}
	// The absences settled since the last Boot ("Off-Line Time:" lines).
	std::vector<int64_t> Settled() const
	{
		std::vector<int64_t> out;
		for (const std::string& line : log->lines)
			if (line.rfind(kAbsence, 0) == 0)
				out.push_back(std::stoll(line.substr(std::string(kAbsence).size())));
		return out;
	}
	// Plays on for `seconds` of real time.
	void Play(double seconds)
	{
		for (int i = 0; i < static_cast<int>(std::llround(seconds * 4)); ++i)
			engine->step(0.25);
		now += static_cast<int64_t>(seconds);
	}
	void Quit()
	{
		engine->quit();
		Kill();
	}
	// The process ends without its quit: only what is on disk stays.
	void Kill()
	{
		if (SaveCenter* save = SaveCenter::Existing())
			save->WaitForWriter(5.0);
		engine.reset();
		log.reset();
		GameBoot::Reset();
	}
	fs::path prefs() const { return folder / GameBoot::kPreferencesFile; }

	fs::path folder;
	int64_t now = kStart;
	std::unique_ptr<platform::Engine> engine;
	std::unique_ptr<LogCapture> log;
};

void Write(const fs::path& file, const std::string& text)
{
	std::ofstream out(file, std::ios::binary | std::ios::trunc);
	out << text;
}

} // namespace

TEST_F(OfflineRestartTest, ANewGameHasNoAbsenceAndEachLaterOneIsPaidOnce)
{
	Boot();
	EXPECT_EQ(Settled(), std::vector<int64_t>{0}) << "a new game owes nothing for the time since 1970";
	EXPECT_GE(TimeClock::Existing()->LeftTime(), 1790) << "the shop countdown starts full";
	EXPECT_GE(TimeClock::Existing()->DanmakuTime(), 590) << "and so does the room's attribute countdown";
	Play(60);
	Quit();

	now += 2 * 3600;
	Boot();
	EXPECT_EQ(Settled(), std::vector<int64_t>{2 * 3600});
	Quit();
	Boot();
	EXPECT_EQ(Settled(), std::vector<int64_t>{0}) << "the same absence is not paid again";
}

// Deleting or damaging the preferences, where an older build kept the stamp, pays nothing: the
// stamp is in the save. With a save written before the stamp moved there, the preference is all
// there is, and every kind of damage reads as no stamp at all.
TEST_F(OfflineRestartTest, EveryKindOfDamagedPreferencesPaysNothing)
{
	struct Case {
		const char* what;
		std::string content;
		bool fifo = false;
		bool folderInstead = false;
	};
	const std::string header = "agency-preferences 1\n";
	const Case cases[] = {
		{"no preferences file", ""},
		{"an empty file", "\n"},
		{"a wrong header", "preferences 2\ni time 1767218400\n"},
		{"the time as text", header + "s time 1767218400\n"},
		{"a number that does not parse", header + "i time 17672x8400\n"},
		{"a number out of range", header + "i time 99999999999\n"},
		{"zero", header + "i time 0\n"},
		{"negative", header + "i time -7200\n"},
		{"the key twice", header + "i time 1767218400\ni time 1767218400\n"},
		{"a cut line", header + "i ti"},
		{"binary noise", std::string("\0\xff\x01\x80", 4)},
		{"larger than any preferences", header + "i time 1767218400\n" + std::string(200000, '#')},
		{"a FIFO", "", true},
		{"a folder", "", false, true},
	};
	const std::vector<uint8_t> legacy = [] {
		std::ifstream in(fs::path(AGENCY_FIXTURES_DIR) / "save" / "fresh-game.bin", std::ios::binary);
		return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	}();
	ASSERT_FALSE(legacy.empty());
	for (const bool stampInSave : {true, false}) {
		for (const Case& c : cases) {
			SCOPED_TRACE(std::string(c.what) + (stampInSave ? ", stamp in the save" : ", a save without one"));
			Kill();
			fs::remove_all(folder);
			fs::create_directories(folder);
			now = kStart;
			if (stampInSave) {
				Boot();
				Quit();
			} else {
				std::ofstream(folder / "save.bytes", std::ios::binary)
					.write(reinterpret_cast<const char*>(legacy.data()), static_cast<std::streamsize>(legacy.size()));
			}
			fs::remove_all(prefs());
			if (c.fifo)
				ASSERT_EQ(::mkfifo(prefs().c_str(), 0600), 0);
			else if (c.folderInstead)
				fs::create_directories(prefs() / "inside");
			else if (!c.content.empty() || std::string(c.what) != "no preferences file")
				Write(prefs(), c.content);
			now = kStart + 3 * 3600;
			Boot();
			// With the stamp in the save the absence is paid whole, neither more nor lost.
			EXPECT_EQ(Settled(), std::vector<int64_t>{stampInSave ? 3 * 3600 : 0});
		}
	}
	// A good preference beside an older save is still honoured once.
	Kill();
	fs::remove_all(folder);
	fs::create_directories(folder);
	std::ofstream(folder / "save.bytes", std::ios::binary)
		.write(reinterpret_cast<const char*>(legacy.data()), static_cast<std::streamsize>(legacy.size()));
	Write(prefs(), header + "i time " + std::to_string(kStart) + "\n");
	now = kStart + 3600;
	Boot();
	EXPECT_EQ(Settled(), std::vector<int64_t>{3600});
	Quit();
	Boot();
	EXPECT_EQ(Settled(), std::vector<int64_t>{0});
}

// The payout and its stamp reach the disk in one write: a write that fails after a payout
// leaves both as they were, so the next start pays the same absence (once), and a retry that
// succeeds makes both durable.
TEST_F(OfflineRestartTest, AFailedSaveAfterAPayoutNeitherPaysTwiceNorLosesIt)
{
	Boot();
	Quit();

	now += 2 * 3600;
	Boot({}, true);
	EXPECT_EQ(Settled(), std::vector<int64_t>{2 * 3600});
	EXPECT_GE(SaveCenter::Existing()->WritesFailed(), 1);
	Play(60);
	Kill();

	now += 600;
	Boot();
	EXPECT_EQ(Settled(), std::vector<int64_t>{2 * 3600 + 60 + 600}) << "the whole absence, once";
	Play(40);
	SaveCenter::Existing()->SaveGame();
	SaveCenter::Existing()->WaitForWriter(5.0);
	Kill();

	now += 300;
	Boot();
	EXPECT_EQ(Settled(), std::vector<int64_t>{300}) << "from the last save on disk, not from the start before it";
}

// A run that never got its start's time settles nothing, so its quit must not move the stamp:
// the absence before it is paid at the next good start.
TEST_F(OfflineRestartTest, AQuitBeforeTheTimeAnswerKeepsTheAbsence)
{
	Boot();
	Quit();

	now += 2 * 3600;
	Boot("http://127.0.0.1:1/time");
	EXPECT_TRUE(Settled().empty()) << "no answer: nothing settled";
	Play(30);
	Quit();

	now += 600;
	Boot();
	EXPECT_EQ(Settled(), std::vector<int64_t>{2 * 3600 + 30 + 600});
}

// Tibi's level-5 present: waiting across a quit, given once, and never offered again after the
// save that holds it, whether the game then quits or is killed.
TEST_F(OfflineRestartTest, TibisLevelFivePresentIsGrantedOnceAcrossRestarts)
{
	Boot();
	LeaderManager* leader = GameManager::Existing()->leaderMgr();
	ItemManager* items = GameManager::Existing()->itemMgr();
	leader->SetLevel(4);
	items->AddItem(ItemManager::kExp, 1000000);
	LeaderLevelUpReason reson{};
	ASSERT_TRUE(leader->LevelUp(reson));
	ASSERT_TRUE(leader->isLevelFiveGift);
	Quit();

	Boot();
	leader = GameManager::Existing()->leaderMgr();
	items = GameManager::Existing()->itemMgr();
	EXPECT_EQ(leader->Level(), 5);
	EXPECT_TRUE(leader->isLevelFiveGift) << "a waiting present is not lost";
	const int64_t diamonds = items->Count(ItemManager::kDiamond);
	ASSERT_TRUE(leader->CollectLevelFiveGift());
	Kill();

	Boot();
	leader = GameManager::Existing()->leaderMgr();
	items = GameManager::Existing()->itemMgr();
	EXPECT_EQ(items->Count(ItemManager::kDiamond), diamonds + LeaderManager::kLevelFiveDiamonds)
		<< "collecting saved the diamonds";
	EXPECT_FALSE(leader->isLevelFiveGift) << "and that they were given";
	EXPECT_FALSE(leader->CollectLevelFiveGift());
}

// A save written while the game spoke Chinese keeps its streamers' names as they were then; a
// start in English shows them in English.
TEST_F(OfflineRestartTest, ASaveFromAnotherLanguageShowsItsNamesInTheLanguageOfTheStart)
{
	Boot();
	GameManager::Existing()->MessageMgr()->Send(MessageName::MSG_ADDHERO, MessageData(int32_t{1004}));
	Hero* hero = GameManager::Existing()->heroMgr()->GetHero(1004);
	ASSERT_NE(hero, nullptr);
	const std::string chinese = hero->info.name;
	const LanguageInfo* row = nullptr;
	for (const auto& [id, info] : LanguageManager::itemDic)
		if (info.ch == chinese)
			row = &info;
	ASSERT_NE(row, nullptr) << chinese;
	ASSERT_NE(row->en, row->ch);
	Quit();

	std::ofstream(prefs(), std::ios::app) << "s language en\n";
	Boot();
	hero = GameManager::Existing()->heroMgr()->GetHero(1004);
	ASSERT_NE(hero, nullptr) << "the streamer came back from the save";
	EXPECT_EQ(hero->info.name, row->en);
	Quit();
	LanguageManager::SetLanguage("ch");
	LanguageManager::curLanguage.clear();
}

