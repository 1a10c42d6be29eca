#pragma once

// Whether the periodic call-back of a buff runs only the first time it falls due or every time. Stored values, as in the tables.

#include <cstdint>

enum class BuffCalculateType : int32_t {
	Once = 0,
	Loop = 1,
};
