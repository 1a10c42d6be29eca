#pragma once

// The wall clock a headless run lives by: it starts at a fixed moment, moves with the engine's
// manual clock while the game runs (paused or not), and jumps forward while the player is away. The game clock
// reads it in place of the machine's clock, so the offline rules see exactly the absence the
// bot took, and a seeded run replays to the same numbers.

#include <cstdint>

namespace platform {
class Engine;
}

class SimulatedClock {
public:
	SimulatedClock(const platform::Engine& engine, int64_t startSeconds);

	// Seconds since 1970 now.
	int64_t Now() const;
	// Moves the start on (a stored time later than the start would make the first absence
	// look like a clock set back).
	void StartNoEarlierThan(int64_t seconds);
	// The player is away for this long; the engine does not step meanwhile.
	void Away(int64_t seconds);
	int64_t AwaySeconds() const;

private:
	const platform::Engine& engine;
	int64_t startSeconds;
	int64_t awaySeconds = 0;
};
