/*
 * Both rounding overloads settle the fraction first and then share one clamping conversion, so its
 * final cast sees a value that fits.
 */
#include "battle/BattleMath.h"

#include <cmath>
#include <limits>

int32_t BattleMath::ToInt(double value)
{
	// NaN fails both range comparisons below, so it has to leave before the cast.
	if (std::isnan(value))
		return 0;
	if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
		return std::numeric_limits<int32_t>::max();
	if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
		return std::numeric_limits<int32_t>::min();
	return static_cast<int32_t>(value);
}

// The default rounding mode rounds halves to even.
int32_t BattleMath::RoundToInt(double value)
{
	return ToInt(std::nearbyint(value));
}

int32_t BattleMath::RoundToInt(float value)
{
	return ToInt(static_cast<double>(std::nearbyint(value)));
}
