#pragma once

// The one way battle numbers become ints: NaN counts as 0 and anything beyond the int range
// stops at its edge, so a huge attack or a broken factor never wraps into a negative hit.
// Rounding is to the nearest int with halves to even, as every payout and hit expects.

#include <cstdint>

class BattleMath {
public:
	static int32_t ToInt(double value);
	static int32_t RoundToInt(double value);
	static int32_t RoundToInt(float value);
};
