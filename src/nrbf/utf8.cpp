/*
 * Decodes, checks and writes UTF-8 one character at a time; isValidUtf8 steps through a text by
 * the lengths decodeUtf8 returns.
 */
#include "nrbf/utf8.h"

#include <cstring>

namespace nrbf {

// A return of 0 may leave cp half built, so callers must test the length before they use it.
std::size_t decodeUtf8(const uint8_t* s, std::size_t size, uint32_t& cp)
{
	if (size == 0)
		return 0;
	uint8_t b0 = s[0];
	if (b0 < 0x80) {
		cp = b0;
		return 1;
	}
	std::size_t len;
	uint32_t min;
	if ((b0 & 0xE0) == 0xC0) {
		len = 2;
		cp = b0 & 0x1F;
		min = 0x80;
	} else if ((b0 & 0xF0) == 0xE0) {
		len = 3;
		cp = b0 & 0x0F;
		min = 0x800;
	} else if ((b0 & 0xF8) == 0xF0) {
		len = 4;
		cp = b0 & 0x07;
		min = 0x10000;
	} else {
		return 0;
	}
	if (size < len)
		return 0;
	for (std::size_t i = 1; i < len; ++i) {
		if ((s[i] & 0xC0) != 0x80)
			return 0;
		// Each continuation byte adds six bits: E2 82 AC starts as 0x02, becomes 0x82 and ends as
		// 0x20AC.
		cp = (cp << 6) | (s[i] & 0x3F);
	}
	// min refuses overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte form must reach.
	if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
		return 0;
	return len;
}

bool isValidUtf8(const uint8_t* s, std::size_t size)
{
	std::size_t i = 0;
	while (i < size) {
		// Most text in a save is ASCII member names; skip it eight bytes at
		// a time.
		if (i + 8 <= size) {
			uint64_t block;
			// Copied because s + i may not be aligned for a uint64_t.
			std::memcpy(&block, s + i, 8);
			if ((block & 0x8080808080808080ull) == 0) {
				i += 8;
				continue;
			}
		}
		if (s[i] < 0x80) {
			++i;
			continue;
		}
		uint32_t cp;
		std::size_t n = decodeUtf8(s + i, size - i, cp);
		if (n == 0)
			return false;
		i += n;
	}
	return true;
}

// Neither the room in out nor the range of cp is checked: the caller provides up to four free
// bytes at out + length.
void appendUtf8(uint32_t cp, uint8_t* out, std::size_t& length)
{
	if (cp < 0x80) {
		out[length++] = static_cast<uint8_t>(cp);
	} else if (cp < 0x800) {
		out[length++] = static_cast<uint8_t>(0xC0 | (cp >> 6));
		out[length++] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
	} else if (cp < 0x10000) {
		out[length++] = static_cast<uint8_t>(0xE0 | (cp >> 12));
		out[length++] = static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F));
		out[length++] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
	} else {
		out[length++] = static_cast<uint8_t>(0xF0 | (cp >> 18));
		out[length++] = static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3F));
		out[length++] = static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F));
		out[length++] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
	}
}

} // namespace nrbf
