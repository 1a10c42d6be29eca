#pragma once

// The two ways the rules turn a single-precision value into an int: truncation toward zero
// (payouts) and the nearest int with halves to the even neighbour (attribute totals and
// re-roll ranges). Both clamp to the int range first and turn NaN into 0, so an overflowing
// bonus can never become a negative payout.

#include <cstdint>

class FloatToInt {
public:
	static int32_t Truncate(float value);
	static int32_t Nearest(float value);
};
