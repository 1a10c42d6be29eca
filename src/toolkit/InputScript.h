#pragma once

// A replayable input script, one command a line ('#' starts a comment):
//
//   wait 1.5                     advance the UI by 1.5 s
//   tap 320 600                  a tap at design coordinates
//   tap @Lable_system/Btn_bag    a tap on the centre of a component (path from the root)
//   drag 100 800 100 300 0.5     press, move over 0.5 s, release
//   longpress 320 600 1.2        press, hold 1.2 s, release (also with @path)
//   key back                     a key: back, enter, backspace, or a name the host handles
//   text 你好                    typed text for the focused input
//   screenshot out.png           save what the screen shows
//
// `parse` refuses a bad line with its number. `run` plays a script against
// a root at a fixed frame step through a host that advances frames, saves
// screenshots and handles keys, so a window test and a person at the window
// replay the same thing exactly.

#include "toolkit/Rect.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

class Root;

struct ScriptCommand {
	enum class Kind { Wait, Tap, Drag, LongPress, Key, Text, Screenshot };
	Kind kind = Kind::Wait;
	int line = 0;
	float seconds = 0;
	Vec2 from;
	Vec2 to;
	std::string path;  // component path for tap/longpress, or "" for a point
	std::string text;  // key name, typed text or screenshot file
};

class InputScript {
public:
	struct Host {
		// Advances the UI (and draws) by dt seconds.
		std::function<void(float dt)> frame;
		std::function<bool(const std::string& file)> screenshot;
		std::function<void(const std::string& name)> key;
	};

	static std::optional<std::vector<ScriptCommand>> parse(std::string_view text, std::string& error);
	// Plays the commands; false with `error` when a path names no component
	// or a screenshot fails.
	static bool run(const std::vector<ScriptCommand>& commands, Root& root, const Host& host, float step,
		std::string& error);
};

} // namespace toolkit
