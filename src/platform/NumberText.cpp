#include "platform/NumberText.h"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace platform {

namespace {

template <class T>
std::optional<T> parseFromChars(std::string_view text)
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

// The browser build's C++ library (libc++ 13) reads only integers with
// from_chars; there floats go through strtof and strtod under the same rules:
// no blanks, no sign '+', no hexadecimal, every character used, in range.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
constexpr bool kFloatsByStrtod = true;
#else
constexpr bool kFloatsByStrtod = false;
#endif

template <class T>
std::optional<T> parseByStrtod(std::string_view text)
{
	if (text.empty() || text.front() == '+' || text.find_first_of(" \t\n\r\f\vxX") != std::string_view::npos)
		return std::nullopt;
	const std::string copy(text);
	char* end = nullptr;
	errno = 0;
	T value{};
	if constexpr (std::is_same_v<T, float>)
		value = std::strtof(copy.c_str(), &end);
	else
		value = std::strtod(copy.c_str(), &end);
	if (errno == ERANGE || end != copy.c_str() + copy.size() || !std::isfinite(value))
		return std::nullopt;
	return value;
}

template <class T>
std::optional<T> parseWhole(std::string_view text)
{
	if constexpr (kFloatsByStrtod && std::is_floating_point_v<T>)
		return parseByStrtod<T>(text);
	else
		return parseFromChars<T>(text);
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
