#pragma once

// What a running buff does; each kind has its own builder in the buff manager. Stored values, as in the tables.

#include <cstdint>

enum class BuffType : int32_t {
	none = 0,
	AddAttack = 1,
	FinalDamage = 2,
	SpecifyAttack = 3,
	OverlayAttack = 4,
	DamageDeepen = 5,
	FirsExDamage = 6,
	AttributeConvert = 7,
	DOT = 8,
	UniqueSkill = 9,
	KillLowGrade = 10,
};
