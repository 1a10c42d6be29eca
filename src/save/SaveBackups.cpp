/*
 * Keeps dated copies of the save in a folder beside it. Keep puts the written file into an hour
 * slot and a day slot, while KeepCopy makes a separate copy under a name of its own; both then
 * prune the older files of the kinds they wrote. No index is held: the folder is the only record,
 * and the name prefixes tell Prune and List the kinds apart, so they must stay the same in all of
 * these.
 */
#include "save/SaveBackups.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Stamp(SaveBackups::Clock::time_point now, const char* format)
{
	std::time_t t = SaveBackups::Clock::to_time_t(now);
	std::tm utc{};
	gmtime_r(&t, &utc);
	char text[32];
	std::strftime(text, sizeof text, format, &utc);
	return text;
}

bool CopyFile(const fs::path& from, const fs::path& to, std::string& error)
{
	std::error_code ec;
	fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
	if (ec) {
		error = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
		return false;
	}
	return true;
}

bool StartsWith(const std::string& text, std::string_view prefix)
{
	return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

// An empty save path leaves the folder empty, which turns backups off: Keep then succeeds without
// doing anything and KeepCopy reports an error.
SaveBackups::SaveBackups(fs::path savePath) : folder_(savePath.empty() ? fs::path() : savePath.parent_path() / kFolder) {}

// A hard link needs no second set of bytes; a real copy is made only where linking fails. A linked
// slot shares its content with the written file, so the save must be replaced by a new file and
// not rewritten in place, or the slot changes with it.
bool SaveBackups::Slot(const fs::path& written, const fs::path& slot, std::string& error) const
{
	// The new name is made beside the slot and renamed over it, so a slot is
	// always either the old file or the new one.
	fs::path fresh(slot.string() + ".new");
	::unlink(fresh.c_str());
	if (::link(written.c_str(), fresh.c_str()) != 0 && !CopyFile(written, fresh, error))
		return false;
	if (::rename(fresh.c_str(), slot.c_str()) != 0) {
		error = "cannot rename " + fresh.string() + ": " + std::strerror(errno);
		::unlink(fresh.c_str());
		return false;
	}
	return true;
}

bool SaveBackups::Keep(const fs::path& written, Clock::time_point now, std::string& error) const
{
	if (folder_.empty())
		return true;
	std::error_code ec;
	fs::create_directories(folder_, ec);
	if (ec) {
		error = "cannot make " + folder_.string() + ": " + ec.message();
		return false;
	}
	// Writes at 14:05 and 14:50 UTC of one day share an hour slot, the later replacing the
	// earlier.
	bool ok = Slot(written, folder_ / ("hour-" + Stamp(now, "%Y%m%d-%H") + ".bytes"), error);
	// Slot stands before ok so that the day slot is tried even when the hour slot failed.
	ok = Slot(written, folder_ / ("day-" + Stamp(now, "%Y%m%d") + ".bytes"), error) && ok;
	Prune("hour-", kHours);
	Prune("day-", kDays);
	return ok;
}

fs::path SaveBackups::KeepCopy(const fs::path& file, Clock::time_point now, std::string& error) const
{
	if (folder_.empty()) {
		error = "no folder for backups";
		return {};
	}
	std::error_code ec;
	fs::create_directories(folder_, ec);
	std::string base = "kept-" + Stamp(now, "%Y%m%d-%H%M%S");
	// Copies made within one second share a stamp, so the number tells them apart: -1, then -2.
	for (int n = 1; n < 1000; ++n) {
		fs::path copy = folder_ / (base + "-" + std::to_string(n) + ".bytes");
		if (fs::exists(copy, ec))
			continue;
		// A copy, not a second name: the file kept must not change with the save.
		if (!CopyFile(file, copy, error))
			return {};
		Prune("kept-", kKept);
		return copy;
	}
	error = "no free name for a backup in " + folder_.string();
	return {};
}

void SaveBackups::Prune(std::string_view prefix, int keep) const
{
	std::vector<fs::path> slots;
	std::error_code ec;
	for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec)) {
		std::string name = entry.path().filename().string();
		if (StartsWith(name, prefix) && entry.path().extension() == ".bytes")
			slots.push_back(entry.path());
	}
	// The stamps in the names sort as the times do.
	std::sort(slots.begin(), slots.end(), [](const fs::path& a, const fs::path& b) { return a.filename() > b.filename(); });
	// With keep at 3 and five files, indexes 3 and 4 are removed; a negative keep counts as 0.
	for (std::size_t i = static_cast<std::size_t>(std::max(keep, 0)); i < slots.size(); ++i)
		fs::remove(slots[i], ec);
}

std::vector<SaveBackups::Entry> SaveBackups::List() const
{
	struct Found {
		Entry entry;
		dev_t device;
		ino_t inode;
	};
	std::vector<Found> found;
	std::error_code ec;
	if (folder_.empty())
		return {};
	for (const fs::directory_entry& item : fs::directory_iterator(folder_, ec)) {
		std::string name = item.path().filename().string();
		if (item.path().extension() != ".bytes")
			continue;
		Entry entry;
		entry.path = item.path();
		if (StartsWith(name, "hour-"))
			entry.kind = Kind::Hour;
		else if (StartsWith(name, "day-"))
			entry.kind = Kind::Day;
		else if (StartsWith(name, "kept-"))
			entry.kind = Kind::Kept;
		else
			continue;
		struct stat info {};
		if (::stat(item.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode))
			continue;
		entry.written = Clock::from_time_t(info.st_mtim.tv_sec) +
			std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(info.st_mtim.tv_nsec));
		// The hour and day slots of one write can be links to one file, so an equal device and
		// inode mean one backup, listed once under the kind with the larger enum value.
		auto same = std::find_if(found.begin(), found.end(),
			[&](const Found& f) { return f.device == info.st_dev && f.inode == info.st_ino; });
		if (same != found.end()) {
			if (static_cast<int>(entry.kind) > static_cast<int>(same->entry.kind))
				same->entry = entry;
			continue;
		}
		found.push_back({entry, info.st_dev, info.st_ino});
	}
	std::vector<Entry> entries;
	for (const Found& f : found)
		entries.push_back(f.entry);
	std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
		// Newest first; equal times fall back to the name, so the order does not depend on the
		// directory's.
		if (a.written != b.written)
			return a.written > b.written;
		return a.path.filename() > b.path.filename();
	});
	return entries;
}
