/*
 * Puts the save centre through saving, loading, failing, quitting and bad input in a scratch
 * folder, and checks what stands in save.bytes, its .bak and the .bad-N files. A run sets the
 * path, registers records, loads, and then saves; a restart is one run dropped and another started
 * on the same folder. The saved state lives in FakeState's statics, which outlive a run, so tests
 * reset or overwrite them before they trust a loaded value. Files are written on another thread,
 * so tests wait for the writer, or let quitting do it, before they read what a save wrote.
 */
#include "FakeSave.h"

#include "game/GameWiring.h"
#include "save/SaveCenter.h"
#include "save/SaveCodec.h"
#include "save/SaveRecords.h"

#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A file that is not there gives the same empty vector as an empty one, so a test that must tell
// them apart asks fs::exists.
std::vector<uint8_t> contents(const fs::path& file)
{
	std::ifstream in(file, std::ios::binary);
	return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Overwrites in place and reports no failure. The folder must exist already.
void put(const fs::path& file, const std::vector<uint8_t>& bytes)
{
	std::ofstream out(file, std::ios::binary | std::ios::trunc);
	out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// What a file holds, read as one FakeSave record.
std::optional<int64_t> counterIn(const fs::path& file)
{
	std::vector<uint8_t> bytes = contents(file);
	std::string error;
	// A single factory: a file with another number of records, or another class in the first
	// place, is refused and becomes nullopt, which equals no counter.
	auto records = SaveCodec::Decode(bytes, {[] { return std::make_unique<FakeSave>(); }}, error);
	if (!records)
		return std::nullopt;
	return static_cast<FakeSave&>(*records->at(0)).counter;
}

// One run of the game as far as the save is concerned: an engine and its save
// centre on the test's folder, with the given records.
struct GameRun {
	platform::Engine engine;
	SaveCenter* center = nullptr;

	// Records are registered before the load because the load checks the file against them, in
	// number, class and order. With `load` false the centre stays in the state where it refuses to
	// save.
	GameRun(const fs::path& folder, const std::vector<std::string>& records, bool load = true)
	{
		center = SaveCenter::Instance();
		center->SetPath(folder / "save.bytes");
		for (const std::string& name : records)
			center->Register([name] { return std::make_unique<FakeSave>(name); });
		if (load)
			center->LoadGame();
	}

	// A request made during a write is picked up by the next engine step, hence wait, step, wait
	// again. A failed ASSERT here leaves this function alone; the calling test goes on.
	void settle()
	{
		ASSERT_TRUE(center->WaitForWriter(10));
		engine.step(0.02);
		ASSERT_TRUE(center->WaitForWriter(10));
	}
};

class SaveCenterTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// Test name and process id together keep tests that run at the same time out of each
		// other's folders.
		folder = fs::temp_directory_path() /
			("agency-save-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
				std::to_string(::getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder);
		// These runs have a save centre and no start-up: the load makes the clock through the
		// save's links, which the start-up's watch fills.
		GameWiring::WatchScene();
		// The statics still hold what the test before left in them.
		FakeState::Reset();
		// The centre's own mechanics, on its test records alone.
		SaveRecords::gameRecords = false;
	}
	void TearDown() override
	{
		// The switch is static, so it would otherwise stay off for later tests in the process.
		SaveRecords::gameRecords = true;
		fs::remove_all(folder);
	}

	std::unique_ptr<GameRun> start(std::vector<std::string> records = {"FakeSave"})
	{
		return std::make_unique<GameRun>(folder, records);
	}
	// A run that saves `counter` and ends.
	void saved(int64_t counter, std::vector<std::string> records = {"FakeSave"})
	{
		// The counter is set after the start, since the load in it would put the old file's value
		// back. Two calls in a row, 10 then 11, leave 11 in save.bytes and 10 in .bak.
		auto run = start(records);
		FakeState::counter = counter;
		run->center->SaveGame();
		run->settle();
	}

	fs::path file() const { return folder / "save.bytes"; }

	fs::path folder;
};

} // namespace

