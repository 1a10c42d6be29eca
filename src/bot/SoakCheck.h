#pragma once

// The soak's judge: the rules a long game must keep whatever the player does, checked
// against the running game's managers. The soak calls the state rules every game minute,
// the count and memory rules with them, and the save round trip every game hour; a test
// calls them on a game it has broken on purpose.
//
// State rules: no balance or stack below zero and no number that is not finite; every
// streamer in the live room and the office is the roster's own record and stands in at most
// one slot and on at most one cell; the office's furniture matches what the bag marks as in
// use; levels, ranks, skill levels, slot states and the office's rows stay in their ranges.
//
// Counts (scene objects, routines, furniture listeners) and resident memory must stay flat:
// the highest count of the warm-up (the first game hour) sets a ceiling of twice that plus a
// margin, and resident memory may grow at most kMemorySlackBytes over its reading at the end
// of the first game day. A leak crosses either line in hours, while the normal ebb and flow
// of danmaku, windows and timers stays well under it.
//
// The save round trip: the bytes the save centre writes must load through the same checks a
// start-up load makes (shapes, each record's own check, the records against each other);
// loaded into a fresh game (its own engine and managers, booted on the same tables) and
// saved there they must hold the same; and a fresh game's save must come back byte for byte
// through another fresh game. (The running game's own bytes carry its dictionaries' change
// counters, which grow with every save of the run, so they are compared by content.)

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {
class Engine;
}
class SaveCenter;

class SoakCheck {
public:
	static constexpr double kWarmUpSeconds = 3600.0;
	static constexpr double kMemoryBaselineSeconds = 86400.0;
	static constexpr int64_t kCountMargin = 64;
	static constexpr int64_t kMemorySlackBytes = 24LL * 1024 * 1024;

	// One broken rule: what is wrong and where (a manager, a streamer, a cell).
	struct Finding {
		std::string what;
		std::string where;
	};

	// The state rules on the running game's managers.
	std::vector<Finding> CheckState();
	// The count rules at game time `gameSeconds`.
	std::vector<Finding> CheckCounts(const platform::Engine& engine, double gameSeconds);
	// The counts as the soak reads them, for a test to feed its own.
	struct Counts {
		int64_t objects = 0;
		int64_t routines = 0;
		int64_t listeners = 0;
	};
	std::vector<Finding> CheckCounts(const Counts& counts, double gameSeconds);
	// The memory rule with a resident size in bytes (ResidentBytes() in the soak).
	std::vector<Finding> CheckMemory(int64_t residentBytes, double gameSeconds);
	// Saves through the save centre, waits for the file and checks its round trip; with the
	// running engine given, also its load into a fresh game.
	std::vector<Finding> CheckSaveRoundTrip(SaveCenter& center, platform::Engine* running = nullptr);
	// Bytes already written: they load through every check, and read and written once and
	// twice give the same bytes.
	std::vector<Finding> CheckRoundTrip(std::span<const uint8_t> bytes);
	// Loads `bytes` into a fresh game and saves it there; that save loaded into another fresh
	// game and saved there must be the same bytes, and hold what `bytes` held. The fresh games
	// run in a copy of this process (fork) that takes its copy of the running game down first,
	// so the running game is not touched.
	std::vector<Finding> CheckFreshLoad(std::span<const uint8_t> bytes, platform::Engine& running);

	// The bytes read into fresh records and written from them; nullopt with `error` set. With
	// `asStarted`, what a start sets by rule (the box ad's countdown, the streamers' worked-out
	// payouts) is left out of the bytes.
	static std::optional<std::vector<uint8_t>> Reencoded(
		std::span<const uint8_t> bytes, std::string& error, bool asStarted = false);
	// Where two byte strings part, or an empty text when they are the same.
	static std::string Difference(std::span<const uint8_t> a, std::span<const uint8_t> b);

	// This process's resident memory from /proc/self/statm, or nullopt where it cannot be read.
	static std::optional<int64_t> ResidentBytes();

	// Rules judged so far (each rule on each record counts once) and the figures seen.
	int64_t checked = 0;
	int64_t peakResidentBytes = 0;
	int64_t roundTrips = 0;

private:
	void Count(int64_t rules = 1) { checked += rules; }

	Counts warmUpPeak;
	bool warmedUp = false;
	std::optional<int64_t> memoryBaseline;
};
