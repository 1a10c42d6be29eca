#pragma once

// Says when the start is over for the player: the first frame on which the
// tables and the save have been read (the game manager's start is done), the
// UI packages and bundles are loaded with the main screen's windows built (the
// other screens' windows follow on the next frames), and the title is on
// screen with its start button taking taps. On that frame, after its
// drawing, it prints one line with the seconds since the program began and
// the frame's number, then stays quiet. The start-up measuring script reads
// that line (`--report-startup`).

#include <chrono>
#include <cstdint>
#include <iosfwd>

namespace platform {
class Engine;
}

class StartupReport {
public:
	using Clock = std::chrono::steady_clock;

	StartupReport(platform::Engine& engine, std::ostream& out, Clock::time_point programStart);
	~StartupReport();
	StartupReport(const StartupReport&) = delete;
	StartupReport& operator=(const StartupReport&) = delete;

	// Whether the game in `engine` can take the player's first tap now.
	static bool Interactive(const platform::Engine& engine);
	bool Reported() const { return reported; }

private:
	void Check();

	platform::Engine& engine;
	std::ostream& out;
	Clock::time_point programStart;
	int hook = 0;
	bool reported = false;
};
