#pragma once

// The rolling backups beside the save: besides save.bytes.bak, the last good
// save of each of the last few hours and of the last few days, and a few
// copies kept on purpose (the file as it was before a restore, an import or a
// repair at load). They live in the folder "backups" next to the save:
//   hour-YYYYMMDD-HH.bytes, day-YYYYMMDD.bytes, kept-YYYYMMDD-HHMMSS-N.bytes
// (UTC). A slot is a second name of the file just written where the file
// system allows it, so a save every 30 seconds writes no extra bytes; the
// oldest slots of each kind beyond the handful kept are removed.
//
// Nothing here decides whether a file is good: Keep is called only after a
// save was written whole, and a restore checks the file like any load.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class SaveBackups {
public:
	static constexpr int kHours = 6;
	static constexpr int kDays = 5;
	static constexpr int kKept = 4;
	static constexpr const char* kFolder = "backups";

	using Clock = std::chrono::system_clock;

	enum class Kind { Hour, Day, Kept };
	struct Entry {
		std::filesystem::path path;
		Kind kind = Kind::Hour;
		// When the file's content was written.
		Clock::time_point written;
	};

	explicit SaveBackups(std::filesystem::path savePath = {});

	const std::filesystem::path& folder() const { return folder_; }

	// After a good write of `written` (the save itself) at `now`: this hour's
	// and this day's slot become that file; old slots are pruned. False with
	// `error` when a slot could not be made (the save itself is untouched).
	bool Keep(const std::filesystem::path& written, Clock::time_point now, std::string& error) const;
	// Keeps a copy of `file` as one more kept backup; the copy's path, or an
	// empty path with `error` set.
	std::filesystem::path KeepCopy(const std::filesystem::path& file, Clock::time_point now, std::string& error) const;

	// Every backup, newest first; a file held under several slot names is
	// listed once (under its kept name, else its day name).
	std::vector<Entry> List() const;

private:
	bool Slot(const std::filesystem::path& written, const std::filesystem::path& slot, std::string& error) const;
	void Prune(std::string_view prefix, int keep) const;

	std::filesystem::path folder_;
};
