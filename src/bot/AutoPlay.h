#pragma once

// A headless autoplay run: connects the game clock to a simulated wall clock before the boot,
// puts the bot on its own persistent object, steps the engine in large frames (every fixed
// step still runs), writes one CSV row of figures per game minute, and once a game-day leaves
// the game and comes back hours later through the clock's real quit and offline steps.
//
// The CSV's minute counts the player's time at the game (a panel that pauses the game's time
// still takes it); an absence adds no rows (its hours show in the
// jump of the balances at the next row). The program (--autoplay) and the tests use it the
// same way: Connect before GameBoot::Start, then Run.

#include "bot/AutoPlayer.h"
#include "bot/BotSettings.h"
#include "bot/SimulatedClock.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace platform {
class Engine;
}

class AutoPlay {
public:
	static constexpr double kMinuteSeconds = 60.0;
	// Boot frames allowed before the game must have started.
	static constexpr int kBootFrames = 400;

	struct Result {
		bool ok = false;
		std::string error;
		double gameSeconds = 0;
		double wallSeconds = 0;
		int64_t frames = 0;
		int64_t rows = 0;
		int64_t absences = 0;
		int64_t awaySeconds = 0;
		AutoPlayer::Counters counters;
		std::string lastRow;
	};

	AutoPlay(platform::Engine& engine, const BotSettings& settings);
	~AutoPlay();
	AutoPlay(const AutoPlay&) = delete;
	AutoPlay& operator=(const AutoPlay&) = delete;

	// Before the boot: the game clock reads the simulated clock, never a time service.
	void Connect();
	// After the boot: plays `seconds` of game time; `csv` (may be null) gets the header and a
	// row per game minute. `failed` is asked after every frame (a start-up error).
	Result Run(double seconds, std::ostream* csv, const std::function<bool()>& failed = {});
	// Called after every frame of a run that is shown in a window: shows the frame and paces
	// it; false ends the run (the window was closed).
	std::function<bool()> onFrameShown;

	// The summary line the program prints.
	static std::string Summary(const Result& result);

	SimulatedClock& clock();
	AutoPlayer* player() const;

private:
	void WriteRow(std::ostream* csv, Result& result, int64_t minute);
	void GoAway(Result& result);

	platform::Engine& engine;
	BotSettings settings;
	SimulatedClock simulated;
	AutoPlayer* bot = nullptr;
};
