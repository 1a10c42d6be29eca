#pragma once

// When the battle starts a buff: on the room's attributes, on a tap, on the owner's skill release, or once when the team is set up. Stored values, as in the tables.

#include <cstdint>

enum class TriggerType : int32_t {
	None = 0,
	AssignAttribute = 1,
	OnAttack = 2,
	OnSkill = 3,
	OnBattle = 4,
};
