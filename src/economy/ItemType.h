#pragma once

// The kind of an item table row, as stored in the tables and the save. `none` is the bag
// window's "everything" filter; 1, 5, 6 and 7 are unused.

#include <cstdint>

enum class ItemType : int32_t {
	none = 0,
	ornament = 2,
	floor = 3,
	wall = 4,
	currency = 8,
	pice = 9,
};
