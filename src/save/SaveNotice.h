#pragma once

// What the player is told after a start that met a damaged save: which file
// could not be used and why, where it was kept, and whether the game went on
// from the backup or started afresh. The main window reads it from the save
// centre and shows the text.

#include <cstdint>
#include <filesystem>
#include <string>

struct SaveNotice {
	std::filesystem::path damaged;
	std::filesystem::path keptAs;
	std::string reason;
	bool fromBackup = false;
	// The refused file could not be moved aside: nothing is saved this run,
	// so that it is not written over.
	bool savingOff = false;

	// The texts, with "{0}" for where the damaged file was kept.
	static constexpr int32_t kFromBackupText = 60232;
	static constexpr int32_t kFreshText = 60233;
	static constexpr int32_t kSavingOffBackupText = 5203;
	static constexpr int32_t kSavingOffFreshText = 5204;

	// The player's text, Chinese then English.
	std::string Text() const;
	// The player's text in one language.
	std::string Text(bool english) const;
};
