#pragma once

// Why the leader's level-up was refused (LeaderManager::LevelUp's reson), with its stored
// numbers; Done when it went through.

#include <cstdint>

enum class LeaderLevelUpReason : int32_t {
	Done = 0,
	TooFewExperience = 1,
	TopLevel = 2,
};
