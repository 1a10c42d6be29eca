#pragma once

// A streamer's sex as the save stores it; nothing assigns it, so it stays 0.

#include <cstdint>

enum class SexType : int32_t {
	boy = 1,
	girl = 2,
};
