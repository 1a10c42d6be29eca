#pragma once

// What a streamer needs from the skills: a new streamer's skill, and a check of its skill level
// when its own level changed. The skill manager connects an implementation through HeroLinks in
// its InitLater, so that a skill carries the run's skill rows.

#include <cstdint>
#include <memory>

class Hero;
class Skill;

class IHeroSkills {
public:
	virtual ~IHeroSkills() = default;

	virtual std::shared_ptr<Skill> CreateSkill(int32_t heroId) const = 0;
	virtual void CheckSkillLevel(Hero& hero) const = 0;
};
