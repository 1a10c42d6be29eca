#pragma once

// Whether a bonus row carries a flat amount or a fraction (stored x10000 in the tables). Stored values, as in the tables.

#include <cstdint>

enum class ValueType : int32_t {
	None = 0,
	Absolute = 1,
	Relative = 2,
};
