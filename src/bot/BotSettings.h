#pragma once

// How the autoplay bot plays: how fast it taps, how often it looks through the menus, and the
// daily rhythm of playing and being away. A test shortens the day to see an absence quickly.

#include <cstdint>

struct BotSettings {
	// Danmaku taps per second of game time.
	double tapsPerSecond = 3.0;
	// Seconds of game time between two looks through the menus (recruit, level, shop, ...).
	double thinkSeconds = 10.0;
	// Seconds played before each absence, and how long the absence lasts on the wall clock.
	double playedSecondsPerDay = 20.0 * 3600.0;
	int64_t awaySecondsPerDay = 4 * 3600;
	// The simulated wall clock's reading when the run starts (2026-01-01 00:00 UTC), so a
	// seeded run on a fresh data folder replays exactly.
	int64_t startEpochSeconds = 1767225600;
	// Seconds of one headless frame (at most a third of a second, the longest the engine takes
	// whole). Every fixed step runs whatever the frame; a wait ends on the first frame at or
	// after its time, so a frame that divides a second keeps the one-second countdowns exact
	// and a shorter wait (the spawner's, with extra-danmaku talents) rounds up to a frame.
	double frameSeconds = 0.25;
	// Fights are started only when the estimate needs at most this share of the clock.
	double fightTimeShare = 1.0;
	// Play the drawn battle window as a player does: go to its panel and tap the danmaku labels
	// with touches through the engine's input (a press, a frame, a release). The room's fights
	// want the dialogue and panels tapped too, which the bot does not do yet, so it stays in the
	// live room then.
	bool throughWindow = false;
};
