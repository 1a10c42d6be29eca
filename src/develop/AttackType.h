#pragma once

// Whether an attack talent raises the attack or the damage dealt.

#include <cstdint>

enum class AttackType : int32_t {
	None = 0,
	AddAttack = 1,
	AddDamage = 2,
};
