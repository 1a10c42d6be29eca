#pragma once

// Lays text out into lines of styled runs. Handles the colour/size/bold/
// italic/underline markup ("[color=#FF0000]...[/color]", "[size=30]",
// "[b]", "[i]", "[u]"; unknown or malformed tags stay as text), hard breaks,
// wrapping (Chinese between any two characters, Latin at spaces, a word
// longer than the line broken where it must), closing punctuation kept on
// the line it closes, a height limit, and an ellipsis for text that does not
// fit. Widths come from the measurer, so layout is the same in tests and on
// screen.

#include "toolkit/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

class TextMeasurer;

struct TextSpanStyle {
	float size = 24;
	Color color;
	bool bold = false;
	bool italic = false;
	bool underline = false;

	friend bool operator==(const TextSpanStyle&, const TextSpanStyle&) = default;
};

struct LaidRun {
	std::string text;
	TextSpanStyle style;
	float x = 0;
	float width = 0;
};

struct LaidLine {
	std::vector<LaidRun> runs;
	float y = 0;
	float width = 0;
	float height = 0;
};

struct TextLayoutInput {
	std::string_view text;
	bool markup = false;
	std::string_view font;
	TextSpanStyle base;
	float maxWidth = 0;   // <= 0: unlimited
	float maxHeight = 0;  // <= 0: unlimited
	bool wrap = true;
	bool ellipsis = false;
	float lineGap = 0;
};

struct TextLayoutResult {
	std::vector<LaidLine> lines;
	float width = 0;
	float height = 0;
	bool truncated = false;
};

class TextLayout {
public:
	static TextLayoutResult layout(const TextLayoutInput& input, TextMeasurer& measurer);

	// UTF-8 helpers (invalid bytes read as U+FFFD).
	static std::u32string decode(std::string_view utf8);
	static void append(std::string& out, char32_t codepoint);
	static std::size_t length(std::string_view utf8);
	// Removes markup tags, leaving the plain text.
	static std::string stripMarkup(std::string_view text);
};

} // namespace toolkit
