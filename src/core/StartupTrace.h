#pragma once

// A listener on the start-up: the singletons note their creation, the game
// manager each lifecycle call, the save centre and the clock their start-up
// steps. Tests read it to check the exact order; without a listener a note
// costs a null check.

#include <functional>
#include <string_view>

class StartupTrace {
public:
	using Sink = std::function<void(std::string_view note)>;

	static void SetSink(Sink sink);
	static void Note(std::string_view note);
};
