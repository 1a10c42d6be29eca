#pragma once

// The logic manager of buff definitions and of what running buffs do. It builds the
// definitions from the buff table, starts a definition on a character (the chance roll, then
// the overlap rule on an instance already running, or a new instance from the effect builder
// of the definition's kind), and holds the effect state every hit reads: the global damage
// multiplier, the armed unique-skill factor and the first-hit bonuses.
//
// The battle is reached through IBuffBattle; without one no danmaku is on screen and no team
// exists, so effects aimed there do nothing.

#include "buff/BuffBase.h"
#include "buff/BuffData.h"
#include "core/GameSystem.h"
#include "data/BuffsData.h"

#include "platform/OrderedMap.h"
#include "platform/Random.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class Character;
class IBuffBattle;

class BuffManager : public GameSystem {
public:
	using BuffPtr = std::shared_ptr<BuffData>;

	// What a finished hit takes from a danmaku, and whether the special hit kills it outright.
	struct HitResult {
		int32_t damage = 0;
		bool kill = false;
	};

	BuffManager();
	~BuffManager() override;
	BuffManager(const BuffManager&) = delete;
	BuffManager& operator=(const BuffManager&) = delete;

	// The manager of this run (the last one made and still alive).
	static BuffManager* Current();

	void Init() override;
	void InitLater() override;

	void CreateBuff();
	BuffBase* GetBuffBase(int32_t buffId);
	void DoBuff(Character* hero, int32_t buffId);
	void DoBuff(Character* hero, BuffBase* buff);
	bool IsAdd(Character* hero, BuffBase& buff);

	static std::vector<Idiosyncrasy> GetAttribute(std::string_view content);
	static std::vector<float> GetFloatValue(std::string_view content);

	// The effect builders: each hands back a new instance in _bd, or nothing.
	void OnAddAttack(Character* hero, BuffBase& buff, BuffPtr bd, BuffPtr& _bd);
	void OnFinalDamage(Character* hero, BuffBase& buff, BuffPtr bd, BuffPtr& _bd);
	void OnSpecifyAttack(Character* hero, BuffBase& buff, BuffPtr bd, BuffPtr& _bd);
	void OnOverlayAttack(Character* hero, BuffBase& buff, BuffPtr bd, BuffPtr& _bd);
	void OnDamageDeepen(Character* hero, BuffBase& buff, BuffPtr bd, BuffPtr& _bd);
	void OnFirsExDamage(Character* hero, BuffBase& buff, BuffPtr bd, BuffPtr& _bd);
	void OnAttributeConvert(Character* hero, BuffBase& buff, BuffPtr bd, BuffPtr& _bd);
	void OnDOT(Character* hero, BuffBase& buff, BuffPtr bd, BuffPtr& _bd);
	void OnUniqueSkill(Character* hero, BuffBase& buff, BuffPtr bd, BuffPtr& _bd);
	void OnKillLowGrade(Character* hero, BuffBase& buff, BuffPtr bd, BuffPtr& _bd);

	// What the hits read.
	float FinalDamage() const { return _finalDamage; }
	float GetFirsExDamage(const std::vector<int32_t>& mark) const;
	// The final factors of one hit; a special hit also spends the armed factor.
	HitResult FinalHit(float damage, float damageRate, int32_t critical, float firstBonus, bool special);

	void AttributeTrigger(const std::vector<Idiosyncrasy>& list);

	// The danmaku one KillLowGrade carrier kills after a death of quality `quality`: a random
	// one of the highest lower quality on screen, or nothing.
	Character* FindLowerGrade(int32_t quality);
	// How many team streamers carry a running KillLowGrade instance.
	int32_t KillLowGradeCount();

	// A uniform draw in [0, 1] for the chance roll, and a uniform index below count.
	float DrawChance();
	int32_t DrawIndex(int32_t count);

public:
	platform::OrderedMap<int32_t, BuffInfo> itemDic;
	std::vector<BuffBase> buffList;

	float specialDamage = 0;
	float firstDamage = 0;
	platform::OrderedMap<int32_t, float> markDamageDic;

	// Seams: the battle, and a fixed chance draw for tests (empty: the engine's random source).
	IBuffBattle* battle = nullptr;
	std::function<float()> chanceDraw;

private:
	platform::Random& Rng();
	std::vector<Character*> Danmaku();

	float _finalDamage = 0;
	platform::Random ownRandom;
};
