#pragma once

// One account-wide talent: its own copy of its table row, the levels studied and whether it may
// be studied. Each level names a talent-effect row; the level rows hold cumulative values, so
// the current row is the whole bonus. Talents form chains of consecutive ids: maxing one
// unlocks the next.

#include "data/TalentData.h"
#include "data/TalentSkillData.h"

#include <array>
#include <cstdint>

class Talent {
public:
	Talent() = default;
	explicit Talent(const TalentInfo& info);

	// The current level's effect row (an empty row at level 0).
	TalentSkillInfo SkillInfo() const;
	int32_t Level() const;
	// Stores the level; at the top level the next talent of the chain unlocks.
	void SetLevel(int32_t value);
	// The level as a save stored it, with no effect on the chain.
	void LoadLevel(int32_t value);
	// The price of the next level; -1 at the top level.
	int32_t Cost() const;
	bool IsMax() const;
	std::array<int32_t, 2> IntValue() const;
	std::array<float, 2> FloatValue() const;
	int32_t GetSkillId(int32_t level) const;

	static TalentSkillInfo Row(int32_t skillId);

public:
	TalentInfo info;
	bool isUnLock = false;

private:
	int32_t level = 0;
};
