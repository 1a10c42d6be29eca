/*
 * Converts colours between text and four 8-bit channels, and blends or fades them with the factor
 * clamped to 0..1 and the results rounded to the nearest whole step.
 */
#include "toolkit/Color.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

int hexDigit(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}

} // namespace

std::optional<Color> Color::parse(std::string_view text)
{
	// One '#' plus three or four digit pairs; this length check also keeps text[i + 1] in range
	// below.
	if (text.size() != 7 && text.size() != 9)
		return std::nullopt;
	if (text[0] != '#')
		return std::nullopt;
	// Alpha starts opaque, so "#FF8000" gives 255, 128, 0, 255.
	uint8_t bytes[4] = {0, 0, 0, 255};
	for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
		int hi = hexDigit(text[i]);
		int lo = hexDigit(text[i + 1]);
		if (hi < 0 || lo < 0)
			return std::nullopt;
		bytes[k] = static_cast<uint8_t>(hi * 16 + lo);
	}
	return Color{bytes[0], bytes[1], bytes[2], bytes[3]};
}

std::string Color::toString() const
{
	static const char* digits = "0123456789ABCDEF";
	std::string out = "#";
	for (uint8_t v : {r, g, b, a}) {
		out += digits[v >> 4];
		out += digits[v & 15];
	}
	return out;
}

Color Color::lerp(Color from, Color to, float t)
{
	t = std::clamp(t, 0.0f, 1.0f);
	auto mix = [t](uint8_t a, uint8_t b) {
		// Rounded, not cut off: 10 to 20 at t = 0.25 is 12.5 and gives 13.
		return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
	};
	return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

Color Color::withAlpha(float alpha) const
{
	alpha = std::clamp(alpha, 0.0f, 1.0f);
	return {r, g, b, static_cast<uint8_t>(std::lround(a * alpha))};
}

} // namespace toolkit