// No records is still a whole save: it decodes to an empty list without an error, and the next run
// counts it as loaded.
TEST_F(SaveCenterTest, FirstStartHasNoSaveAndAnEmptyCentreWritesAValidEmptySave)
{
	auto run = start({});
	EXPECT_FALSE(run->center->isLoadSave);
	EXPECT_EQ(run->center->LoadedFrom(), SaveCenter::LoadSource::None);
	EXPECT_FALSE(run->center->Notice());
	run->center->SaveGame();
	run->settle();
	ASSERT_TRUE(fs::exists(file()));
	std::string error;
	auto records = SaveCodec::Decode(contents(file()), {}, error);
	ASSERT_TRUE(records) << error;
	EXPECT_TRUE(records->empty());

	// Dropped first, because a plain assignment would build the second engine while the first
	// still lived.
	run.reset();
	run = start({});
	EXPECT_TRUE(run->center->isLoadSave);
}

TEST_F(SaveCenterTest, StateSurvivesARestartAndSavesAgainToTheSameBytes)
{
	auto run = start();
	FakeState::counter = 41;
	FakeState::name = "直播间";
	FakeState::values = {3, -1, 7};
	run->center->SystemSave();
	run->settle();
	std::vector<uint8_t> first = contents(file());
	run.reset();

	// Without this the statics would still hold 41 and the checks below would pass with nothing
	// loaded.
	FakeState::Reset();
	run = start();
	EXPECT_TRUE(run->center->isLoadSave);
	EXPECT_EQ(FakeState::counter, 41);
	EXPECT_EQ(FakeState::name, "直播间");
	EXPECT_EQ(FakeState::values, (std::vector<int32_t>{3, -1, 7}));
	run->center->SaveGame();
	run->settle();
	// Equal bytes show that the load lost nothing and that the file depends on the state alone.
	EXPECT_EQ(contents(file()), first);
}

TEST_F(SaveCenterTest, TheFileHoldsTheStateOfTheMomentTheSaveWasAskedFor)
{
	auto run = start();
	FakeState::counter = 1;
	run->center->SaveGame();
	// The game goes on changing its state while the writer runs.
	FakeState::counter = 2;
	// Growing the vector moves its storage, so a writer that still read the live state would show
	// up here. The snapshot has to be complete when SaveGame returns.
	FakeState::values.assign(1000, 5);
	ASSERT_TRUE(run->center->WaitForWriter(10));
	EXPECT_EQ(counterIn(file()), 1);
}

TEST_F(SaveCenterTest, ARequestWhileWritingIsRememberedAndServedWithAFreshSnapshot)
{
	auto run = start();
	std::promise<void> release;
	std::shared_future<void> gate = release.get_future().share();
	// Holds the writer inside its first write until the promise is set. The gate is a shared
	// future, so the hook may wait on it again: for the second write it is open already and
	// returns at once.
	run->center->SetWrittenHook([gate](int64_t) { gate.wait(); });

	FakeState::counter = 1;
	run->center->SaveGame();
	EXPECT_TRUE(run->center->IsSaving());
	FakeState::counter = 2;
	// Two requests during one write fold into a single pending save, so the total ends at 2 writes
	// and not 3.
	run->center->SaveGame();
	run->center->SaveGame();
	EXPECT_TRUE(run->center->HasPendingSave());
	EXPECT_EQ(FakeState::writes, 1) << "no second snapshot while the writer runs";

	FakeState::counter = 3;
	release.set_value();
	ASSERT_TRUE(run->center->WaitForWriter(10));
	EXPECT_EQ(counterIn(file()), 1);
	// The step is what serves the pending request. Its snapshot is taken now, so the file gets 3,
	// the state of this moment, and not the 2 of the time of asking.
	run->engine.step(0.02);
	ASSERT_TRUE(run->center->WaitForWriter(10));
	EXPECT_FALSE(run->center->HasPendingSave());
	EXPECT_EQ(FakeState::writes, 2);
	EXPECT_EQ(counterIn(file()), 3);
	EXPECT_EQ(run->center->WritesDone(), 2);
}

