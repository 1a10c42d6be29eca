#pragma once

// The scene-side manager of the game clock: every wall-clock countdown, the network time and
// offline catch-up: a persistent singleton object made at start-up. Its rules come with its
// own subsystem; until then it takes its place in the start-up order and answers what the
// start-up asks of it.

#include "core/SceneSingleton.h"

#include <string_view>

class TimeClock : public SceneSingleton<TimeClock> {
public:
	static constexpr std::string_view kName = "TimeClock";

	// Sets up the timers after the save was read.
	void StartTime();
	// Starts the standing countdowns at the end of the start.
	void RecordTime();
};
