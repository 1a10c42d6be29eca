#pragma once

// A skill as its cool-down sees it: its id (one cool-down per id runs at a
// time), the seconds left (the skill's `LeftTime` property, which clamps at 0
// and tells the live room), and the flag that makes it ready again. The skill
// must outlive its cool-down; skills live as long as their streamer.

#include <cstdint>

class ICoolingSkill {
public:
	virtual ~ICoolingSkill() = default;

	virtual int32_t SkillId() const = 0;
	virtual float LeftTime() const = 0;
	virtual void SetLeftTime(float seconds) = 0;
	virtual void SetReady() = 0;
};