TEST_F(SaveCenterTest, AFailedWriteKeepsTheOldFileAndClearsTheSavingFlag)
{
	auto run = start();
	FakeState::counter = 1;
	run->center->SaveGame();
	run->settle();
	// A full disk.
	std::atomic<bool> full{true};
	// An empty string means no fault. The flag is atomic because the writer reads it from its own
	// thread.
	run->center->SetWriteFault([&full] { return full ? std::string("No space left on device") : std::string(); });
	FakeState::counter = 2;
	run->center->SaveGame();
	ASSERT_TRUE(run->center->WaitForWriter(10));
	EXPECT_FALSE(run->center->IsSaving());
	EXPECT_EQ(run->center->WritesFailed(), 1);
	EXPECT_EQ(counterIn(file()), 1);

	EXPECT_EQ(run->center->LastWriteError(), "No space left on device");

	// The next good write also clears the error text; the failed save itself was not tried again
	// by then.
	full = false;
	run->center->SaveGame();
	run->settle();
	EXPECT_EQ(counterIn(file()), 2);
	EXPECT_EQ(run->center->LastWriteError(), "");
}

TEST_F(SaveCenterTest, EachSaveReplacesTheFileWholeAndKeepsThePreviousOneAsBackup)
{
	auto run = start();
	for (int64_t counter : {1, 2, 3}) {
		FakeState::counter = counter;
		run->center->SaveGame();
		run->settle();
	}
	EXPECT_EQ(counterIn(file()), 3);
	// Only one step back is kept under this name: after 1, 2, 3 the backup holds 2 and the 1 is
	// gone from it.
	EXPECT_EQ(counterIn(run->center->File().backupPath()), 2);
	EXPECT_FALSE(fs::exists(run->center->File().temporaryPath()));
	std::size_t files = 0;
	for (const auto& entry : fs::directory_iterator(folder))
		files += entry.is_regular_file();
	// The save and its .bak. Folders are not counted, so the one with the rolling backups does not
	// disturb the number.
	EXPECT_EQ(files, 2u);
}

