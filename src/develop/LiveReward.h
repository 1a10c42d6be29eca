#pragma once

// The summed reward bonuses of a list of talents, keyed 0..3 = currency id - 1: flat amounts
// and relative factors.

#include "platform/OrderedMap.h"

#include <cstdint>

struct LiveReward {
	platform::OrderedMap<int32_t, int32_t> AbsValue;
	platform::OrderedMap<int32_t, float> RelativeVale;
};
