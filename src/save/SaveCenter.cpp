/*
 * Keeps the save state on the main thread and hands finished bytes to a writer thread. Two sets of
 * records exist: the registered ones, filled and encoded for each snapshot, and the decoded ones,
 * which are read once at load and then held. A trigger leads to a snapshot and then to the writer,
 * whose last step clears the busy flag; the frame callback serves a remembered request.
 * Registration has to come before loading and loading before saving, since requests outside that
 * order are refused.
 */
#include "save/SaveCenter.h"

#include "core/LogUtil.h"
#include "core/MessageData.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "core/StartupTrace.h"
#include "data/LanguageManager.h"
#include "save/OfflineSave.h"
#include "save/SaveLinks.h"
#include "save/SaveRecords.h"
#include "save/SaveSoak.h"
#include "time/TimeClock.h"

#include "nrbf/Limits.h"
#include "platform/Log.h"

#include <fmt/format.h>

#include <chrono>
#include <exception>
#include <system_error>

namespace {

constexpr std::string_view kTag = "Save";

void always(platform::LogLevel level, const std::string& message)
{
	platform::Log::always(level, kTag, message);
}

} // namespace

// Joins without a time limit, unlike the quit path: destroying a std::thread that is still
// joinable ends the process, and the writer uses this object's members until it returns.
SaveCenter::~SaveCenter()
{
	JoinWriter();
}

void SaveCenter::OnSingletonCreate()
{
	// The save lives beside the preferences, in the player's data folder. A
	// run that never opened one (a test of something else) has no save file
	// at all rather than one in whatever the current folder is.
	if (platform::Engine* engine = platform::Engine::current(); engine && !engine->preferences().file().empty())
		file = SaveFile(engine->preferences().file().parent_path() / SaveFile::kFileName);
	backups = SaveBackups(file.path());
	SaveRecords::RegisterAll(*this);
	if (SaveSoak::Enabled())
		SaveSoak::Install(*this);
	if (SaveSoak::FailWrites())
		SetWriteFault([] { return std::string("No space left on device (") + SaveSoak::kFailSwitch + ")"; });
}

void SaveCenter::SetPath(std::filesystem::path path)
{
	file = SaveFile(std::move(path));
	backups = SaveBackups(file.path());
}

bool SaveCenter::Register(SaveCodec::Factory factory)
{
	// LoadGame has already taken its list of factories, so a late record would go into later saves
	// without ever having received its stored state.
	if (loaded) {
		always(platform::LogLevel::Error, "a record registered after the save was loaded is ignored");
		return false;
	}
	std::unique_ptr<ISaveConfig> own = factory ? factory() : nullptr;
	if (!own)
		return false;
	std::string_view name = own->ClassName();
	for (const Entry& entry : entries) {
		if (entry.own->ClassName() == name) {
			always(platform::LogLevel::Error, fmt::format("a second {0} record is ignored", name));
			return false;
		}
	}
	// A class outside kRecordOrder ranks after the 11 fixed ones: the first gets 11, the next 12.
	// A listed class takes its index instead, such as 8 for TimeSave, however late it registers.
	std::size_t rank = kRecordOrder.size() + extraRecords;
	for (std::size_t i = 0; i < kRecordOrder.size(); ++i)
		if (kRecordOrder[i] == name)
			rank = i;
	if (rank >= kRecordOrder.size())
		++extraRecords;
	// Keeps `entries` sorted: with ranks 0, 4 and 11 present, rank 8 goes in before 11. The
	// decoder's factories and the encoder's records both follow this order, so it decides the
	// order in the file.
	auto at = entries.begin();
	while (at != entries.end() && at->rank < rank)
		++at;
	entries.insert(at, Entry{rank, std::move(factory), std::move(own)});
	return true;
}

std::size_t SaveCenter::RecordCount() const
{
	return entries.size();
}

