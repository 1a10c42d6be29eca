#pragma once

// One danmaku on screen as an enemy: its colour, its hit points and how a hit, a death, its
// reward, its challenge points and the chain kill of lower danmaku work. Records are reused:
// a pooled danmaku object keeps its record, and Init clears it for the next spawn.

#include "battle/HealthStatus.h"
#include "battle/MonsterAttribute.h"
#include "battle/MonsterQuality.h"
#include "hero/Character.h"

#include <array>
#include <cstdint>
#include <functional>

class Monster : public Character {
public:
	Monster();

	void Init();
	int32_t Quality() const { return static_cast<int32_t>(quality); }

	void GetHurt(float attak, bool isSpecial);
	void DamageCaculate(float damage, bool special);
	void OnDie();
	int32_t GetScore() const;
	void KillLowMonster(int32_t low);

	// The first hit's base: (1 + T) x attack x (1 + A1 / 300) x (1 + A2 / 300).
	static float BaseDamage(float talent, float attak, int32_t a1, int32_t a2);
	// The final factors, before the special factor: rate x damage x (1 + C) x (1 + F) x (1 + X).
	static float FinalFactor(float rate, float damage, float critical, float finalBonus, float firstBonus);
	// The death payout for a quality: [item id, count], or [0, 0] for nothing. `u` is the one
	// draw blue and purple use.
	static std::array<int32_t, 2> DeathReward(int32_t quality, int64_t subscribers, const std::array<float, 4>& relative,
		const std::array<int32_t, 4>& absolute, float u);

public:
	int32_t label = 0;
	MonsterQuality quality = MonsterQuality::none;
	float lastDamage = 0;
	float lastFinalDamage = 0;
	double lastWaveTime = 0;
	std::function<void(Monster&, HealthStatus)> onBrokenEffect;
};
