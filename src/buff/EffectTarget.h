#pragma once

// The characters a triggered or released buff is started on. Stored values, as in the tables.

#include <cstdint>

enum class EffectTarget : int32_t {
	OneSelf = 0,
	LastEnemy = 1,
	AllEnemy = 2,
	AllFriend = 3,
	RandomEnemy = 4,
	RandomFriend = 5,
};
