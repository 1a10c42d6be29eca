/*
 * Converts UTF-8 text into positioned runs in three passes. parse() decodes the text and turns
 * tags into a style index per character, layout() measures those characters and splits them into
 * index ranges, one per line, and a last pass trims, limits and ellipsizes the ranges and groups
 * neighbours of equal style into runs. The passes share indices into the same glyph list and style
 * table, so characters and styles must stay parallel. decode() and append() are the two directions
 * of the UTF-8 conversion used throughout.
 */
#include "toolkit/TextLayout.h"

#include "toolkit/TextMeasurer.h"

#include <platform/NumberText.h>

#include <algorithm>

namespace toolkit {

namespace {

// style is an index into ParsedText::table, which keeps glyphs small and cheap to copy.
struct Glyph {
	char32_t cp;
	int style;
	float advance;
};

bool isSpace(char32_t c)
{
	return c == ' ' || c == '\t' || c == 0x3000;
}

bool isWide(char32_t c)
{
	return FixedTextMeasurer::isWide(c);
}

// Characters that must not begin a line (they close what came before).
bool closesLine(char32_t c)
{
	static const std::u32string_view closing = U"，。、；：？！）》」』】〕〉”’…·,.;:?!)]}%";
	return closing.find(c) != std::u32string_view::npos;
}

// Characters that must not end a line (they open what comes next).
bool opensLine(char32_t c)
{
	static const std::u32string_view opening = U"（《「『【〔〈“‘([{";
	return opening.find(c) != std::u32string_view::npos;
}

// Tells whether a line may end after glyph i. The punctuation rules come first, so "好，" is not
// split although 好 is wide; two Latin letters offer no break, and the end of the text does.
bool breakAfter(const std::vector<Glyph>& g, std::size_t i)
{
	if (i + 1 >= g.size())
		return true;
	char32_t a = g[i].cp;
	char32_t b = g[i + 1].cp;
	if (opensLine(a) || closesLine(b))
		return false;
	return isSpace(a) || isWide(a) || isWide(b);
}

// chars and styles have equal length; table[0] is the base style.
struct ParsedText {
	std::u32string chars;
	std::vector<int> styles;
	std::vector<TextSpanStyle> table;
};

ParsedText parse(std::string_view text, bool markup, const TextSpanStyle& base)
{
	ParsedText out;
	out.table.push_back(base);
	// Holds one entry more than tagStack, the base style at the bottom, so closing the outermost
	// tag still leaves a style to return to.
	std::vector<TextSpanStyle> stack{base};
	std::vector<std::string> tagStack;
	int current = 0;
	auto styleIndex = [&out](const TextSpanStyle& s) {
		for (std::size_t i = 0; i < out.table.size(); ++i) {
			if (out.table[i] == s)
				return static_cast<int>(i);
		}
		out.table.push_back(s);
		return static_cast<int>(out.table.size() - 1);
	};
	std::u32string chars = TextLayout::decode(text);
	std::size_t i = 0;
	while (i < chars.size()) {
		if (markup && chars[i] == U'[') {
			std::size_t close = chars.find(U']', i + 1);
			// Limits a tag to 38 characters between the brackets; a longer stretch is ordinary
			// text.
			if (close != std::u32string::npos && close - i < 40) {
				std::string tag;
				for (std::size_t k = i + 1; k < close; ++k)
					TextLayout::append(tag, chars[k]);
				bool handled = false;
				if (!tag.empty() && tag[0] == '/') {
					std::string name = tag.substr(1);
					// Only the innermost open tag can be closed: in "[b][i]x[/b]" the "[/b]" is
					// shown as text.
					if (!tagStack.empty() && tagStack.back() == name) {
						tagStack.pop_back();
						stack.pop_back();
						current = styleIndex(stack.back());
						handled = true;
					}
				} else {
					TextSpanStyle s = stack.back();
					std::string name = tag.substr(0, tag.find('='));
					std::string value = tag.find('=') == std::string::npos ? "" : tag.substr(tag.find('=') + 1);
					if (name == "color") {
						if (auto c = Color::parse(value)) {
							s.color = *c;
							handled = true;
						}
					} else if (name == "size") {
						if (auto n = platform::NumberText::parseInt32(value); n && *n > 0 && *n <= 200) {
							s.size = static_cast<float>(*n);
							handled = true;
						}
					} else if (value.empty() && (name == "b" || name == "i" || name == "u")) {
						(name == "b" ? s.bold : name == "i" ? s.italic : s.underline) = true;
						handled = true;
					}
					if (handled) {
						tagStack.push_back(name);
						stack.push_back(s);
						current = styleIndex(s);
					}
				}
				if (handled) {
					i = close + 1;
					continue;
				}
			}
		}
		// A rejected tag lands here too: its '[' is kept and scanning resumes right behind it, so
		// a valid tag further on is still found.
		out.chars.push_back(chars[i]);
		out.styles.push_back(current);
		++i;
	}
	return out;
}

} // namespace

std::u32string TextLayout::decode(std::string_view s)
{
	std::u32string out;
	out.reserve(s.size());
	std::size_t i = 0;
	while (i < s.size()) {
		auto b = static_cast<unsigned char>(s[i]);
		char32_t cp = 0xFFFD;
		std::size_t len = 1;
		if (b < 0x80) {
			cp = b;
		} else if ((b >> 5) == 0x6) {
			len = 2;
		} else if ((b >> 4) == 0xE) {
			len = 3;
		} else if ((b >> 3) == 0x1E) {
			len = 4;
		}
		if (len > 1) {
			if (i + len > s.size()) {
				cp = 0xFFFD;
				len = 1;
			} else {
				// Strips the length bits from the lead byte. For C3 A9, C3 & 1F is 3, and (3 << 6)
				// | 29 gives E9, é.
				cp = b & (0xFF >> (len + 1));
				bool ok = true;
				for (std::size_t k = 1; k < len; ++k) {
					auto c = static_cast<unsigned char>(s[i + k]);
					if ((c >> 6) != 0x2) {
						ok = false;
						break;
					}
					cp = (cp << 6) | (c & 0x3F);
				}
				// Consuming just one byte after a bad sequence lets decoding pick up again at the
				// next valid character.
				if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
					cp = 0xFFFD;
					len = 1;
				}
			}
		}
		out.push_back(cp);
		i += len;
	}
	return out;
}

