#pragma once

// What the clock needs from the battle manager: which windows are on screen
// (the live room and the boss window get their countdown messages only then),
// the boss slots' reset times (`bossLeftTimeDic`: seconds until a slot gets a
// new boss, -1 for none), the slot reset, and the end of a challenge lost on
// time.

#include <cstdint>

class IClockBattle {
public:
	virtual ~IClockBattle() = default;

	virtual bool IsShowBattle() const = 0;
	virtual bool IsShowBoss() const = 0;

	// Boss slots 0 .. BossSlotCount() - 1.
	virtual int32_t BossSlotCount() const = 0;
	virtual int32_t BossLeftTime(int32_t slot) const = 0;
	virtual void SetBossLeftTime(int32_t slot, int32_t seconds) = 0;
	// Sets the slot's time to 0 and picks a new boss.
	virtual void ResetBoss(int32_t slot) = 0;

	// Ends the running challenge; the clock calls it with false when time is up.
	virtual void ChallengeEnd(bool isWin) = 0;
};
