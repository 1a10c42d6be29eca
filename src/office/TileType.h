#pragma once

// What stands on an office cell, as stored in the save.

#include <cstdint>

enum class TileType : int32_t {
	none = 0,
	hero = 1,
	item = 2,
};
