#pragma once

// The common base of streamers and danmaku enemies: what kind of character it is, its numbers,
// the buff container of its on-screen object, its skill and whether it is dead. Only the kind,
// the skill and the state are saved; the rest is rebuilt after loading.

#include "hero/CharcterType.h"

#include <cstdint>
#include <memory>

class HeroAttribute;
class MonsterAttribute;
class HeroBuff;
class Skill;

class Character {
public:
	virtual ~Character() = default;

public:
	CharcterType charcterType = CharcterType::none;
	std::shared_ptr<HeroAttribute> heroAttribute;
	std::shared_ptr<MonsterAttribute> monsterAttribute;
	HeroBuff* heroBuff = nullptr;
	std::shared_ptr<Skill> skill;
	int32_t state = 0;
};
