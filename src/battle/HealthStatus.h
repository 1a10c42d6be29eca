#pragma once

// How hurt a danmaku looks: the window draws cracks when it changes.

#include <cstdint>

enum class HealthStatus : int32_t {
	FullBlood = 0,
	MinorWound = 1,
	SeriousInjury = 2,
};
