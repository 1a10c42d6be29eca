#pragma once

// How far the player has got with one main-line level. A level only ever moves forward.

#include <cstdint>

enum class LevelState : int32_t {
	Lock = 0,
	UnLock = 1,
	Finished = 2,
};
