#pragma once

// How a buff ends when its time runs out: at once, or one layer at a time. Stored values, as in the tables.

#include <cstdint>

enum class BuffShutDownType : int32_t {
	None = 0,
	All = 1,
	Layer = 2,
};
