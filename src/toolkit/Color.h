#pragma once

// An 8-bit RGBA colour. Description files write colours as "#RRGGBB" or
// "#RRGGBBAA"; anything else is refused so that a typo shows up at load time
// instead of as a black label.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

struct Color {
	uint8_t r = 255;
	uint8_t g = 255;
	uint8_t b = 255;
	uint8_t a = 255;

	friend bool operator==(const Color&, const Color&) = default;

	// Parsing and printing the description-file form.
	static std::optional<Color> parse(std::string_view text);
	std::string toString() const;

	// Component-wise interpolation, t in [0, 1].
	static Color lerp(Color from, Color to, float t);
	// This colour with its alpha multiplied by `alpha` (0..1).
	Color withAlpha(float alpha) const;

	static constexpr Color white() { return {255, 255, 255, 255}; }
	static constexpr Color black() { return {0, 0, 0, 255}; }
	static constexpr Color yellow() { return {255, 255, 0, 255}; }
};

} // namespace toolkit
