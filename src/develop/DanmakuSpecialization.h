#pragma once

// The per-attribute danmaku bonuses of the attribute talents: for each attribute 1..14 a 5 x 2
// grid. Rows 0..3 column 0 are the extra chances of green, blue, purple and orange danmaku in a
// room with that attribute; row 4 column 1 the extra diamonds of a boss reward.

#include "platform/OrderedMap.h"

#include <array>
#include <cstdint>

struct DanmakuSpecialization {
	using Grid = std::array<std::array<float, 2>, 5>;

	DanmakuSpecialization();

	platform::OrderedMap<int32_t, Grid> relativeVale;
};
