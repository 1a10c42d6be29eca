#pragma once

// The button a red point belongs to. The value is also the button's index among the children
// of a window's system bar; `Tile` is the main screen's archive button.

#include <cstdint>

enum class SystemType : int32_t {
	None = 0,
	Battle = 1,
	Shop = 2,
	Talent = 3,
	Bag = 4,
	Achivement = 5,
	Tile = 6,
	Task = 7,
};
