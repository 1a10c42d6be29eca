#pragma once

// The scene-side manager of the save file: loading at start, saving on the
// game's triggers and every 30 seconds once the tutorial is done, and the
// last save at quit. A persistent singleton object made at start-up.
//
// Records register with a factory and stand in the file in the fixed order
// of kRecordOrder (records of other classes, such as a developer's test
// record, follow them in registration order). With none registered a save
// is an empty but valid `Save`.
//
// A save is a consistent snapshot: the records are filled and the whole
// file encoded to bytes on the main thread at the moment it is asked for;
// one background writer only puts those bytes on disk (SaveFile). One
// writer runs at a time; a request while it runs is remembered and served
// with a fresh snapshot on the first frame after it finishes, so no change
// is lost. At quit the save centre waits (bounded) for a running writer and
// then writes the final save on the main thread.
//
// At start a file that cannot be decoded or fails the records' checks is
// moved aside (never written over), the backup is tried, and the player is
// told through Notice(); no record is Read from a file before the whole file
// passed. A refused file that cannot be moved aside still lets the backup be
// tried, but nothing is saved that run, so the refused file is not written
// over.
//
// A write that fails is said once a run in the window (the main window's
// popup message) and counted (the headless runner exits non-zero); the next
// trigger tries again with a fresh snapshot. Once a write holding the offline
// stamp has succeeded, the stamp is mirrored into the preference "time".

#include "core/SceneSingleton.h"
#include "save/ISaveConfig.h"
#include "save/SaveBackups.h"
#include "save/SaveCodec.h"
#include "save/SaveEncoder.h"
#include "save/SaveFile.h"
#include "save/SaveNotice.h"
#include "save/SaveTrigger.h"
#include "time/IClockSave.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class SaveCenter : public SceneSingleton<SaveCenter>, public IClockSave {
public:
	static constexpr std::string_view kName = "SaveCenter";
	static constexpr double kAutoSaveSeconds = 30.0;
	// The language row of the notice that a save could not be written.
	static constexpr int32_t kWriteFailureText = 5205;
	// How long quitting waits for a running writer before the final save.
	static constexpr double kQuitWaitSeconds = 5.0;
	// The record classes in the order they stand in the file.
	static constexpr std::array<std::string_view, 11> kRecordOrder = {"BagSave", "AchivementSave", "BattleSave",
		"ChallengeSave", "SettingSave", "ShopSave", "TalentSave", "TileSave", "TimeSave", "ArchiveSave", "TaskSave"};

	// The library name written for the game's own classes (any is accepted on
	// reading).
	inline static std::string gameLibrary = std::string(NetType::kGameLibrary);

	enum class LoadSource { None, File, Backup };

	~SaveCenter() override;

	// Records. False (and logged) for a second record of one class, or once
	// the save was loaded.
	bool Register(SaveCodec::Factory factory);
	std::size_t RecordCount() const;

	// Reads the save file and hands every record to its manager; then starts
	// the clock. Runs once.
	void LoadGame();
	// Fills the records now and writes them in the background.
	void SaveGame() override;
	// The same; game logic calls this name.
	void SystemSave();
	// The same, from one of the game's named save points.
	void SaveOn(SaveTrigger trigger);
	// The last save of the run, written before it returns; every save asked
	// for after it is written the same way.
	void SaveOnQuit();
	// Starts the repeating 30-second save; only the first call starts it.
	void OnAutoSave();

	// A save file was found and read at start.
	bool isLoadSave = false;
	// How long quitting waits for a running writer (a setting for tests).
	double quitWaitSeconds = kQuitWaitSeconds;

	// State, for the game's windows and the tests.
	bool IsSaving() const;
	bool HasPendingSave() const;
	bool IsLoaded() const;
	LoadSource LoadedFrom() const;
	const std::optional<SaveNotice>& Notice() const;
	const SaveFile& File() const;
	void SetPath(std::filesystem::path path);
	// Waits up to `seconds` for a running writer; true when none runs.
	bool WaitForWriter(double seconds);
	int64_t WritesDone() const;
	int64_t WritesFailed() const;
	// The last write failed, and why (empty when the last one succeeded).
	std::string LastWriteError() const;
	// The text the player is shown once a run when a save could not be written.
	static std::string WriteFailureText(bool english);
	const SaveBackups& Backups() const;

	// Puts `bytes` (a whole save, checked by the caller as a load would) in
	// place of the save file, keeping the current file as one more backup;
	// nothing more is saved this run, so the state in memory never writes
	// over it. False with `error` set, the save file as it was.
	bool Replace(std::span<const uint8_t> bytes, std::string& error);

	// A developer hook: called on the writer thread after each completed
	// write with the mark the snapshot was taken with.
	void SetWrittenHook(std::function<void(int64_t mark)> hook);
	// A developer hook that stands for a failing disk: asked before every
	// write (on the writer's thread); a non-empty answer fails that write
	// with it as the error, the file untouched.
	void SetWriteFault(std::function<std::string()> fault);
	void SetSnapshotMark(int64_t mark);

protected:
	void OnSingletonCreate() override;
	void onFrame() override;
	void onQuit() override;

private:
	struct Entry {
		std::size_t rank;
		SaveCodec::Factory make;
		std::unique_ptr<ISaveConfig> own;
	};

	std::optional<std::vector<uint8_t>> Snapshot();
	void StartWriter(std::vector<uint8_t> bytes);
	void Finished(bool ok, const std::string& error, int64_t mark, int64_t stamp);
	int64_t SnapshotStamp() const;
	// Main thread: the preference mirror and the failure notice.
	void AfterWrites();
	void JoinWriter();
	// Keeps the file `at` as it was before the load repaired it, and tells the player.
	void KeptBeforeRepair(const std::filesystem::path& at, std::vector<std::string> repairs);
	// Waits (bounded) for a running writer and writes on this thread.
	void WriteNow();
	platform::Routine AutoSaveRoutine();

	std::vector<Entry> entries;
	std::size_t extraRecords = 0;
	// Kept between saves: each save builds the same shapes again.
	SaveEncoder encoder;
	SaveFile file;
	SaveBackups backups;
	// The records last read from the file.
	std::vector<std::unique_ptr<ISaveConfig>> save;

	bool loaded = false;
	bool blocked = false;
	bool quitSaved = false;
	bool pending = false;
	bool autoSaveStarted = false;
	bool keepBackups = true;
	LoadSource source = LoadSource::None;
	std::optional<SaveNotice> notice;

	std::atomic<bool> isSaving{false};
	std::atomic<int64_t> writesDone{0};
	std::atomic<int64_t> writesFailed{0};
	std::thread writer;
	mutable std::mutex writerMutex;
	std::condition_variable writerDone;
	std::function<void(int64_t)> writtenHook;
	std::function<std::string()> writeFault;
	// Writes the bytes unless the fault hook says otherwise.
	bool WriteFile(std::span<const uint8_t> bytes, std::string& error);
	int64_t snapshotMark = 0;

	// The offline stamp of the last snapshot, and of the last one on disk.
	int64_t snapshotStamp = 0;
	std::atomic<int64_t> durableStamp{0};
	int64_t mirroredStamp = 0;
	std::string lastWriteError;
	bool failureShown = false;
};
