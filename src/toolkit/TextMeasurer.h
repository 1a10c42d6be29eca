#pragma once

// What text layout needs to know about fonts: the advance of one character at
// a size. The SDL back end answers from the real fonts (with the emoji
// fallback); tests and benchmarks use the fixed-width measurer below, where a
// wide (CJK or emoji) character is `size` wide and any other is half that.

#include <string_view>

namespace toolkit {

class TextMeasurer {
public:
	virtual ~TextMeasurer() = default;

	// Horizontal advance of `codepoint` in design pixels.
	virtual float advance(std::string_view font, float size, char32_t codepoint, bool bold) = 0;
	// Height of one line of text at `size`; the default suits both back ends.
	virtual float lineHeight(std::string_view font, float size);
};

class FixedTextMeasurer : public TextMeasurer {
public:
	float advance(std::string_view font, float size, char32_t codepoint, bool bold) override;

	// Whether a character is drawn full width (CJK, full-width forms, emoji).
	static bool isWide(char32_t codepoint);
};

} // namespace toolkit