void SaveCenter::LoadGame()
{
	StartupTrace::Note("SaveCenter.LoadGame");
	if (loaded)
		return;
	std::vector<SaveCodec::Factory> factories;
	for (const Entry& entry : entries)
		factories.push_back(entry.make);

	bool anyFile = false;
	std::optional<std::vector<std::unique_ptr<ISaveConfig>>> decoded;
	const bool noFolder = file.path().empty();
	if (noFolder)
		blocked = true;
	if (!noFolder)
		file.RemoveLeftovers();
	for (LoadSource candidate : {LoadSource::File, LoadSource::Backup}) {
		if (noFolder)
			break;
		std::filesystem::path at = candidate == LoadSource::File ? file.path() : file.backupPath();
		// symlink_status does not follow a link, so a link whose target is gone still counts as a
		// file here and is not taken for an absent save.
		std::error_code ec;
		if (!std::filesystem::exists(std::filesystem::symlink_status(at, ec)))
			continue;
		anyFile = true;
		std::string error;
		std::vector<std::string> repairs;
		std::optional<std::vector<uint8_t>> bytes = SaveFile::ReadAll(at, nrbf::Limits{}.maxFileBytes, error);
		if (bytes)
			decoded = SaveCodec::Decode(*bytes, factories, error, &repairs);
		if (decoded) {
			source = candidate;
			if (!repairs.empty())
				KeptBeforeRepair(at, std::move(repairs));
			break;
		}
		// Kept for the player and for us to look at, and out of the way of
		// the next save.
		std::string asideError;
		std::optional<std::filesystem::path> aside = file.MoveAside(at, asideError);
		if (aside) {
			always(platform::LogLevel::Error,
				fmt::format("{0} cannot be loaded ({1}); kept as {2}", at.string(), error, aside->string()));
		} else {
			always(platform::LogLevel::Error, fmt::format("{0} cannot be loaded ({1}) nor moved aside ({2}); "
			                                              "nothing is saved this run so that it is not written over",
				at.string(), error, asideError));
			blocked = true;
		}
		// The first refused file stays the one named if the backup is refused too, but `savingOff`
		// is set for either, as one file that cannot be moved blocks the run.
		if (!notice)
			notice = SaveNotice{at, aside.value_or(at), error, false, false, {}, {}};
		if (blocked)
			notice->savingOff = true;
	}

	if (!anyFile)
		LogUtil::Log(kTag, "存档不存在");
	if (anyFile && !decoded) {
		// A new game over a save that could not be used: its saves must not take the slots that
		// hold the last good saves of the old game, which the player may still restore.
		keepBackups = false;
		always(platform::LogLevel::Warning, "no rolling backup is kept this run, so the old game's stay as they are");
	}
	if (decoded) {
		isLoadSave = true;
		if (notice && !notice->damaged.empty())
			notice->fromBackup = true;
		if (source == LoadSource::Backup)
			always(platform::LogLevel::Warning, "the game goes on from the backup " + file.backupPath().string());
		save = std::move(*decoded);
		for (const auto& record : save)
			record->Read();
		SaveRecords::AfterRead();
	}
	loaded = true;
	// Comes after `loaded` is set, so a save requested from within StartTime is not dropped as
	// coming before the load. The argument is true for a new game.
	if (TimeClock* clock = SaveLinks::Get().ClockToLoad()) {
		clock->links.save = this;
		clock->StartTime(!isLoadSave);
	}
	// The battle manager's start follows here once the live room has one.
}

// Fills and encodes every registered record before control returns to the game, so the writer
// never touches a record. An encoding failure counts as a failed write, which makes AfterWrites
// show the same notice, and nullopt keeps any write from starting.
std::optional<std::vector<uint8_t>> SaveCenter::Snapshot()
{
	std::vector<const ISaveConfig*> records;
	for (Entry& entry : entries) {
		entry.own->Write();
		records.push_back(entry.own.get());
	}
	snapshotStamp = SnapshotStamp();
	std::string error;
	std::optional<std::vector<uint8_t>> bytes = encoder.Encode(records, gameLibrary, error);
	if (!bytes) {
		++writesFailed;
		{
			std::lock_guard<std::mutex> lock(writerMutex);
			lastWriteError = error;
		}
		always(platform::LogLevel::Error, "the save cannot be encoded, the file is kept as it was: " + error);
	}
	return bytes;
}

// Reads the field the record was just filled with, so it has to run after the Write calls in
// Snapshot. Without an OfflineSave it gives 0, which AfterWrites does not mirror.
int64_t SaveCenter::SnapshotStamp() const
{
	for (const Entry& entry : entries)
		if (const auto* offline = dynamic_cast<const OfflineSave*>(entry.own.get()))
			return offline->time;
	return 0;
}

void SaveCenter::SaveGame()
{
	if (!loaded || blocked) {
		// Saving before the file was read would write a new game over it.
		LogUtil::Warning(kTag, loaded ? "saving is off this run" : "a save before the save was loaded is ignored");
		return;
	}
	if (quitSaved) {
		// Whatever asks after the final save (the clock's quit, in whichever
		// order the quit callbacks run) is written at once, never left to a
		// writer the ending process may not wait for.
		WriteNow();
		return;
	}
	// However many requests come during one write, they collapse into this flag, and onFrame then
	// takes a single snapshot of the later state.
	if (isSaving.load()) {
		pending = true;
		return;
	}
	pending = false;
	std::optional<std::vector<uint8_t>> bytes = Snapshot();
	if (bytes)
		StartWriter(std::move(*bytes));
}

