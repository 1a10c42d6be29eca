#pragma once

// Small shared helpers: distinct random picks, the weighted pick, the short
// currency display and hours to seconds. Draws come from the engine's random
// source (a fixed-seed fallback when no engine runs), so a seeded run replays.
//
// The short display divides in single precision and prints the float with
// two decimals rounded from its exact binary value: 10025 / 1000 is stored
// as 10.0249996..., so 10025 shows "10.02K". Tests pin this.

#include "core/Global.h"
#include "core/LogUtil.h"

#include "platform/Random.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

class MathUtil {
public:
	// `nums` distinct integers from [min, max), in draw order; empty (and the
	// error "nums is not enough") when the range holds fewer than `nums`.
	static std::vector<int32_t> GetRandom(int32_t nums, int32_t min, int32_t max);
	// `nums` distinct values picked by uniform index; empty (and the same
	// error) when the list holds fewer than `nums` distinct values.
	template <class T>
	static std::vector<T> GetRandom(int32_t nums, const std::vector<T>& list);

	// How large figures are written, the player's choice in the settings: the
	// short K/M form, Chinese ten-thousands and hundred-millions, or powers of
	// ten. Figures up to 10000 are written out whole in every style.
	enum class NumberStyle { Short = 0, Chinese = 1, Scientific = 2 };
	static NumberStyle numberStyle;

	static std::string GetCurrencyDisplay(int64_t value);
	static std::string GetCurrencyDisplay(int64_t value, NumberStyle style);
	static int32_t GetSecond(int32_t hour);

	// Weighted pick over rows of (value, weight in percent) with a draw from [0, 100).
	static int32_t GetRandomTarget(const std::vector<std::vector<int32_t>>& array);
	// The same with a given draw.
	static int32_t PickTarget(const std::vector<std::vector<int32_t>>& array, int32_t draw);

	// The source the draws come from.
	static platform::Random& Source();
};

template <class T>
std::vector<T> MathUtil::GetRandom(int32_t nums, const std::vector<T>& list)
{
	std::vector<T> distinct;
	for (const T& value : list) {
		if (std::find(distinct.begin(), distinct.end(), value) == distinct.end())
			distinct.push_back(value);
	}
	std::vector<T> picked;
	if (nums <= 0)
		return picked;
	if (static_cast<int64_t>(distinct.size()) < nums) {
		LogUtil::Error("MathUtil", "nums is not enough");
		return picked;
	}
	while (static_cast<int32_t>(picked.size()) < nums) {
		const T& value = list[static_cast<std::size_t>(Source().range(0, static_cast<int32_t>(list.size())))];
		if (std::find(picked.begin(), picked.end(), value) == picked.end())
			picked.push_back(value);
	}
	return picked;
}
