#pragma once

// What a second start of a buff does to the instance already running on the character. Stored values, as in the tables.

#include <cstdint>

enum class BuffOverlap : int32_t {
	None = 0,
	StackedTime = 1,
	StackedLayer = 2,
	ResterTime = 3,
	ResteOverlay = 4,
};
