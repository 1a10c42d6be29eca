#pragma once

// Where a talent effect counts: the live room or the boss challenges.

#include <cstdint>

enum class BattleScene : int32_t {
	None = 0,
	Live = 1,
	Boss = 2,
};