void SaveCenter::SystemSave()
{
	SaveGame();
}

void SaveCenter::SaveOn(SaveTrigger trigger)
{
	LogUtil::Log(kTag, "save: {0}", SaveTriggerName(trigger));
	SaveGame();
}

void SaveCenter::StartWriter(std::vector<uint8_t> bytes)
{
	// isSaving is already false here, yet a finished thread stays joinable until it is joined, and
	// assigning over a joinable thread ends the process.
	JoinWriter();
	isSaving = true;
	int64_t mark = snapshotMark;
	int64_t stamp = snapshotStamp;
#ifdef __EMSCRIPTEN__
	// A page has no threads to spare; the bytes are few and the file is in
	// memory until the page hands it to the browser's storage, so it is
	// written here, with the same temporary file, sync and rename.
	std::string error;
	bool ok = WriteFile(bytes, error);
	Finished(ok, error, mark, stamp);
#else
	try {
		writer = std::thread([this, bytes = std::move(bytes), mark, stamp] {
			std::string error;
			bool ok = false;
			// An exception leaving the thread function would end the process. Caught here, it
			// still reaches Finished, which clears isSaving; a failed thread start below reports
			// the same way.
			try {
				ok = WriteFile(bytes, error);
			} catch (const std::exception& e) {
				error = e.what();
			} catch (...) {
				error = "unknown failure";
			}
			Finished(ok, error, mark, stamp);
		});
	} catch (const std::system_error& e) {
		Finished(false, std::string("no writer thread: ") + e.what(), mark, stamp);
	}
#endif
}

// Runs on whichever thread did the write. Counters and stamp are updated before isSaving goes
// false, so whoever sees the writer idle also sees the result of that write.
void SaveCenter::Finished(bool ok, const std::string& error, int64_t mark, int64_t stamp)
{
	if (ok) {
		// Before the write counts as done: whoever waits for it sees its backups too.
		std::string slotError;
		if (keepBackups && !backups.Keep(file.path(), SaveBackups::Clock::now(), slotError))
			always(platform::LogLevel::Warning, "a rolling backup was not kept: " + slotError);
		++writesDone;
		durableStamp = stamp;
		if (writtenHook)
			writtenHook(mark);
	} else {
		++writesFailed;
		always(platform::LogLevel::Error, "the save was not written, the file is kept as it was: " + error);
	}
	{
		// The flag changes under the mutex WaitForWriter holds while testing it, so the
		// notification cannot fall between its test and its sleep. The error text is never empty
		// after a failure.
		std::lock_guard<std::mutex> lock(writerMutex);
		lastWriteError = ok ? std::string() : (error.empty() ? std::string("unknown failure") : error);
		isSaving = false;
	}
	writerDone.notify_all();
}

void SaveCenter::JoinWriter()
{
	if (writer.joinable())
		writer.join();
}

// The predicate is tested before sleeping, so an idle writer returns at once even with 0 seconds.
// After a timeout the thread is not joined, since that would wait without limit.
bool SaveCenter::WaitForWriter(double seconds)
{
	std::unique_lock<std::mutex> lock(writerMutex);
	bool idle = writerDone.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !isSaving.load(); });
	lock.unlock();
	if (idle)
		JoinWriter();
	return idle;
}

void SaveCenter::onFrame()
{
	AfterWrites();
	if (pending && !isSaving.load())
		SaveGame();
}

void SaveCenter::AfterWrites()
{
	// Finished sets this stamp only after its bytes were written, so the preference is not moved
	// ahead of the save. Comparing with mirroredStamp avoids setting the same value every frame.
	const int64_t stamp = durableStamp.load();
	if (stamp > 0 && stamp != mirroredStamp) {
		mirroredStamp = stamp;
		if (platform::Engine* engine = platform::Engine::current())
			engine->preferences().setInt(TimeClock::kTimePreference, static_cast<int32_t>(stamp));
	}
	if (failureShown || writesFailed.load() == 0)
		return;
	failureShown = true;
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_OPENMAINWINPOPUP, MessageData(WriteFailureText(LanguageManager::CurrentLanguage() == "en")));
}

std::string SaveCenter::WriteFailureText(bool english)
{
	const LanguageInfo* row = LanguageManager::itemDic.find(kWriteFailureText);
	if (row)
		return english ? row->en : row->ch;
	return "Saving failed (disk full?); retrying";
}

void SaveCenter::SaveOnQuit()
{
	if (quitSaved)
		return;
	// Set before the write, so a request arriving from now on takes the WriteNow branch of
	// SaveGame instead of starting a thread.
	quitSaved = true;
	if (!loaded || blocked)
		return;
	WriteNow();
}

