#pragma once

// The kind of effect a talent level has, as stored in the talent-effect table.

#include <cstdint>

enum class TalentType : int32_t {
	AddFightReward = 1,
	AddNatureReward = 2,
	AddSlot = 3,
	AddAttack = 4,
	Danmaku = 5,
	AttributeEx = 6,
};
