#pragma once

// The kind of battle the live room runs right now.

#include <cstdint>

enum class BattleType : int32_t {
	Normal = 0,
	Level = 1,
	Boss = 2,
};
