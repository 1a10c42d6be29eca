#pragma once

// What a save file holds at a glance, for the player choosing a backup: when
// it was written and how far the game was (the leader's level, the highest
// chapter reached, the views held). A file the game would refuse says why
// instead, and is never offered for a restore.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

class SaveSummary {
public:
	// The progress line's texts.
	static constexpr int32_t kUnreadableText = 60273;
	static constexpr int32_t kProgressText = 60274;

	bool loads = false;
	// Why the game would refuse the file (when it does not load).
	std::string problem;
	int32_t leaderLevel = 0;
	int32_t chapter = 0;
	int64_t views = 0;

	// The summary of a file's bytes, checked as a load checks them.
	static SaveSummary Of(std::span<const uint8_t> bytes);
	static SaveSummary OfFile(const std::filesystem::path& file);

	// "Lv.12 · 第3章 · 12.3K 观看" in the player's language.
	std::string Progress(bool english) const;
	// A local date and time, "01-04 17:30".
	static std::string When(std::chrono::system_clock::time_point written);
};
