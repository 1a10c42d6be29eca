#pragma once

// A danmaku's colour: how tough it is, what it pays and how many challenge points it is worth.

#include <cstdint>

enum class MonsterQuality : int32_t {
	none = 0,
	white = 1,
	green = 2,
	blue = 3,
	purple = 4,
	orange = 5,
};
