#pragma once

// Which danmaku an extra-attack buff hits. Stored values, as in the tables.

#include <cstdint>

enum class AttackTarget : int32_t {
	Default = 0,
	Random = 1,
	All = 2,
};
