#pragma once

// What the buffs and skills need from the live battle: who is on screen, who is in the team,
// the team's attack, and the ways a buff hurts or marks a danmaku. The battle manager answers
// it; until it exists nothing is on screen and no hit lands. Danmaku are handed over as their
// characters, whose buff containers the effects reach through `heroBuff`.

#include <cstdint>
#include <vector>

class Character;
struct BuffBase;

class IBuffBattle {
public:
	virtual ~IBuffBattle() = default;

	// The active danmaku set (the boss set while a challenge runs), and the team in slot order.
	virtual std::vector<Character*> Danmaku() = 0;
	virtual std::vector<Character*> Team() = 0;
	virtual bool IsInTeam(int32_t heroId) = 0;
	// The definitions of the team's passive skills, in the battle's order.
	virtual std::vector<BuffBase*> TeamBuffList() = 0;
	virtual float TotalAttack() = 0;

	// An ordinary skill hit with this attack, shown as a damage wave.
	virtual void SkillAttack(Character& danmaku, float attack) = 0;
	// An ordinary hit with this attack (damage over time).
	virtual void DotAttack(Character& danmaku, float attack) = 0;
	// The full-stack burst: the danmaku's last hit before the final factors, times factor,
	// through the final factors.
	virtual void OverlayBurst(Character& danmaku, float factor) = 0;
	// Moves the danmaku's damage rate and returns the new rate.
	virtual float AddDamageRate(Character& danmaku, float delta) = 0;
	virtual int32_t Quality(const Character& danmaku) = 0;
	virtual void SetUniqueSkill(bool armed) = 0;
};
