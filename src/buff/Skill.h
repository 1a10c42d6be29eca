#pragma once

// A streamer's one skill: its own copy of the skill row, its level (1..10, following the
// streamer's level) and, for an active skill, its cool-down. Saved with the streamer.

#include "data/SkillData.h"

#include <cstdint>

struct BuffBase;
class Hero;

class Skill {
public:
	static constexpr int32_t kMaxLevel = 10;

	Skill() = default;
	// The skill of the streamer row `id`, at level 1 whatever the streamer's level.
	explicit Skill(int32_t id);

	int32_t Level() const { return level; }
	void SetLevel(int32_t value);

	// The shared definition, carrying this skill's level from now on; null without one.
	BuffBase* GetBuff();
	int32_t SkillCD() const;

	float LeftTime() const { return _leftTime; }
	void SetLeftTime(float value);

	Hero* GetHero() const;
	void StartSkill();
	void CheckSkillLevel();
	void CheckSkillLevel(int32_t heroLevel);
	// After a load: the level back in 1..10, and a cool-down with no time left is over.
	void AfterLoad();
	// The stored numbers as they stand in a file, for the save to check before AfterLoad.
	void LoadSaved(int32_t savedLevel, float leftTime, bool ready);

public:
	int32_t skillId = 0;
	int32_t heroId = 0;
	::SkillInfo SkillInfo;
	bool isReady = true;

private:
	int32_t level = 1;
	float _leftTime = 0;
};
