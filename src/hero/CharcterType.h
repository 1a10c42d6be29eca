#pragma once

// Whether a character is a streamer or a danmaku enemy (stored value).

#include <cstdint>

enum class CharcterType : int32_t {
	none = 0,
	hero = 1,
	monster = 2,
};