TEST_F(SaveCenterTest, QuitWaitsForTheRunningWriterThenWritesTheFinalSave)
{
	auto run = start();
	// Keeps the first write busy for 100 ms, so that the second request is pending and quit meets
	// a running writer. The final save then takes the state at quit, 3, and not the pending
	// request's 2.
	run->center->SetWrittenHook([](int64_t) { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
	FakeState::counter = 1;
	run->center->SaveGame();
	FakeState::counter = 2;
	run->center->SaveGame();
	FakeState::counter = 3;
	run->engine.quit();
	EXPECT_FALSE(run->center->IsSaving());
	EXPECT_EQ(counterIn(file()), 3);
	// Asked again after the final save (the clock's quit may come later),
	// the save is written before the call returns, with the newest state.
	FakeState::counter = 4;
	run->center->SaveOnQuit();
	run->center->SaveGame();
	EXPECT_FALSE(run->center->IsSaving());
	EXPECT_EQ(counterIn(file()), 4);
}

TEST_F(SaveCenterTest, QuitGivesUpOnAWriterThatDoesNotFinishAndLeavesItsFileWhole)
{
	auto run = start();
	std::promise<void> release;
	std::shared_future<void> gate = release.get_future().share();
	run->center->SetWrittenHook([gate](int64_t) { gate.wait(); });
	// Far shorter than the gate stays shut, so the wait has to run out. The limit of two seconds
	// below leaves room for a slow machine.
	run->center->quitWaitSeconds = 0.05;
	FakeState::counter = 1;
	run->center->SaveGame();
	FakeState::counter = 2;
	auto before = std::chrono::steady_clock::now();
	run->engine.quit();
	EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
	EXPECT_TRUE(run->center->IsSaving());
	// The held write finishes with its own snapshot, 1. The final save was given up with the wait,
	// so state 2 reaches no file and the count stays at 1.
	release.set_value();
	ASSERT_TRUE(run->center->WaitForWriter(10));
	EXPECT_EQ(counterIn(file()), 1);
	EXPECT_EQ(run->center->WritesDone(), 1);
}

// A save before the load would put the start state, here 0, over the player's 7. The request is
// dropped and not kept for later: after the load the file still holds 7.
TEST_F(SaveCenterTest, NothingIsSavedBeforeTheSaveWasLoaded)
{
	saved(7);
	GameRun run(folder, {"FakeSave"}, false);
	FakeState::counter = 0;
	run.center->SaveGame();
	EXPECT_FALSE(run.center->IsSaving());
	run.center->LoadGame();
	EXPECT_EQ(FakeState::counter, 7);
	EXPECT_EQ(counterIn(file()), 7);
}

// Thirty seconds are 1500 steps of 0.02, so 1499 steps (29.98 s) must save nothing and the next
// one saves once. A second timer from the repeated OnAutoSave would make that two. At time scale 0
// the 2000 steps, otherwise 40 s, add no game time.
TEST_F(SaveCenterTest, AutosaveEveryThirtyGameSecondsStartedOnceAndStillWhilePaused)
{
	auto run = start();
	run->center->OnAutoSave();
	run->center->OnAutoSave();
	for (int i = 0; i < 1499; ++i)
		run->engine.step(0.02);
	EXPECT_EQ(FakeState::writes, 0);
	run->engine.step(0.02);
	run->settle();
	EXPECT_EQ(FakeState::writes, 1);
	run->engine.setTimeScale(0);
	for (int i = 0; i < 2000; ++i)
		run->engine.step(0.02);
	EXPECT_EQ(FakeState::writes, 1);
	run->engine.setTimeScale(1);
	for (int i = 0; i < 1500; ++i)
		run->engine.step(0.02);
	run->settle();
	EXPECT_EQ(FakeState::writes, 2);
}

TEST_F(SaveCenterTest, RecordsStandInTheFixedOrderWhateverTheOrderTheyRegisterIn)
{
	auto run = start({"TaskSave", "FakeSave", "BagSave", "TimeSave"});
	run->center->SaveGame();
	run->settle();
	std::vector<std::string> order;
	std::string error;
	std::vector<SaveCodec::Factory> factories;
	// Decoding checks the class at each place, so success with this list proves the order in the
	// file. FakeSave was registered second and stands last, behind the three others.
	for (const char* name : {"BagSave", "TimeSave", "TaskSave", "FakeSave"})
		factories.push_back([name] { return std::make_unique<FakeSave>(name); });
	auto records = SaveCodec::Decode(contents(file()), factories, error);
	ASSERT_TRUE(records) << error;
	// The list is closed by now; a record joining late would no longer match the file that was
	// loaded.
	EXPECT_FALSE(run->center->Register([] { return std::make_unique<FakeSave>("Late"); }));
}

TEST_F(SaveCenterTest, NoRecordIsReadFromAFileThatFailsAnyCheck)
{
	{
		auto run = start({"BagSave", "TaskSave"});
		// Writing does not check values, so -5 does reach the file; the check comes with the load.
		// Just one save was made, so there is no backup to fall back on.
		FakeState::counter = -5;
		run->center->SaveGame();
		run->settle();
	}
	FakeState::Reset();
	auto run = start({"BagSave", "TaskSave"});
	// All checks come before the first read, so a refused file leaves no half-loaded state.
	EXPECT_EQ(FakeState::reads, 0) << "the first record passed, but the file as a whole did not";
	EXPECT_FALSE(run->center->isLoadSave);
	ASSERT_TRUE(run->center->Notice());
	EXPECT_NE(run->center->Notice()->reason.find("counter -5 is below 0"), std::string::npos);
}

// Every kind of bad file is moved aside, never written over, and the game
// goes on from the backup; without a good backup it starts afresh.
TEST_F(SaveCenterTest, BadFilesAreMovedAsideAndTheBackupIsUsed)
{
	// With `damage` set, the bad bytes are made from the good file. Without it they come from a
	// real save: by a run with the records in `writtenWith`, or, for the failed check, with a
	// negative counter. `reason` is a part of the text the notice must give.
	struct Case {
		const char* name;
		std::function<std::vector<uint8_t>(const std::vector<uint8_t>& good)> damage;
		std::vector<std::string> writtenWith;
		const char* reason;
	};
	std::vector<uint8_t> otherRoot = contents(fs::path(AGENCY_FIXTURES_DIR) / "nrbf" / "unit.bin");
	const std::vector<Case> cases = {
		{"truncated", [](const std::vector<uint8_t>& g) { return std::vector<uint8_t>(g.begin(), g.begin() + g.size() / 2); },
			{"FakeSave"}, "not a readable save"},
		{"empty", [](const std::vector<uint8_t>&) { return std::vector<uint8_t>(); }, {"FakeSave"}, "not a readable save"},
		{"garbage", [](const std::vector<uint8_t>& g) { return std::vector<uint8_t>(g.size(), 0xA5); }, {"FakeSave"},
			"not a readable save"},
		{"wrong root", [&](const std::vector<uint8_t>&) { return otherRoot; }, {"FakeSave"}, "the root: holds Unit"},
		{"another record class", nullptr, {"Other"}, "Save.saves[0]: holds Other, not FakeSave"},
		{"missing record", nullptr, {}, "0 records, not 1"},
		{"failed check", nullptr, {"FakeSave"}, "below 0"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		fs::remove_all(folder);
		fs::create_directories(folder);
		// Leaves 11 in save.bytes and 10 in .bak, so a loaded 10 can only have come from the
		// backup.
		saved(10);
		saved(11);
		std::vector<uint8_t> good = contents(file());
		std::vector<uint8_t> bad;
		if (c.damage) {
			bad = c.damage(good);
		} else if (std::string(c.name) == "failed check") {
			// Saving -1 pushes the 11 into .bak, so the backup with 10 is set aside first and put
			// back after.
			fs::path keep = folder / "keep";
			fs::copy_file(file().string() + ".bak", keep);
			saved(-1);
			bad = contents(file());
			fs::rename(keep, file().string() + ".bak");
		} else {
			// Written by a build whose records differ: order reversed, or one missing.
			fs::path other = folder / "other";
			// A folder of its own, so that this save does not touch the save and backup under
			// test.
			fs::create_directories(other);
			std::vector<std::string> names = c.writtenWith;
			if (names.size() == 2)
				std::swap(names[0], names[1]);
			{
				GameRun run(other, names);
				run.center->SaveGame();
				run.settle();
			}
			bad = contents(other / "save.bytes");
			fs::remove_all(other);
		}
		put(file(), bad);
		// Takes the first free name: the refused file must go to bad-2 and leave this one as it
		// is.
		put(folder / "save.bytes.bad-1", {1, 2, 3});

		FakeState::Reset();
		{
			auto run = start();
			EXPECT_TRUE(run->center->isLoadSave);
			EXPECT_EQ(run->center->LoadedFrom(), SaveCenter::LoadSource::Backup);
			EXPECT_EQ(FakeState::counter, 10);
			ASSERT_TRUE(run->center->Notice());
			EXPECT_TRUE(run->center->Notice()->fromBackup);
			EXPECT_NE(run->center->Notice()->reason.find(c.reason), std::string::npos) << run->center->Notice()->reason;
			EXPECT_EQ(run->center->Notice()->keptAs, folder / "save.bytes.bad-2");
			EXPECT_NE(run->center->Notice()->Text().find("save.bytes.bad-2"), std::string::npos);
		}
		EXPECT_EQ(contents(folder / "save.bytes.bad-1"), (std::vector<uint8_t>{1, 2, 3}));
		EXPECT_EQ(contents(folder / "save.bytes.bad-2"), bad);
		EXPECT_FALSE(fs::exists(file()));

		// The next save goes to save.bytes and keeps the backup that was used.
		{
			// With save.bytes moved away there is nothing to refuse, hence no notice, and nothing
			// to push into .bak: the 10 stays there while the file gets 12.
			auto run = start();
			EXPECT_FALSE(run->center->Notice());
			FakeState::counter = 12;
			run->center->SaveGame();
			run->settle();
		}
		EXPECT_EQ(counterIn(file()), 12);
		EXPECT_EQ(counterIn(folder / "save.bytes.bak"), 10);
	}
}

// What stands in the save's place may be no file at all: opened without waiting, refused, kept
// aside and the backup used.
TEST_F(SaveCenterTest, ASaveThatIsNotAPlainFileIsRefusedAtOnceAndTheBackupIsUsed)
{
	// Opening a FIFO to read normally blocks until someone writes to it, which would hang the
	// start. The folder has something inside, so moving it aside must cope with one that is not
	// empty.
	struct Case {
		const char* what;
		std::function<void(const fs::path&)> make;
	};
	const Case cases[] = {
		{"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
		{"a folder", [](const fs::path& at) { fs::create_directories(at / "inside"); }},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		fs::remove_all(folder);
		fs::create_directories(folder);
		saved(10);
		saved(11);
		// The name must be free, as mkfifo fails on an existing path. The .bak with 10 stays.
		fs::remove(file());
		c.make(file());
		FakeState::Reset();
		auto run = start();
		EXPECT_EQ(run->center->LoadedFrom(), SaveCenter::LoadSource::Backup);
		EXPECT_EQ(FakeState::counter, 10);
		ASSERT_TRUE(run->center->Notice());
		EXPECT_NE(run->center->Notice()->reason.find("not a regular file"), std::string::npos);
		EXPECT_TRUE(fs::exists(fs::symlink_status(folder / "save.bytes.bad-1")));
	}
}

// A refused file that cannot be moved aside (here: no free name left) does not hide the backup;
// the run goes on from it but saves nothing, so the refused file is never written over.
TEST_F(SaveCenterTest, TheBackupIsTriedWhenTheRefusedFileCannotBeMovedAside)
{
	saved(10);
	saved(11);
	put(file(), {9, 9, 9});
	// Uses up bad-1 to bad-9999 with empty files.
	for (int n = 1; n < 10000; ++n)
		std::ofstream(folder / ("save.bytes.bad-" + std::to_string(n)));
	FakeState::Reset();
	auto run = start();
	EXPECT_EQ(run->center->LoadedFrom(), SaveCenter::LoadSource::Backup);
	EXPECT_EQ(FakeState::counter, 10);
	ASSERT_TRUE(run->center->Notice());
	EXPECT_TRUE(run->center->Notice()->savingOff);
	EXPECT_NE(run->center->Notice()->Text(true).find("nothing is saved"), std::string::npos);
	FakeState::counter = 12;
	run->center->SaveGame();
	run->settle();
	// An ordinary save would have pushed these bytes into .bak, over the good 10. With saving off
	// both files stay as they were.
	EXPECT_EQ(contents(file()), (std::vector<uint8_t>{9, 9, 9}));
	EXPECT_EQ(counterIn(folder / "save.bytes.bak"), 10);
}

TEST_F(SaveCenterTest, RecordsInAnotherOrderAreRefused)
{
	// Saved once, so no backup exists and the run starts afresh. The first place that differs is
	// the one named in the reason.
	saved(1, {"Extra", "FakeSave"});
	auto run = start({"FakeSave", "Extra"});
	EXPECT_FALSE(run->center->isLoadSave);
	ASSERT_TRUE(run->center->Notice());
	EXPECT_EQ(run->center->Notice()->reason, "Save.saves[0]: holds Extra, not FakeSave");
	EXPECT_TRUE(fs::exists(folder / "save.bytes.bad-1"));
}

// Both files are refused and moved aside in the order they were tried: the save to bad-1, the
// backup to bad-2. The notice names the save, not the backup, as the damaged file.
TEST_F(SaveCenterTest, ABadFileWithABadBackupStartsAfreshAndKeepsBoth)
{
	saved(1);
	saved(2);
	put(file(), {0, 1, 0, 0, 0});
	put(folder / "save.bytes.bak", {7, 7, 7});
	FakeState::Reset();
	auto run = start();
	EXPECT_FALSE(run->center->isLoadSave);
	EXPECT_EQ(FakeState::reads, 0);
	ASSERT_TRUE(run->center->Notice());
	EXPECT_FALSE(run->center->Notice()->fromBackup);
	EXPECT_EQ(run->center->Notice()->damaged, file());
	EXPECT_EQ(contents(folder / "save.bytes.bad-1"), (std::vector<uint8_t>{0, 1, 0, 0, 0}));
	EXPECT_EQ(contents(folder / "save.bytes.bad-2"), (std::vector<uint8_t>{7, 7, 7}));
	EXPECT_NE(run->center->Notice()->Text().find("new game"), std::string::npos);
}

TEST_F(SaveCenterTest, WithoutADataFolderNothingIsReadOrWritten)
{
	fs::path here = fs::current_path();
	// No path is set below, so a file written under a relative name would land in this empty
	// folder and be found at the end. The checks inside are EXPECTs: an ASSERT would return with
	// the working directory still changed.
	fs::current_path(folder);
	{
		platform::Engine engine;
		SaveCenter* center = SaveCenter::Instance();
		center->Register([] { return std::make_unique<FakeSave>(); });
		center->LoadGame();
		EXPECT_FALSE(center->isLoadSave);
		center->SaveGame();
		engine.quit();
		EXPECT_EQ(center->WritesDone(), 0);
	}
	fs::current_path(here);
	EXPECT_TRUE(fs::is_empty(folder));
}
