/*
 * Supplies the world in which buff tests run: definitions go into the manager's list, actors are
 * registered with the fake battle, and Ticks drives one actor's buffs at a time. The manager calls
 * the fake battle through its interface, and tests read the totals the fake keeps. Actors and
 * definitions are handed around by address, so their storage must not move while a test runs.
 */
#pragma once

// A live room without the battle: a fake battle that records every hit, streamers and danmaku
// as bare characters with their buff containers, and a buff manager whose chance draw the test
// sets. Times run on the engine's fixed step.

#include "buff/BuffManager.h"
#include "buff/HeroBuff.h"
#include "buff/IBuffBattle.h"
#include "buff/Skill.h"
#include "buff/SkillManager.h"
#include "economy/Reports.h"
#include "hero/Character.h"
#include "hero/HeroAttribute.h"

#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

constexpr float kStep = static_cast<float>(platform::Engine::kFixedStepSeconds);

// Fixed steps until a clock that adds one step at a time reaches `seconds`, in single precision.
inline int StepsUntil(float seconds)
{
	// Adding step by step repeats the rounding of such a clock, which a division would miss. For
	// the same reason 3 * StepsUntil(4) need not equal StepsUntil(12). At least one step is
	// returned, even for 0 seconds.
	float clock = 0;
	int steps = 0;
	do {
		clock += kStep;
		++steps;
	} while (clock < seconds);
	return steps;
}

// The container is built on the address of the character beside it, so an Actor must stay where it
// was created. The character is declared first and therefore exists before the container and
// outlives it.
struct Actor {
	explicit Actor(CharcterType type, int32_t id = 0) : buffs(&character)
	{
		character.charcterType = type;
		if (type == CharcterType::hero) {
			character.heroAttribute = std::make_shared<HeroAttribute>(id);
			character.heroAttribute->SetAttack(100.0f);
		}
	}
	// For streamers only, as the constructor creates heroAttribute for no other type.
	float Attack() const { return character.heroAttribute->Attack(); }
	Character character;
	HeroBuff buffs;
};

class FakeBattle : public IBuffBattle {
public:
	std::vector<Character*> Danmaku() override { return danmaku; }
	std::vector<Character*> Team() override { return team; }
	bool IsInTeam(int32_t heroId) override { return heroId == teamHeroId; }
	std::vector<BuffBase*> TeamBuffList() override { return buffList; }
	float TotalAttack() override { return totalAttack; }
	void SkillAttack(Character& target, float attack) override { skillHits[&target] += attack, ++skillHitCount; }
	void DotAttack(Character& target, float attack) override { dotHits[&target] += attack, ++dotHitCount; }
	void OverlayBurst(Character& target, float factor) override { bursts[&target] += factor, ++burstCount; }
	float AddDamageRate(Character& target, float delta) override
	{
		// A target starts at 1 on first contact, so deltas add to a neutral rate. Rate does the
		// same, which lets a test read an untouched target.
		auto [it, added] = rate.try_emplace(&target, 1.0f);
		return it->second += delta;
	}
	int32_t Quality(const Character& target) override { return quality[&target]; }
	void SetUniqueSkill(bool armed) override { unique = armed; }

	float Rate(Character& target) { return rate.try_emplace(&target, 1.0f).first->second; }

	std::vector<Character*> danmaku;
	std::vector<Character*> team;
	std::vector<BuffBase*> buffList;
	int32_t teamHeroId = -1;
	float totalAttack = 100.0f;
	std::map<Character*, float> skillHits, dotHits, bursts, rate;
	std::map<const Character*, int32_t> quality;
	int skillHitCount = 0, dotHitCount = 0, burstCount = 0;
	bool unique = false;
};

// A definition that always applies, lasts `time` seconds and calls back every second.
inline BuffBase Def(int32_t id, BuffType type, float v, float time = 5.0f)
{
	BuffBase def;
	def.BuffID = id;
	def.level = 1;
	def.BuffType = type;
	def.Num = {v};
	// A chance of 1 goes with the fixture's draw of 0, so buffs start unless a test changes
	// either.
	def.probability = {1.0f};
	def.Time = time;
	def.MaxLimit = 3;
	def.layer = 1;
	return def;
}

class BuffTest : public ::testing::Test {
protected:
	BuffTest()
	{
		ResetLinks();
		buffs.battle = &battle;
		buffs.chanceDraw = [this] { return draw; };
		// Add returns pointers into this vector. The reserved room keeps them valid for up to 64
		// definitions; one more would reallocate and leave them dangling.
		buffs.buffList.reserve(64);
	}
	~BuffTest() override { ResetLinks(); }

	BuffBase* Add(BuffBase def)
	{
		buffs.buffList.push_back(std::move(def));
		return &buffs.buffList.back();
	}
	Actor& Streamer(int32_t id = 0)
	{
		actors.push_back(std::make_unique<Actor>(CharcterType::hero, id));
		battle.team.push_back(&actors.back()->character);
		return *actors.back();
	}
	Actor& Danmaku(int32_t quality = 1)
	{
		actors.push_back(std::make_unique<Actor>(CharcterType::monster));
		battle.danmaku.push_back(&actors.back()->character);
		battle.quality[&actors.back()->character] = quality;
		return *actors.back();
	}
	static void Ticks(Actor& actor, int count)
	{
		for (int i = 0; i < count; ++i)
			actor.buffs.Tick(kStep);
	}

	FakeBattle battle;
	BuffManager buffs;
	float draw = 0.0f;
	// Held by pointer so that the references returned by Streamer and Danmaku survive growth of
	// the vector. Declared last, so actors are destroyed before the manager and the battle.
	std::vector<std::unique_ptr<Actor>> actors;
};
