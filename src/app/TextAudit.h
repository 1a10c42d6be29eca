#pragma once

// `agency --audit-texts`: the game, drawn off-screen with the real fonts,
// opens every panel and every window in turn and reads each text on screen.
// A text that overflows its box (wider than a one-line box, taller than a
// fixed one, or cut with an ellipsis) or that still holds a Chinese character
// while the language is English is a line of the report. Names the language
// table keeps the same in both columns (proper names, "中文" on the language
// switch) count as English. The exit status is 1 when there is any line.

#include <iosfwd>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

class WindowFrontEnd;

class TextAudit {
public:
	struct Problem {
		std::string where;
		std::string text;
		std::string what;
	};

	// Every panel and window of the running game; the front end draws between
	// the steps so texts are measured with the fonts the player sees.
	static std::vector<Problem> Walk(platform::Engine& engine, WindowFrontEnd* frontEnd);
	// The texts on screen now (any language): overflow always, Chinese while English is on.
	static std::vector<Problem> Read(const std::string& where);

	static int Run(platform::Engine& engine, WindowFrontEnd* frontEnd, std::ostream& out);
};
