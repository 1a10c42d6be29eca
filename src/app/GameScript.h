#pragma once

// Plays an input script (the toolkit's script language: wait, tap, drag,
// longpress, key, text, screenshot) against the running game. Unlike the
// toolkit's own player, which drives a bare UI root, every touch goes through
// engine.input() and every frame is a whole engine frame of 0.02 s, so the
// game's time, routines and touches on the office view advance with the
// script exactly as they would under a finger. In a window the frames are
// also shown at real-time pace; off-screen they run as fast as they can.
//
// Taps: press, one frame, the held time (long presses), release, one frame.
// A component path names the centre of that component, looked up when the
// command runs.

#include <functional>
#include <string>
#include <string_view>

namespace platform {
class Engine;
}

class WindowFrontEnd;

class GameScript {
public:
	static constexpr double kFrameSeconds = 0.02;

	// Returns false with `error` (the line and what went wrong) on a script
	// that does not parse, a path that names no component, a failed
	// screenshot, a closed window or a failed start (`failed` answers that).
	static bool Run(std::string_view script, platform::Engine& engine, WindowFrontEnd* frontEnd,
		const std::function<bool()>& failed, std::string& error);
	static bool RunFile(const std::string& path, platform::Engine& engine, WindowFrontEnd* frontEnd,
		const std::function<bool()>& failed, std::string& error);
};