void SaveCenter::WriteNow()
{
	// Going on after the timeout would put two writers on one file, so the final state is given up
	// and the running write is left to finish.
	if (!WaitForWriter(quitWaitSeconds)) {
		always(platform::LogLevel::Error, "the last save is still being written; the final save is skipped");
		return;
	}
	pending = false;
	std::optional<std::vector<uint8_t>> bytes = Snapshot();
	if (!bytes)
		return;
	isSaving = true;
	std::string error;
	bool ok = WriteFile(*bytes, error);
	Finished(ok, error, snapshotMark, snapshotStamp);
	// Called directly because no further frame may come after the quit to mirror the stamp.
	AfterWrites();
}

void SaveCenter::onQuit()
{
	SaveOnQuit();
}

platform::Routine SaveCenter::AutoSaveRoutine()
{
	for (;;) {
		co_await platform::WaitSeconds{kAutoSaveSeconds};
		SaveOn(SaveTrigger::AutoSave);
		LogUtil::Log(kTag, "自动存档");
	}
}

void SaveCenter::OnAutoSave()
{
	if (autoSaveStarted)
		return;
	autoSaveStarted = true;
	startRoutine(AutoSaveRoutine(), "AutoSave");
}

void SaveCenter::KeptBeforeRepair(const std::filesystem::path& at, std::vector<std::string> repairs)
{
	for (const std::string& line : repairs)
		always(platform::LogLevel::Warning, fmt::format("{0} was repaired at load: {1}", at.string(), line));
	std::string error;
	std::filesystem::path kept = backups.KeepCopy(at, SaveBackups::Clock::now(), error);
	if (kept.empty())
		always(platform::LogLevel::Warning, "the file as it was before the repair was not kept: " + error);
	else
		always(platform::LogLevel::Warning, "the file as it was before the repair is kept as " + kept.string());
	// A notice already exists when the file was refused and the backup then needed repair; adding
	// to it keeps the refusal in it.
	if (!notice)
		notice = SaveNotice{};
	notice->repairs = std::move(repairs);
	// Repairs are made only in the decoded records, so when the copy failed, the file at `at`
	// still holds the unrepaired bytes.
	notice->originalKeptAs = kept.empty() ? at : kept;
}

bool SaveCenter::Replace(std::span<const uint8_t> bytes, std::string& error)
{
	if (file.path().empty()) {
		error = "this run has no save file";
		return false;
	}
	// A writer finishing later would put the old game's bytes over the replacement.
	if (!WaitForWriter(quitWaitSeconds)) {
		error = "a save is still being written";
		return false;
	}
	std::error_code ec;
	if (std::filesystem::exists(file.path(), ec)) {
		std::filesystem::path kept = backups.KeepCopy(file.path(), SaveBackups::Clock::now(), error);
		if (kept.empty())
			return false;
	}
	if (!file.Write(bytes, error))
		return false;
	// The game in memory is the one replaced: it must not save over the new file.
	blocked = true;
	// A request left pending would make onFrame call SaveGame every frame, and SaveGame refuses
	// while blocked without clearing the flag.
	pending = false;
	always(platform::LogLevel::Warning, "the save file was replaced; nothing more is saved this run");
	return true;
}

const SaveBackups& SaveCenter::Backups() const { return backups; }
bool SaveCenter::IsSaving() const { return isSaving.load(); }
bool SaveCenter::HasPendingSave() const { return pending; }
bool SaveCenter::IsLoaded() const { return loaded; }
SaveCenter::LoadSource SaveCenter::LoadedFrom() const { return source; }
const std::optional<SaveNotice>& SaveCenter::Notice() const { return notice; }
const SaveFile& SaveCenter::File() const { return file; }
int64_t SaveCenter::WritesDone() const { return writesDone.load(); }
int64_t SaveCenter::WritesFailed() const { return writesFailed.load(); }
std::string SaveCenter::LastWriteError() const
{
	std::lock_guard<std::mutex> lock(writerMutex);
	return lastWriteError;
}
void SaveCenter::SetWrittenHook(std::function<void(int64_t)> hook) { writtenHook = std::move(hook); }
void SaveCenter::SetWriteFault(std::function<std::string()> fault) { writeFault = std::move(fault); }

bool SaveCenter::WriteFile(std::span<const uint8_t> bytes, std::string& error)
{
	if (writeFault) {
		error = writeFault();
		if (!error.empty())
			return false;
	}
	return file.Write(bytes, error);
}

// Takes effect with the next write started; a running one keeps the mark it was given.
void SaveCenter::SetSnapshotMark(int64_t mark) { snapshotMark = mark; }
