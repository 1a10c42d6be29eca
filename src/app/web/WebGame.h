#pragma once

// The game as a web page: boots the same game as the desktop program onto
// the page's canvas through the SDL window front end, and runs one engine
// frame per browser frame (the page's animation-frame callback).
//
// The data folder is the page's persistent folder, kept in the browser's
// IndexedDB by emscripten's file system. A file is written there as on the
// desktop (a temporary file, synced, renamed over the old one); the page then
// hands the folder's changes to IndexedDB in one transaction, so storage holds
// either the old files or the new ones, never a half-written save. That
// happens after every save, every few seconds for the preferences, and when
// the tab is hidden.
//
// A hidden tab gets no frames: hiding records the time and saves as quitting
// does, and showing the tab again runs the offline step, so the player is
// paid for the time away as after a restart.

#include "platform/Engine.h"

#include <cstdint>
#include <memory>
#include <string>

class WindowFrontEnd;

struct WebSettings {
	std::string dataFolder = "/data";
	std::string contentRoot = "/content";
	// The network time's address; empty for the browser's clock.
	std::string timeURL;
};

class WebGame {
public:
	// Seconds between hand-overs of the data folder to IndexedDB when no save asked for one.
	static constexpr double kPersistSeconds = 5.0;
	// The longest frame stepped at once: a stalled page does not jump ahead in one step.
	static constexpr double kLongestFrameSeconds = 0.25;

	WebGame();
	~WebGame();
	WebGame(const WebGame&) = delete;
	WebGame& operator=(const WebGame&) = delete;

	// Boots onto the page; false with `error` set when it cannot.
	bool start(const WebSettings& settings, std::string& error);
	// One browser frame: input, a step of the elapsed time, drawing; false once start-up failed.
	bool frame(double nowMillis);
	void hidden();
	void shown(double nowMillis);
	// What the page and its tests read: JSON with the start state and the player's figures.
	std::string status() const;
	const std::string& failure() const { return failed; }

private:
	void persistIfDue(double nowMillis);
	void countFrame(double workMillis, double gapMillis);
	void persist();

	platform::Engine engine;
	std::unique_ptr<WindowFrontEnd> frontEnd;
	double lastMillis = -1;
	double lastPersistMillis = 0;
	int64_t savesSeen = 0;
	int64_t persistRequests = 0;
	int64_t frames = 0;
	int64_t absences = 0;
	// The frame figures over the last kFrameWindow frames: the work of one (input, step,
	// drawing) and the time between two browser frames.
	static constexpr int kFrameWindow = 120;
	double workSum = 0;
	double workWorst = 0;
	double gapSum = 0;
	int windowFrames = 0;
	double lastWorkAvg = 0;
	double lastWorkWorst = 0;
	double lastGapAvg = 0;
	bool away = false;
	std::string failed;
};
