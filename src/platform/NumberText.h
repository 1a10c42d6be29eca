#pragma once

// Strict number parsing for everything read from text: table cells, preference
// values, command-line options, packed id lists. The whole cell must be the
// number (no blanks, no trailing characters, no "+"), and a value that does not
// fit the target type is an error rather than a wrapped or clamped number, so
// "12abc", "", " 7" and "99999999999" are all refused.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

class NumberText {
public:
	// Decimal integers with an optional leading '-'.
	static std::optional<int32_t> parseInt32(std::string_view text);
	static std::optional<int64_t> parseInt64(std::string_view text);
	// Decimal floats in plain or exponent notation; "nan" and "inf" are refused.
	static std::optional<float> parseFloat(std::string_view text);
	static std::optional<double> parseDouble(std::string_view text);
};

} // namespace platform