void TextLayout::append(std::string& out, char32_t cp)
{
	if (cp < 0x80) {
		out += static_cast<char>(cp);
	} else if (cp < 0x800) {
		out += static_cast<char>(0xC0 | (cp >> 6));
		out += static_cast<char>(0x80 | (cp & 0x3F));
	} else if (cp < 0x10000) {
		out += static_cast<char>(0xE0 | (cp >> 12));
		out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (cp & 0x3F));
	} else {
		out += static_cast<char>(0xF0 | (cp >> 18));
		out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
		out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (cp & 0x3F));
	}
}

std::size_t TextLayout::length(std::string_view utf8)
{
	return decode(utf8).size();
}

std::string TextLayout::stripMarkup(std::string_view text)
{
	ParsedText parsed = parse(text, true, {});
	std::string out;
	for (char32_t c : parsed.chars)
		append(out, c);
	return out;
}

TextLayoutResult TextLayout::layout(const TextLayoutInput& in, TextMeasurer& measurer)
{
	ParsedText parsed = parse(in.text, in.markup, in.base);
	std::vector<Glyph> glyphs;
	glyphs.reserve(parsed.chars.size());
	for (std::size_t i = 0; i < parsed.chars.size(); ++i) {
		const TextSpanStyle& s = parsed.table[static_cast<std::size_t>(parsed.styles[i])];
		char32_t c = parsed.chars[i];
		// Line breaks stay in the list with no width, so glyph indices keep matching the parsed
		// characters.
		float adv = (c == '\n' || c == '\r') ? 0 : measurer.advance(in.font, s.size, c, s.bold);
		glyphs.push_back({c, parsed.styles[i], adv});
	}

	// Greedy line filling over break opportunities.
	std::vector<std::pair<std::size_t, std::size_t>> ranges;
	bool wrapping = in.wrap && in.maxWidth > 0;
	std::size_t start = 0;
	float w = 0;
	// Index of the last glyph the current line may end after, or -1 when there is none.
	std::ptrdiff_t lastBreak = -1;
	for (std::size_t i = 0; i < glyphs.size(); ++i) {
		const Glyph& g = glyphs[i];
		if (g.cp == '\r')
			continue;
		if (g.cp == '\n') {
			ranges.push_back({start, i});
			start = i + 1;
			w = 0;
			lastBreak = -1;
			continue;
		}
		// Requiring i > start leaves at least one glyph on a line, so a glyph wider than maxWidth
		// cannot produce endless empty lines.
		if (wrapping && i > start && w + g.advance > in.maxWidth) {
			// The blank that overflows serves as the break itself and appears on neither line.
			if (isSpace(g.cp)) {
				ranges.push_back({start, i});
				start = i + 1;
				w = 0;
				lastBreak = -1;
				continue;
			}
			if (closesLine(g.cp)) {
				// Closing punctuation hangs past the edge rather than open a line.
				w += g.advance;
				if (breakAfter(glyphs, i))
					lastBreak = static_cast<std::ptrdiff_t>(i);
				continue;
			}
			// Cuts after the last break, or in front of this glyph when a single word fills the
			// line. With maxWidth 50 and 10 per glyph, "ab cdefg" overflows at 'e'; the break
			// after the blank gives "ab " and carries "cd" over.
			std::size_t cut = lastBreak >= static_cast<std::ptrdiff_t>(start) ? static_cast<std::size_t>(lastBreak) + 1 : i;
			ranges.push_back({start, cut});
			start = cut;
			while (start < i && isSpace(glyphs[start].cp))
				++start;
			w = 0;
			lastBreak = -1;
			// The carried glyphs already belong to the new line, so its width and last break are
			// rebuilt from them before this glyph is added.
			for (std::size_t k = start; k < i; ++k) {
				w += glyphs[k].advance;
				if (breakAfter(glyphs, k))
					lastBreak = static_cast<std::ptrdiff_t>(k);
			}
		}
		w += g.advance;
		if (breakAfter(glyphs, i))
			lastBreak = static_cast<std::ptrdiff_t>(i);
	}
	// Added unconditionally, so an empty text or a final line break still yields a line, with the
	// height of the base font.
	ranges.push_back({start, glyphs.size()});

	TextLayoutResult result;
	float baseHeight = measurer.lineHeight(in.font, in.base.size);
	float y = 0;
	for (std::size_t li = 0; li < ranges.size(); ++li) {
		auto [from, to] = ranges[li];
		// Trailing blanks take no room at a wrapped line's end.
		while (to > from && (isSpace(glyphs[to - 1].cp) || glyphs[to - 1].cp == '\r'))
			--to;
		float lineHeight = 0;
		for (std::size_t k = from; k < to; ++k)
			lineHeight = std::max(
				lineHeight, measurer.lineHeight(in.font, parsed.table[static_cast<std::size_t>(glyphs[k].style)].size));
		if (lineHeight == 0)
			lineHeight = baseHeight;
		float nextY = y + (li > 0 ? in.lineGap : 0);
		// The first line is kept even if it is taller than the limit.
		if (in.maxHeight > 0 && nextY + lineHeight > in.maxHeight + 0.5f && !result.lines.empty()) {
			result.truncated = true;
			break;
		}
		y = nextY;
		LaidLine line;
		line.y = y;
		line.height = lineHeight;
		std::vector<Glyph> lineGlyphs(glyphs.begin() + static_cast<std::ptrdiff_t>(from),
			glyphs.begin() + static_cast<std::ptrdiff_t>(to));
		float lineWidth = 0;
		for (const Glyph& g : lineGlyphs)
			lineWidth += g.advance;
		bool overflow = in.maxWidth > 0 && lineWidth > in.maxWidth + 0.5f;
		// Guesses that the next line will be as tall as this one, because the ellipsis has to go
		// on the last line that fits. With maxHeight 60 and lines of 30, the first line passes
		// (60) and the second is marked (90) if a third exists.
		bool lastVisible = li + 1 < ranges.size() && in.maxHeight > 0 &&
			y + lineHeight + in.lineGap + lineHeight > in.maxHeight + 0.5f;
		if (in.ellipsis && (overflow || lastVisible) && !lineGlyphs.empty()) {
			int style = lineGlyphs.back().style;
			float ellipsisWidth =
				measurer.advance(in.font, parsed.table[static_cast<std::size_t>(style)].size, U'…', false);
			// Without a width limit the ellipsis is simply added and no glyph is removed.
			float limit = in.maxWidth > 0 ? in.maxWidth : lineWidth + ellipsisWidth;
			// Ten glyphs of 10 in a width of 100 lose one to make room for an ellipsis of 10.
			while (!lineGlyphs.empty() && lineWidth + ellipsisWidth > limit + 0.5f) {
				lineWidth -= lineGlyphs.back().advance;
				lineGlyphs.pop_back();
			}
			lineGlyphs.push_back({U'…', style, ellipsisWidth});
			lineWidth += ellipsisWidth;
			result.truncated = true;
		}
		float x = 0;
		for (const Glyph& g : lineGlyphs) {
			const TextSpanStyle& s = parsed.table[static_cast<std::size_t>(g.style)];
			// Neighbours with equal styles share a run even if a tag stood between them.
			if (line.runs.empty() || !(line.runs.back().style == s)) {
				line.runs.push_back({{}, s, x, 0});
			}
			append(line.runs.back().text, g.cp);
			line.runs.back().width += g.advance;
			x += g.advance;
		}
		line.width = x;
		result.width = std::max(result.width, x);
		result.lines.push_back(std::move(line));
		y += lineHeight;
		// Text after an ellipsis is not laid out, including later lines when only the width was
		// exceeded.
		if (result.truncated && in.ellipsis)
			break;
	}
	// Includes the gaps between lines but none after the last.
	result.height = y;
	return result;
}

} // namespace toolkit
