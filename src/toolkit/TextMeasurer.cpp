/*
 * Supplies the default line height, where size 24 gives 30, and fixed character widths that need
 * no font.
 */
#include "toolkit/TextMeasurer.h"

namespace toolkit {

float TextMeasurer::lineHeight(std::string_view, float size)
{
	return size * 1.25f;
}

float FixedTextMeasurer::advance(std::string_view, float size, char32_t codepoint, bool)
{
	return isWide(codepoint) ? size : size * 0.5f;
}

// TextLayout also calls this to find line breaks, whichever measurer is in use, so changing a
// range moves wraps as well.
bool FixedTextMeasurer::isWide(char32_t cp)
{
	return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
		(cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
		(cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

} // namespace toolkit
