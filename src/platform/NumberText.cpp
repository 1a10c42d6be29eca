#include "platform/NumberText.h"

#include <charconv>
#include <cmath>

namespace platform {

namespace {

template <class T>
std::optional<T> parseWhole(std::string_view text)
{
	if (text.empty())
		return std::nullopt;
	T value{};
	const char* first = text.data();
	const char* last = text.data() + text.size();
	// from_chars already refuses a leading '+' and blanks; what it leaves us to
	// check is that it consumed every character and did not overflow.
	auto [end, error] = std::from_chars(first, last, value);
	if (error != std::errc() || end != last)
		return std::nullopt;
	if constexpr (std::is_floating_point_v<T>) {
		if (!std::isfinite(value))
			return std::nullopt;
	}
	return value;
}

} // namespace

std::optional<int32_t> NumberText::parseInt32(std::string_view text)
{
	return parseWhole<int32_t>(text);
}

std::optional<int64_t> NumberText::parseInt64(std::string_view text)
{
	return parseWhole<int64_t>(text);
}

std::optional<float> NumberText::parseFloat(std::string_view text)
{
	return parseWhole<float>(text);
}

std::optional<double> NumberText::parseDouble(std::string_view text)
{
	return parseWhole<double>(text);
}

} // namespace platform
