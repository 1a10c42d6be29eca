#include "hero/FloatToInt.h"

#include <cmath>
#include <limits>

namespace {

// 2^31 is exactly representable; anything at or beyond it does not fit.
constexpr float kTwo31 = 2147483648.0f;

int32_t Clamped(float whole)
{
	if (std::isnan(whole))
		return 0;
	if (whole >= kTwo31)
		return std::numeric_limits<int32_t>::max();
	if (whole < -kTwo31)
		return std::numeric_limits<int32_t>::min();
	return static_cast<int32_t>(whole);
}

} // namespace

int32_t FloatToInt::Truncate(float value)
{
	return Clamped(std::trunc(value));
}

int32_t FloatToInt::Nearest(float value)
{
	// The default floating-point environment rounds halves to even.
	return Clamped(std::nearbyint(value));
}
