/*
 * Draws random picks and formats large figures. Both the distinct and the weighted pick take their
 * numbers from Source, so they advance one shared sequence; PickTarget holds the weighted rule
 * apart from the draw, which lets a caller supply a fixed one. The currency display follows the
 * static numberStyle unless a style is passed.
 */
#include "core/MathUtil.h"

#include "platform/Engine.h"

#include <fmt/format.h>

#include <limits>

platform::Random& MathUtil::Source()
{
	static platform::Random fallback;
	platform::Engine* engine = platform::Engine::current();
	return engine ? engine->random() : fallback;
}

std::vector<int32_t> MathUtil::GetRandom(int32_t nums, int32_t min, int32_t max)
{
	std::vector<int32_t> picked;
	if (nums <= 0)
		return picked;
	// Widened to 64 bits so that max - min cannot overflow. The check also guarantees that the
	// loop below can finish, as it redraws until it has enough distinct values.
	if (static_cast<int64_t>(max) - min < nums) {
		LogUtil::Error("MathUtil", "nums is not enough");
		return picked;
	}
	while (static_cast<int32_t>(picked.size()) < nums) {
		int32_t value = Source().range(min, max);
		if (std::find(picked.begin(), picked.end(), value) == picked.end())
			picked.push_back(value);
	}
	return picked;
}

MathUtil::NumberStyle MathUtil::numberStyle = MathUtil::NumberStyle::Short;

std::string MathUtil::GetCurrencyDisplay(int64_t value)
{
	return GetCurrencyDisplay(value, numberStyle);
}

std::string MathUtil::GetCurrencyDisplay(int64_t value, NumberStyle style)
{
	if (style == NumberStyle::Chinese) {
		// The unit characters wan (ten thousand) and yi (a hundred million);
		// they are part of the number in both languages.
		constexpr int64_t kWan = 10000;
		constexpr int64_t kYi = 100000000;
		// Exactly 100000000 already takes the larger unit, while exactly 10000 is still written
		// whole; 12345 becomes 1.23 of the smaller unit.
		if (value >= kYi)
			return fmt::format("{0:.2f}\u4ebf", static_cast<double>(value) / static_cast<double>(kYi));
		if (value > kWan)
			return fmt::format("{0:.2f}\u4e07", static_cast<double>(value) / static_cast<double>(kWan));
		return std::to_string(value);
	}
	if (style == NumberStyle::Scientific) {
		if (value <= 10000 && value >= -10000)
			return std::to_string(value);
		int exponent = 0;
		double mantissa = static_cast<double>(value);
		// Both signs are scaled: 123456 is divided five times to 1.23456 and shows as "1.23e5".
		while (mantissa >= 10.0 || mantissa <= -10.0) {
			mantissa /= 10.0;
			++exponent;
		}
		// 9.995 rounds up to the next power.
		std::string digits = fmt::format("{0:.2f}", mantissa);
		if (digits == "10.00" || digits == "-10.00") {
			digits = mantissa < 0 ? "-1.00" : "1.00";
			++exponent;
		}
		return fmt::format("{0}e{1}", digits, exponent);
	}
	if (value > Global::MEGA)
		return fmt::format("{0:.2f}M", static_cast<float>(value) / static_cast<float>(Global::MEGA));
	if (value > 10000)
		return fmt::format("{0:.2f}K", static_cast<float>(value) / static_cast<float>(Global::KILO));
	return std::to_string(value);
}

// Multiplies in 64 bits and clamps: 600000 hours would be 2160000000 seconds, so the result is
// 2147483647.
int32_t MathUtil::GetSecond(int32_t hour)
{
	int64_t seconds = static_cast<int64_t>(hour) * 3600;
	return static_cast<int32_t>(std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(),
		std::numeric_limits<int32_t>::max()));
}

int32_t MathUtil::GetRandomTarget(const std::vector<std::vector<int32_t>>& array)
{
	return PickTarget(array, Source().range(0, 100));
}

// Adds up the weights and returns the first row whose running sum exceeds the draw. With rows (7,
// 30) and (9, 70), a draw of 29 gives 7 and a draw of 30 gives 9. A draw at or above the total
// weight gives 0.
int32_t MathUtil::PickTarget(const std::vector<std::vector<int32_t>>& array, int32_t draw)
{
	// All rows are checked before picking, so one short row yields 0 even if an earlier row would
	// have won.
	for (const auto& row : array) {
		if (row.size() < 2) {
			LogUtil::Warning("MathUtil", "Random number group format error");
			return 0;
		}
	}
	int32_t sum = 0;
	for (const auto& row : array) {
		sum += row[1];
		if (sum > draw)
			return row[0];
	}
	return 0;
}
