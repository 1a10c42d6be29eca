#pragma once

// Why a streamer's level-up was refused (HeroManager::LevelUp's reson), with its stored numbers;
// Done when it went through. NoData is ours: the streamer or its level row is missing.

#include <cstdint>

enum class LevelUpReason : int32_t {
	Done = 0,
	TooFewViews = 1,
	TopLevel = 2,
	LeaderLevel = 3,
	NoData = 4,
};
