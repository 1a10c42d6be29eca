// The rolling backups: the last good save of each of the last few hours and days, a handful
// of files in all, each listed once with the time it was written; copies kept on purpose; and
// the save centre keeping them after every good write, and replacing its file only with the
// current one kept.

#include "save/SaveBackups.h"
#include "save/SaveCenter.h"

#include "SaveTestGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class SaveBackupsTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		folder = fs::temp_directory_path() /
			("agency-backups-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
				std::to_string(::getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder);
	}
	void TearDown() override { fs::remove_all(folder); }

	// Writes `text` as the save, the way a save replaces it (a new file each time).
	void Save(const std::string& text)
	{
		fs::path fresh = folder / "save.bytes.tmp";
		SaveTestGame::Put(fresh, std::vector<uint8_t>(text.begin(), text.end()));
		fs::rename(fresh, folder / "save.bytes");
	}
	std::set<std::string> Names() const
	{
		std::set<std::string> names;
		for (const auto& entry : fs::directory_iterator(folder / SaveBackups::kFolder))
			names.insert(entry.path().filename().string());
		return names;
	}
	static std::string Text(const fs::path& file)
	{
		std::vector<uint8_t> bytes = SaveTestGame::Contents(file);
		return std::string(bytes.begin(), bytes.end());
	}

	fs::path folder;
};

} // namespace

TEST_F(SaveBackupsTest, TheLastSaveOfEachRecentHourAndDayIsKeptAndTheRestPruned)
{
	SaveBackups backups(folder / "save.bytes");
	// 2027-01-04 10:00 UTC, then a save every 20 minutes for three days.
	const SaveBackups::Clock::time_point start = SaveBackups::Clock::from_time_t(1799056800);
	std::string error;
	for (int i = 0; i < 3 * 72; ++i) {
		Save("save " + std::to_string(i));
		ASSERT_TRUE(backups.Keep(folder / "save.bytes", start + i * 20min, error)) << error;
	}
	std::set<std::string> names = Names();
	EXPECT_EQ(names.size(), std::size_t(SaveBackups::kHours + 4)) << "six hours, and the four days touched so far";
	// The newest hour holds the last save of that hour; the day before holds its last one.
	EXPECT_EQ(Text(folder / "backups" / "hour-20270107-09.bytes"), "save 215");
	EXPECT_EQ(Text(folder / "backups" / "hour-20270107-04.bytes"), "save 200");
	EXPECT_FALSE(fs::exists(folder / "backups" / "hour-20270107-03.bytes"));
	EXPECT_EQ(Text(folder / "backups" / "day-20270106.bytes"), "save 185");
	EXPECT_EQ(Text(folder / "backups" / "day-20270104.bytes"), "save 41");
	// A save that changes the file later leaves the kept slots as they were.
	Save("changed");
	EXPECT_EQ(Text(folder / "backups" / "hour-20270107-09.bytes"), "save 215");

	// Days beyond the handful go too.
	for (int day = 3; day < 9; ++day) {
		Save("day " + std::to_string(day));
		ASSERT_TRUE(backups.Keep(folder / "save.bytes", start + day * 24h, error)) << error;
	}
	int days = 0;
	for (const std::string& name : Names())
		days += name.rfind("day-", 0) == 0 ? 1 : 0;
	EXPECT_EQ(days, SaveBackups::kDays);
	EXPECT_LE(Names().size(), std::size_t(SaveBackups::kHours + SaveBackups::kDays));

	// Listed newest first, each file once although it stands under an hour and a day name.
	std::vector<SaveBackups::Entry> list = backups.List();
	ASSERT_FALSE(list.empty());
	EXPECT_EQ(Text(list.front().path), "day 8");
	EXPECT_EQ(list.front().kind, SaveBackups::Kind::Day);
	std::set<std::string> texts;
	for (const auto& entry : list)
		EXPECT_TRUE(texts.insert(Text(entry.path)).second) << entry.path;
	for (std::size_t i = 1; i < list.size(); ++i)
		EXPECT_GE(list[i - 1].written, list[i].written);
}

TEST_F(SaveBackupsTest, TheSaveCentreKeepsBackupsAndReplacesItsFileOnlyWithTheCurrentOneKept)
{
	fs::path at = folder / "game";
	fs::create_directories(at);
	std::vector<uint8_t> first;
	{
		SaveTestGame run(at, 1);
		run.center->SaveGame();
		ASSERT_TRUE(run.center->WaitForWriter(10));
		ASSERT_EQ(run.center->WritesDone(), 1);
		first = SaveTestGame::Contents(at / "save.bytes");
		std::vector<SaveBackups::Entry> list = run.center->Backups().List();
		ASSERT_EQ(list.size(), 1u) << "this hour's and this day's slot are the file just written";
		EXPECT_EQ(SaveTestGame::Contents(list[0].path), first);

		// Replacing: the current file is kept, the new one is in place, nothing more is saved.
		std::vector<uint8_t> other = SaveTestGame::Contents(fs::path(AGENCY_FIXTURES_DIR) / "save" / "mid-game.bin");
		std::string error;
		ASSERT_TRUE(run.center->Replace(other, error)) << error;
		EXPECT_EQ(SaveTestGame::Contents(at / "save.bytes"), other);
		int64_t writes = run.center->WritesDone();
		run.center->SaveGame();
		run.center->SaveOnQuit();
		EXPECT_EQ(run.center->WritesDone(), writes);
		EXPECT_EQ(SaveTestGame::Contents(at / "save.bytes"), other);
		bool kept = false;
		for (const auto& entry : run.center->Backups().List())
			kept = kept || (entry.kind == SaveBackups::Kind::Kept && SaveTestGame::Contents(entry.path) == first);
		EXPECT_TRUE(kept);
	}
}

TEST_F(SaveBackupsTest, ANewGameOverARefusedSaveLeavesTheOldGamesBackupsAsTheyAre)
{
	fs::path at = folder / "game";
	std::vector<uint8_t> good = SaveTestGame::Contents(fs::path(AGENCY_FIXTURES_DIR) / "save" / "mid-game.bin");
	SaveTestGame::Put(at / "save.bytes", {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'});
	SaveBackups backups(at / "save.bytes");
	SaveTestGame::Put(at / "save.bytes.slot", good);
	std::string error;
	ASSERT_TRUE(backups.Keep(at / "save.bytes.slot", SaveBackups::Clock::now(), error)) << error;
	fs::remove(at / "save.bytes.slot");
	const std::size_t before = backups.List().size();

	SaveTestGame run(at, 1);
	ASSERT_FALSE(run.center->isLoadSave);
	ASSERT_TRUE(run.center->Notice());
	run.center->SaveGame();
	ASSERT_TRUE(run.center->WaitForWriter(10));
	ASSERT_EQ(run.center->WritesDone(), 1);
	std::vector<SaveBackups::Entry> list = backups.List();
	ASSERT_EQ(list.size(), before);
	for (const auto& entry : list)
		EXPECT_EQ(SaveTestGame::Contents(entry.path), good) << entry.path;
}
