#pragma once

// The system clipboard as the game sees it: one text to put there and read
// back. The engine starts with an in-memory one (headless runs and tests);
// the window front end installs one backed by the system's clipboard.

#include <optional>
#include <string>

namespace platform {

class Clipboard {
public:
	virtual ~Clipboard() = default;

	// False when the system refused the text.
	virtual bool setText(const std::string& text) = 0;
	// The clipboard's text, or nothing when it holds none.
	virtual std::optional<std::string> text() const = 0;
};

} // namespace platform
