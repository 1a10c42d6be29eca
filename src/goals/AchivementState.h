#pragma once

// Where an achievement stands: its goal reached with the reward waiting, still open, or paid
// at the end of its chain. The values order the achievement list (waiting rewards first).

#include <cstdint>

enum class AchivementState : int32_t {
	Complete = 0,
	Unfinished = 1,
	Finished = 2,
};
