#pragma once

// What the player is told after a start that met a damaged save: which file
// could not be used and why, where it was kept, and whether the game went on
// from the backup or started afresh; or that a small fault of the file was
// repaired (a piece of furniture back in the bag) and where the file as it
// was is kept. The main window reads it from the save
// centre and shows the text.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct SaveNotice {
	std::filesystem::path damaged;
	std::filesystem::path keptAs;
	std::string reason;
	bool fromBackup = false;
	// The refused file could not be moved aside: nothing is saved this run,
	// so that it is not written over.
	bool savingOff = false;
	// What the load repaired in the file it went on from (one line each), and
	// where that file is kept as it was.
	std::vector<std::string> repairs;
	std::filesystem::path originalKeptAs;

	// The texts, with "{0}" for where the damaged file was kept.
	static constexpr int32_t kFromBackupText = 60232;
	static constexpr int32_t kFreshText = 60233;
	static constexpr int32_t kSavingOffBackupText = 5203;
	static constexpr int32_t kSavingOffFreshText = 5204;
	static constexpr int32_t kRepairedText = 60249;

	// The player's text, Chinese then English.
	std::string Text() const;
	// The player's text in one language.
	std::string Text(bool english) const;

private:
	std::string Damaged(bool english) const;
};
