#pragma once

// Which reward the next rewarded ad pays. The values are stored and must not
// change.

#include <cstdint>

enum class RwardAdType : int32_t {
	NormalDiamond = 0,
	HeroLevelUp = 1,
	HeroClear = 2,
	ChallengeResurgence = 3,
	ResetAttribute = 4,
	ResetBoss = 5,
	ResetBox = 6,
	AddDanmaku = 7,
};
