#pragma once

// Passive skills start through their trigger; active ones when the player taps the streamer. Stored values, as in the tables.

#include <cstdint>

enum class SkillType : int32_t {
	Passive = 0,
	Active = 1,
};
