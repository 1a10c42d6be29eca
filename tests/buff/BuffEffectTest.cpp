/*
 * Runs buff definitions through a real BuffManager and checks their effect on attack, on damage
 * and on what the fake battle records. A test typically completes a definition from Def, stores it
 * with Add, starts it with DoBuff on an actor's character and lets time pass by ticking that
 * actor's buff container. Results are then read from the actor's attack, from FinalHit or
 * FinalDamage, or from the fake battle's counters. Add has to come before DoBuff, because DoBuff
 * works on the pointer that Add returns. Table-driven suites share one body for many inputs, while
 * effects that go through several stages have a test of their own.
 */
#include "BuffFixture.h"

#include "support/LogCapture.h"

#include "hero/AttributeData.h"

#include <string>

namespace {

// AddAttack: the attack follows the layers; the finish takes off what is still applied.
struct AddAttackCase {
	const char* name;
	int starts;
	BuffShutDownType shutDown;
	int steps;          // after the starts
	float attack;       // then
};

class AddAttackTest : public BuffTest, public ::testing::WithParamInterface<AddAttackCase> {};

TEST_P(AddAttackTest, AttackFollowsLayers)
{
	const AddAttackCase& c = GetParam();
	BuffBase def = Def(1, BuffType::AddAttack, 50.0f, 4);
	// The definition is completed before Add, because Add stores its own copy and later changes to
	// this local would not reach it.
	def.BuffShutDownType = c.shutDown;
	BuffBase* added = Add(def);
	Actor& streamer = Streamer();
	for (int i = 0; i < c.starts; ++i)
		buffs.DoBuff(&streamer.character, added);
	Ticks(streamer, c.steps);
	EXPECT_FLOAT_EQ(streamer.Attack(), c.attack);
	// The bonus is kept apart from the formula's attack, which stays at the 100 that Actor sets. A
	// bonus written into the base value would show up here.
	EXPECT_FLOAT_EQ(streamer.character.heroAttribute->FormulaAttack(), 100.0f);
}

// Def caps the layers at 3, so no case starts the buff more often than that. With Layer, each span
// of 4 seconds takes one layer: 250 falls to 200 after one span and to 100 after three. With All,
// the first span ends the whole buff, straight from 250 to 100.
INSTANTIATE_TEST_SUITE_P(Table, AddAttackTest,
	::testing::Values(AddAttackCase{"OneStart", 1, BuffShutDownType::All, 0, 100.0f + 50.0f},
		AddAttackCase{"ThreeLayers", 3, BuffShutDownType::All, 0, 100.0f + 50.0f * 3.0f},
		AddAttackCase{"ThreeLayersLostOne", 3, BuffShutDownType::Layer, StepsUntil(4), 100.0f + 50.0f * 2.0f},
		AddAttackCase{"ThreeLayersLostAll", 3, BuffShutDownType::Layer, 3 * StepsUntil(4), 100.0f},
		AddAttackCase{"EndsAtOnce", 3, BuffShutDownType::All, StepsUntil(4), 100.0f}),
	[](const auto& info) { return std::string(info.param.name); });

// Removing the buff after a layer has already gone must subtract the 100 still applied.
// Subtracting the full 150 of three layers from 200 would leave 50 instead of 100.
TEST_F(BuffTest, AddAttackLostLayerThenFinishTakesOffExactlyWhatIsLeft)
{
	LogCapture log;
	BuffBase def = Def(1, BuffType::AddAttack, 50.0f, 4);
	def.BuffShutDownType = BuffShutDownType::Layer;
	BuffBase* added = Add(def);
	Actor& streamer = Streamer();
	int refreshes = 0;
	HeroBattleDouble team;
	team.refresh = [&] { ++refreshes; };
	// The double lives on this test's stack while the link to it outlasts the body. The fixture's
	// destructor calls ResetLinks before its actors are destroyed.
	HeroLinks::Get().battle = &team;
	for (int i = 0; i < 3; ++i)
		buffs.DoBuff(&streamer.character, added);
	Ticks(streamer, StepsUntil(4));
	streamer.buffs.RemoveBuff(1);
	EXPECT_FLOAT_EQ(streamer.Attack(), 100.0f);
	// Three starts, one lost layer and the removal make five changes of attack: 150, 200, 250,
	// 200, 100.
	EXPECT_EQ(refreshes, 5) << "every change of attack refreshes the battle's totals";
	EXPECT_TRUE(log.has("Buff::1-curAttack:250"));
	EXPECT_TRUE(log.has("Buff::1-curAttack:200"));
	EXPECT_TRUE(log.has("Buff::1-curAttack:100"));
}

// FinalDamage: every hit times 1 + the sum of the running instances (v x layer).
struct FinalDamageCase {
	const char* name;
	std::vector<std::pair<float, int32_t>> instances;  // v, layer
	float damage;
	int32_t expected;
};

class FinalDamageTest : public BuffTest, public ::testing::WithParamInterface<FinalDamageCase> {};

// The instances add up before they scale the hit: 0.2 and 0.3 give 100 x (1 + 0.5) = 150, where
// multiplying the two factors would give 156. Two layers turn 0.25 into 0.5, and layer 0 leaves
// the hit at 100.
TEST_P(FinalDamageTest, HitsScaleWithTheSum)
{
	const FinalDamageCase& c = GetParam();
	Actor& streamer = Streamer();
	int32_t id = 1;
	for (auto [v, layer] : c.instances) {
		// A fresh id for each entry keeps them separate buffs instead of repeated starts of one.
		BuffBase def = Def(id++, BuffType::FinalDamage, v, 5);
		def.layer = layer;
		buffs.DoBuff(&streamer.character, Add(def));
	}
	EXPECT_EQ(buffs.FinalHit(c.damage, 1.0f, 0, 0.0f, false).damage, c.expected);
	// The sum belongs to the manager, not to the streamer, so ending the streamer's buffs has to
	// give back what they added.
	streamer.buffs.OnReset();
	EXPECT_FLOAT_EQ(buffs.FinalDamage(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, FinalDamageTest,
	::testing::Values(FinalDamageCase{"None", {}, 100.0f, 100},
		FinalDamageCase{"TwoAddUp", {{0.2f, 1}, {0.3f, 1}}, 100.0f, 150},
		FinalDamageCase{"LayerMultiplies", {{0.25f, 2}}, 100.0f, 150},
		FinalDamageCase{"LayerZeroAddsNothing", {{0.25f, 0}}, 100.0f, 100}),
	[](const auto& info) { return std::string(info.param.name); });

TEST_F(BuffTest, FinalDamageOfTheFirstEndsLeavesTheSecond)
{
	Actor& streamer = Streamer();
	buffs.DoBuff(&streamer.character, Add(Def(1, BuffType::FinalDamage, 0.2f, 1)));
	buffs.DoBuff(&streamer.character, Add(Def(2, BuffType::FinalDamage, 0.3f, 5)));
	EXPECT_FLOAT_EQ(buffs.FinalDamage(), 0.2f + 0.3f);
	// Only the 1-second buff has run out. Its end must take its own 0.2 off the sum rather than
	// clear it, which leaves 0.3 and turns a hit of 100 into 130.
	Ticks(streamer, StepsUntil(1));
	EXPECT_FLOAT_EQ(buffs.FinalDamage(), 0.3f);
	EXPECT_EQ(buffs.FinalHit(100.0f, 1.0f, 0, 0.0f, false).damage, 130);
}

TEST_F(BuffTest, FinalFactorsMultiplyRateCriticalDamageAndFirstHit)
{
	// 40 x 1.5 x 2 x 1.25 x 1.5, rounded.
	buffs.DoBuff(&Streamer().character, Add(Def(1, BuffType::FinalDamage, 0.25f, 5)));
	// This comes to 225. The 1 passed as third argument gives the factor 2, the running buff gives
	// 1.25, and the 0.5 passed as fourth argument gives 1.5.
	const float expected = 40.0f * 1.5f * 2.0f * 1.25f * 1.5f;
	EXPECT_EQ(buffs.FinalHit(40.0f, 1.5f, 1, 0.5f, false).damage, static_cast<int32_t>(std::nearbyint(expected)));
}

// SpecifyAttack: extra skill hits of total attack x v on the chosen danmaku.
struct SpecifyCase {
	const char* name;
	BuffCalculateType calculate;
	AttackTarget target;
	int danmaku;
	int hits;            // after StepsUntil(1) x 2 steps
	bool instance;
};

class SpecifyAttackTest : public BuffTest, public ::testing::WithParamInterface<SpecifyCase> {};

// Each hit carries 300 x 0.5 = 150, so the summed attack proves the strength of the hits and the
// counter proves their number. Six hits, for example, must total 900.
TEST_P(SpecifyAttackTest, HitsTheChosenDanmaku)
{
	const SpecifyCase& c = GetParam();
	BuffBase def = Def(1, BuffType::SpecifyAttack, 0.5f, 10);
	def.BuffCalculate = c.calculate;
	def.AttackTarget = c.target;
	BuffBase* added = Add(def);
	for (int i = 0; i < c.danmaku; ++i)
		Danmaku();
	Actor& streamer = Streamer();
	// Set before DoBuff, so that a hit made by the start itself also uses 300.
	battle.totalAttack = 300.0f;
	buffs.DoBuff(&streamer.character, added);
	// Checked before any tick, so an instance that was never made cannot be confused with one that
	// has ended.
	EXPECT_EQ(streamer.buffs.Buffs().size(), c.instance ? 1u : 0u);
	Ticks(streamer, 2 * StepsUntil(1));
	EXPECT_EQ(battle.skillHitCount, c.hits);
	float total = 0;
	for (auto& [target, attack] : battle.skillHits)
		total += attack;
	EXPECT_FLOAT_EQ(total, static_cast<float>(c.hits) * (300.0f * 0.5f));
}

// Loop strikes once a second and not at the start: 3 danmaku over 2 seconds give 6 hits, and one
// random target gives 2. Once strikes a single round, so 3 or 1. The last case keeps its instance
// but has an empty list to draw from, which must give no hit.
INSTANTIATE_TEST_SUITE_P(Table, SpecifyAttackTest,
	::testing::Values(SpecifyCase{"LoopAllEverySecond", BuffCalculateType::Loop, AttackTarget::All, 3, 6, true},
		SpecifyCase{"LoopRandomOneASecond", BuffCalculateType::Loop, AttackTarget::Random, 3, 2, true},
		SpecifyCase{"OnceAllAtStartOnly", BuffCalculateType::Once, AttackTarget::All, 3, 3, true},
		SpecifyCase{"OnceRandomAtStartOnly", BuffCalculateType::Once, AttackTarget::Random, 3, 1, true},
		SpecifyCase{"DefaultMakesNoInstance", BuffCalculateType::Loop, AttackTarget::Default, 3, 0, false},
		SpecifyCase{"RandomOnAnEmptyScreenHitsNothing", BuffCalculateType::Loop, AttackTarget::Random, 0, 0, true}),
	[](const auto& info) { return std::string(info.param.name); });

// The layers fill on the third start, as Def sets the limit to 3. The streamer receives the same
// three starts as the danmaku, so a burst count of 1 shows that only the danmaku burst.
TEST_F(BuffTest, OverlayBurstsOnDanmakuOnlyWithTheCurrentNumber)
{
	LogCapture log;
	BuffBase def = Def(6, BuffType::OverlayAttack, 0.5f, 5);
	def.BuffOverlap = BuffOverlap::ResteOverlay;
	def.Num = {0.5f, 2.0f};
	BuffBase* added = Add(def);
	Actor& danmaku = Danmaku();
	Actor& streamer = Streamer();
	buffs.DoBuff(&danmaku.character, added);
	buffs.DoBuff(&streamer.character, added);
	// The level is raised after the first layer is already on. The burst must use the number of
	// the level at that moment, 2.0, and not the 0.5 that applied when the buff began.
	added->level = 2;
	for (int i = 0; i < 2; ++i) {
		buffs.DoBuff(&danmaku.character, added);
		buffs.DoBuff(&streamer.character, added);
	}
	EXPECT_EQ(battle.burstCount, 1);
	EXPECT_FLOAT_EQ(battle.bursts[&danmaku.character], 2.0f);
	// The logged words mean stacking, stacked to full layers and, after the reset, ended.
	EXPECT_TRUE(log.has("Buff::6-叠加"));
	EXPECT_TRUE(log.has("Buff::6-叠加满层"));
	danmaku.buffs.OnReset();
	EXPECT_TRUE(log.has("Buff::6-结束"));
}

// DamageDeepen: the danmaku's damage rate follows the layers and returns to 1.
TEST_F(BuffTest, DamageDeepenMovesTheRateAndPutsItBack)
{
	BuffBase def = Def(5, BuffType::DamageDeepen, 0.5f, 4);
	def.BuffShutDownType = BuffShutDownType::Layer;
	BuffBase* added = Add(def);
	Actor& danmaku = Danmaku();
	struct Step {
		int starts, steps;
		float rate;
	};
	// The rows build on one another, as the same danmaku keeps its buff between them: two starts
	// raise the rate from 1 to 1.5 and then 2, and 4 seconds without a new start cost one layer,
	// back to 1.5. Reordering the rows would change the expected rates.
	const Step steps[] = {{1, 0, 1.0f + 0.5f}, {1, 0, 1.0f + 0.5f + 0.5f}, {0, StepsUntil(4), 1.0f + 0.5f}};
	for (const Step& s : steps) {
		for (int i = 0; i < s.starts; ++i)
			buffs.DoBuff(&danmaku.character, added);
		Ticks(danmaku, s.steps);
		EXPECT_FLOAT_EQ(battle.Rate(danmaku.character), s.rate);
	}
	danmaku.buffs.OnReset();
	EXPECT_FLOAT_EQ(battle.Rate(danmaku.character), 1.0f);
	EXPECT_TRUE(danmaku.buffs.Buffs().empty());
	// Aimed at a streamer it does nothing.
	Actor& streamer = Streamer();
	buffs.DoBuff(&streamer.character, added);
	EXPECT_TRUE(streamer.buffs.Buffs().empty());
}

// The mark lists the ids of bonuses this danmaku has already had. With an empty mark both count,
// 100 x (1 + 0.5 + 0.25) = 175; with 6 marked only the 0.25 of buff 7 is left, giving 125; with
// both marked the hit stays at 100, and the repeated 6 changes nothing.
TEST_F(BuffTest, FirstHitBonusCountsOncePerDanmaku)
{
	Actor& streamer = Streamer();
	buffs.DoBuff(&streamer.character, Add(Def(6, BuffType::FirsExDamage, 0.5f, 5)));
	buffs.DoBuff(&streamer.character, Add(Def(7, BuffType::FirsExDamage, 0.25f, 5)));
	std::vector<int32_t> mark;
	EXPECT_EQ(buffs.FinalHit(100.0f, 1.0f, 0, buffs.GetFirsExDamage(mark), false).damage, 175);
	// The mark is assigned afresh before each call, so no result depends on what the call before
	// left in it.
	mark = {6};
	EXPECT_EQ(buffs.FinalHit(100.0f, 1.0f, 0, buffs.GetFirsExDamage(mark), false).damage, 125);
	mark = {6, 7, 6};
	EXPECT_EQ(buffs.FinalHit(100.0f, 1.0f, 0, buffs.GetFirsExDamage(mark), false).damage, 100);
	streamer.buffs.OnReset();
	EXPECT_TRUE(buffs.markDamageDic.empty());
}

TEST_F(BuffTest, AttributeConvertTurnsAnAttributeIntoAttack)
{
	LogCapture log;
	Actor& streamer = Streamer(31);
	AttributeData saved;
	saved.id = 31;
	saved.level = 1;
	saved.quality = 1;
	saved.attack = 100.0f;
	saved.attribute.set(Idiosyncrasy::music, 200.0f);
	saved.maxAttribute.set(Idiosyncrasy::music, 300.0f);
	streamer.character.heroAttribute->LoadAttribute(saved);
	// Read back after loading instead of assuming the saved 200, so the expectation follows the
	// value the attribute really holds. At 200 the attack would be 100 + 200 x 0.1 = 120.
	const float music = *streamer.character.heroAttribute->IdiosyncrasyDic().find(Idiosyncrasy::music);

	BuffBase def = Def(8, BuffType::AttributeConvert, 0.1f, 5);
	def.attribute = {Idiosyncrasy::music};
	buffs.DoBuff(&streamer.character, Add(def));
	EXPECT_FLOAT_EQ(streamer.Attack(), 100.0f + music * 0.1f);
	streamer.buffs.OnReset();
	EXPECT_FLOAT_EQ(streamer.Attack(), 100.0f);

	// The saved data sets music but not dance, so there is nothing to convert. The start must then
	// leave no instance behind and log the attribute, the streamer's id and the buff's id.
	BuffBase missing = Def(9, BuffType::AttributeConvert, 0.1f, 5);
	missing.attribute = {Idiosyncrasy::dance};
	buffs.DoBuff(&streamer.character, Add(missing));
	EXPECT_TRUE(streamer.buffs.Buffs().empty());
	EXPECT_TRUE(log.has("Buff::not exist this attribute:4,id:31,buffId:9"));
}

// Each second deals 0.25 x 240 = 60, and the fake battle adds the hits up per target, so three
// seconds give 180. With a time of -1 the buff is still hitting in the third second.
TEST_F(BuffTest, DamageOverTimeHitsWithTotalAttackEachPeriod)
{
	battle.totalAttack = 240.0f;
	BuffBase* def = Add(Def(8, BuffType::DOT, 0.25f, -1));
	Actor& danmaku = Danmaku();
	buffs.DoBuff(&danmaku.character, def);
	Ticks(danmaku, 3 * StepsUntil(1));
	EXPECT_EQ(battle.dotHitCount, 3);
	EXPECT_FLOAT_EQ(battle.dotHits[&danmaku.character], 3.0f * (0.25f * 240.0f));
}

// UniqueSkill: arms one special hit.
struct UniqueCase {
	const char* name;
	float v;
	bool kill;
	int32_t special;
	int32_t after;
};

class UniqueSkillTest : public BuffTest, public ::testing::WithParamInterface<UniqueCase> {};

// The first special hit uses the factor up, so the second, identical call must return plain
// damage. The reset then has to clear both places that hold the state: the battle's armed flag and
// the manager's specialDamage.
TEST_P(UniqueSkillTest, NextSpecialHitUsesTheFactorOnce)
{
	const UniqueCase& c = GetParam();
	Actor& streamer = Streamer();
	buffs.DoBuff(&streamer.character, Add(Def(9, BuffType::UniqueSkill, c.v, 5)));
	EXPECT_TRUE(battle.unique);
	const BuffManager::HitResult hit = buffs.FinalHit(100.0f, 1.0f, 0, 0.0f, true);
	EXPECT_EQ(hit.kill, c.kill);
	EXPECT_EQ(hit.damage, c.special);
	EXPECT_EQ(buffs.FinalHit(100.0f, 1.0f, 0, 0.0f, true).damage, c.after);
	streamer.buffs.OnReset();
	EXPECT_FALSE(battle.unique);
	EXPECT_FLOAT_EQ(buffs.specialDamage, 0.0f);
}

// A value of -1 means a kill, reported through the flag with damage 0. Any bonus is added to 1, so
// 2 gives 100 x (1 + 2) = 300.
INSTANTIATE_TEST_SUITE_P(Table, UniqueSkillTest,
	::testing::Values(UniqueCase{"MinusOneKills", -1.0f, true, 0, 100}, UniqueCase{"TwoTriples", 2.0f, false, 300, 100}),
	[](const auto& info) { return std::string(info.param.name); });

TEST_F(BuffTest, UniqueSkillRearmsEachPeriod)
{
	Actor& streamer = Streamer();
	buffs.DoBuff(&streamer.character, Add(Def(9, BuffType::UniqueSkill, 2.0f, 5)));
	buffs.FinalHit(100.0f, 1.0f, 0, 0.0f, true);
	// The fake only stores what SetUniqueSkill last passed. Clearing the flag by hand means that a
	// true value after the ticks can only come from a new call.
	battle.unique = false;
	Ticks(streamer, StepsUntil(1));
	EXPECT_TRUE(battle.unique);
	EXPECT_FLOAT_EQ(buffs.specialDamage, 2.0f);
}

// KillLowGrade: the search for the next lower quality on screen.
struct LowGradeCase {
	const char* name;
	int32_t died;
	std::vector<int32_t> screen;
	int32_t victim;  // quality, 0 = none
};

class KillLowGradeTest : public BuffTest, public ::testing::WithParamInterface<LowGradeCase> {};

// A victim must be strictly lower than the quality that died. A 4 picks the 3 out of 1, 3, 2, 4
// whatever the order on screen, and falls through to 1 when 3 and 2 are absent; a 1 has nothing
// below it.
TEST_P(KillLowGradeTest, FindsTheHighestLowerQuality)
{
	const LowGradeCase& c = GetParam();
	for (int32_t q : c.screen)
		Danmaku(q);
	Character* victim = buffs.FindLowerGrade(c.died);
	// A null victim is reported as 0 without a lookup; Danmaku gives its actors quality 1 unless
	// told otherwise.
	EXPECT_EQ(victim ? battle.quality[victim] : 0, c.victim);
}

INSTANTIATE_TEST_SUITE_P(Table, KillLowGradeTest,
	::testing::Values(LowGradeCase{"WhiteKillsNothing", 1, {1, 1}, 0}, LowGradeCase{"NextLowerFirst", 4, {1, 3, 2, 4}, 3},
		LowGradeCase{"SkipsMissingQualities", 4, {1, 4, 5}, 1}, LowGradeCase{"EmptyScreen", 3, {}, 0}),
	[](const auto& info) { return std::string(info.param.name); });

TEST_F(BuffTest, KillLowGradeMarksOnlyStreamers)
{
	BuffBase* def = Add(Def(10, BuffType::KillLowGrade, 0.0f, -1));
	Actor& first = Streamer();
	// A second streamer without the buff shows that the count is of marks, not of team members.
	Streamer();
	Actor& danmaku = Danmaku();
	buffs.DoBuff(&first.character, def);
	buffs.DoBuff(&danmaku.character, def);
	EXPECT_EQ(buffs.KillLowGradeCount(), 1);
	EXPECT_TRUE(danmaku.buffs.Buffs().empty());
}

TEST_F(BuffTest, AttributeTriggerLayersByDistinctSharedAttributes)
{
	BuffBase def = Def(20, BuffType::FinalDamage, 0.1f, -1);
	def.TriggerType = TriggerType::AssignAttribute;
	def.BuffOverlap = BuffOverlap::None;
	// dance stands twice here but counts once. Against music and dance the layer is 1, and against
	// game and dance it is 2, not 3.
	def.attribute = {Idiosyncrasy::dance, Idiosyncrasy::game, Idiosyncrasy::dance};
	BuffBase* added = Add(def);
	Actor& owner = Streamer();
	// The owner's skill names definition 20. This test never calls DoBuff, so the instance found
	// below was started by AttributeTrigger itself.
	owner.character.skill = std::make_shared<Skill>();
	owner.character.skill->SkillInfo.buffId = 20;
	battle.buffList = {added};

	buffs.AttributeTrigger({Idiosyncrasy::music, Idiosyncrasy::dance});
	EXPECT_EQ(added->layer, 1);
	// Asserted rather than expected, because front() further down needs an instance to be there.
	ASSERT_EQ(owner.buffs.Buffs().size(), 1u);
	EXPECT_FLOAT_EQ(buffs.FinalDamage(), 0.1f);
	buffs.AttributeTrigger({Idiosyncrasy::game, Idiosyncrasy::dance});
	EXPECT_EQ(owner.buffs.Buffs().front()->layer, 2);
	// No attribute is shared any more. The layer and the damage sum must drop to 0 within the
	// call, while the instance is only required to be gone after the next tick.
	buffs.AttributeTrigger({Idiosyncrasy::pet});
	EXPECT_EQ(added->layer, 0);
	EXPECT_FLOAT_EQ(buffs.FinalDamage(), 0.0f);
	Ticks(owner, 1);
	EXPECT_TRUE(owner.buffs.Buffs().empty());
}

} // namespace
