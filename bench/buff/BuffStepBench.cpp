// One fixed step of a full live room: three streamers carrying every streamer-side buff kind
// and sixty danmaku carrying five buffs each, all running for ever with one call-back a second.

#include "buff/BuffManager.h"
#include "buff/HeroBuff.h"
#include "buff/IBuffBattle.h"
#include "hero/AttributeData.h"
#include "hero/Character.h"
#include "hero/HeroAttribute.h"

#include "platform/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times the buff tick alone, with no engine or real battle behind it. QuietBattle answers the
// buffs' questions from two lists and fixed values and sums the damage they report. The benchmark
// fills the manager's definitions, hands them to 63 carriers through DoBuff, checks that all took
// hold, then ticks the carriers one after another.
class QuietBattle : public IBuffBattle {
public:
	std::vector<Character*> Danmaku() override { return danmaku; }
	std::vector<Character*> Team() override { return team; }
	bool IsInTeam(int32_t) override { return true; }
	std::vector<BuffBase*> TeamBuffList() override { return {}; }
	float TotalAttack() override { return 300.0f; }
	void SkillAttack(Character&, float attack) override { damage += attack; }
	void DotAttack(Character&, float attack) override { damage += attack; }
	void OverlayBurst(Character&, float factor) override { damage += factor; }
	float AddDamageRate(Character&, float delta) override { return rate += delta; }
	int32_t Quality(const Character&) override { return 1; }
	void SetUniqueSkill(bool) override {}

	std::vector<Character*> danmaku, team;
	float damage = 0, rate = 1;
};

// The buffs are given the address of the character beside them, so a carrier must stay where it
// was built. Character is declared first so that it exists before buffs and outlives it.
struct Carrier {
	Character character;
	HeroBuff buffs{&character};
};

void BM_FixedStep(benchmark::State& state)
{
	QuietBattle battle;
	BuffManager manager;
	manager.battle = &battle;
	// A constant draw keeps chance out of the run, so repeated runs do the same work.
	manager.chanceDraw = [] { return 0.0f; };
	const BuffType streamerKinds[] = {BuffType::AddAttack, BuffType::FinalDamage, BuffType::SpecifyAttack, BuffType::FirsExDamage,
		BuffType::AttributeConvert, BuffType::UniqueSkill, BuffType::KillLowGrade};
	const BuffType danmakuKinds[] = {BuffType::OverlayAttack, BuffType::DamageDeepen, BuffType::DOT, BuffType::FinalDamage,
		BuffType::FirsExDamage};
	int32_t id = 1;
	// Ids count up from 1 in call order, so a definition sits at index id - 1. FinalDamage and
	// FirsExDamage are in both arrays and get a separate definition for each: ids 2 and 4, then 11
	// and 12.
	auto define = [&](BuffType type) {
		BuffBase def;
		def.BuffID = id++;
		def.level = 1;
		def.BuffType = type;
		def.Time = -1;
		def.CallFrequency = 1;
		def.MaxLimit = 3;
		def.layer = 1;
		def.probability = {1.0f};
		def.Num = {0.1f};
		def.AttackTarget = AttackTarget::All;
		def.attribute = {Idiosyncrasy::music};
		manager.buffList.push_back(def);
	};
	// All definitions go in before the first DoBuff, which takes addresses of list elements;
	// growing the list later could move them.
	for (BuffType type : streamerKinds)
		define(type);
	for (BuffType type : danmakuKinds)
		define(type);

	// Held by pointer so that growth of the vector never moves a carrier. Declared after battle
	// and manager, so the carriers are destroyed before both.
	std::vector<std::unique_ptr<Carrier>> carriers;
	for (int i = 0; i < 3; ++i) {
		auto& c = *carriers.emplace_back(std::make_unique<Carrier>());
		c.character.charcterType = CharcterType::hero;
		c.character.heroAttribute = std::make_shared<HeroAttribute>(i);
		AttributeData saved;
		saved.id = i;
		saved.level = 1;
		saved.quality = 1;
		saved.attack = 100.0f;
		saved.attribute.set(Idiosyncrasy::music, 50.0f);
		c.character.heroAttribute->LoadAttribute(saved);
		battle.team.push_back(&c.character);
		for (std::size_t k = 0; k < std::size(streamerKinds); ++k)
			manager.DoBuff(&c.character, &manager.buffList[k]);
	}
	for (int i = 0; i < 60; ++i) {
		auto& c = *carriers.emplace_back(std::make_unique<Carrier>());
		c.character.charcterType = CharcterType::monster;
		battle.danmaku.push_back(&c.character);
		// The danmaku definitions follow the seven streamer ones: k = 0 picks index 7,
		// OverlayAttack, and k = 4 picks index 11.
		for (std::size_t k = 0; k < std::size(danmakuKinds); ++k)
			manager.DoBuff(&c.character, &manager.buffList[std::size(streamerKinds) + k]);
	}
	std::size_t running = 0;
	for (auto& c : carriers)
		running += c->buffs.Buffs().size();
	// 3 * 7 + 60 * 5 = 321. A lower count would mean that a lighter load is being timed than the
	// name promises.
	if (running != 3 * std::size(streamerKinds) + 60 * std::size(danmakuKinds))
		state.SkipWithError("not every buff is running");

	const float step = static_cast<float>(platform::Engine::kFixedStepSeconds);
	for (auto _ : state) {
		for (auto& c : carriers)
			c->buffs.Tick(step);
		benchmark::DoNotOptimize(battle.damage);
	}
	state.counters["buffs"] = static_cast<double>(running);
}

BENCHMARK(BM_FixedStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
