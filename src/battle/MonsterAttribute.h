#pragma once

// A danmaku's hit points, health status, damage rate and the first-hit buffs already spent on
// it. Every change of hit points goes through SetHpValue, which tells the window, kills the
// danmaku at 0 and moves the status down as the ratio falls.

#include "battle/HealthStatus.h"

#include <cstdint>
#include <vector>

class Monster;

class MonsterAttribute {
public:
	explicit MonsterAttribute(Monster* owner);

	int32_t Hp() const { return hp; }
	void SetHpValue(int32_t value);
	HealthStatus Status() const { return status; }
	void SetStatus(HealthStatus value);
	float DamageRate() const { return damageRate; }
	void SetDamageRate(float value) { damageRate = value; }
	int32_t MaxHpStart() const { return _maxHp; }

	// The live-room hit points for the danmaku's quality and the player's subscribers.
	int32_t maxHp() const;
	void SetHp(int32_t hpvalue);

	static float QualityFactor(int32_t quality);
	// m x base, in single precision, truncated toward zero.
	static int32_t StartHp(int32_t quality, int64_t base);

public:
	Monster* monster = nullptr;
	std::vector<int32_t> mark;

private:
	int32_t hp = 0;
	HealthStatus status = HealthStatus::FullBlood;
	int32_t _maxHp = 0;
	float damageRate = 1.0f;

	friend class Monster;
};
