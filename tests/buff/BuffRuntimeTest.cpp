/*
 * Checks the life of a buff instance: whether a roll starts it, what a further start does to it,
 * when its time runs out and how it is closed. Most tests go through the manager's DoBuff, which
 * rolls the chance and then starts a new instance or applies the overlap rule to the running one.
 * Others build BuffData directly and hand it to the container, so that they control the
 * call-backs. Time moves in fixed steps, and several tests depend on closing and dropping an
 * instance being two separate moments.
 */
#include "BuffFixture.h"

#include "support/LogCapture.h"

#include "platform/SceneObject.h"

#include <string>

namespace {

// The chance entry used for a level, and whether a draw applies it.
struct ChanceCase {
	const char* name;
	std::vector<float> probability;
	int32_t level;
	// The value the fixture's chance draw returns for this start.
	float draw;
	bool applies;
};

class ChanceTest : public BuffTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(ChanceTest, LevelPicksTheEntryAndTheDrawMustFallBelowIt)
{
	const ChanceCase& c = GetParam();
	BuffBase def = Def(1, BuffType::AddAttack, 50.0f);
	def.probability = c.probability;
	def.level = c.level;
	BuffBase* added = Add(def);
	Actor& streamer = Streamer();
	draw = c.draw;
	buffs.DoBuff(&streamer.character, added);
	EXPECT_EQ(streamer.buffs.Buffs().size(), c.applies ? 1u : 0u);
}

std::vector<float> TenWithSeventh()
{
	std::vector<float> list(10, 0.0f);
	// Index 6 serves level 7 when an entry is found by level minus one. The other entries are 0,
	// so a lookup that is off by one shows as a failed roll.
	list[6] = 1.0f;
	return list;
}

// The draw must be strictly below the entry: 0.9999 passes a chance of 1 and 1.0 does not. Levels
// past the end of the list use its last entry, so level 7 on three entries gets the 1.0 and level
// 12 on ten gets a 0. Level 0 uses the first entry.
INSTANTIATE_TEST_SUITE_P(Rolls, ChanceTest,
	::testing::Values(ChanceCase{"OneAppliesBelowOne", {1.0f}, 1, 0.9999f, true},
		ChanceCase{"OneFailsAtExactlyOne", {1.0f}, 1, 1.0f, false},
		ChanceCase{"ZeroNeverApplies", {0.0f}, 1, 0.0f, false},
		ChanceCase{"ShortListServesHigherLevelsWithItsLast", {0.0f, 0.0f, 1.0f}, 7, 0.5f, true},
		ChanceCase{"TenEntriesUseLevelMinusOne", TenWithSeventh(), 7, 0.5f, true},
		ChanceCase{"TenEntriesLevelSixMisses", TenWithSeventh(), 6, 0.5f, false},
		ChanceCase{"LevelZeroUsesTheFirst", {1.0f, 0.0f}, 0, 0.5f, true},
		ChanceCase{"LevelAboveTenUsesTheLast", TenWithSeventh(), 12, 0.0f, false},
		ChanceCase{"EmptyListNeverApplies", {}, 1, 0.0f, false}),
	[](const auto& info) { return std::string(info.param.name); });

TEST_F(BuffTest, EmptyChanceListIsLoggedAndEmptyNumMakesNoInstance)
{
	LogCapture log;
	BuffBase noChance = Def(1, BuffType::AddAttack, 50.0f);
	noChance.probability.clear();
	BuffBase noNum = Def(2, BuffType::AddAttack, 50.0f);
	// The chance of this one still passes, so what stops it is the missing number and not the
	// roll.
	noNum.Num.clear();
	BuffBase* a = Add(noChance);
	BuffBase* b = Add(noNum);
	Actor& streamer = Streamer();
	buffs.DoBuff(&streamer.character, a);
	buffs.DoBuff(&streamer.character, b);
	EXPECT_TRUE(streamer.buffs.Buffs().empty());
	EXPECT_FLOAT_EQ(streamer.Attack(), 100.0f);
	EXPECT_TRUE(log.has("Buff::1-no chance for any level"));
	EXPECT_TRUE(log.has("Buff::2-no number for any level"));
}

// Overlap rules as timelines: a start, ten fixed steps, the next start, and so on.
struct OverlapCase {
	const char* name;
	BuffType type;
	BuffOverlap overlap;
	float time;
	int32_t maxLimit;
	// Its length also sets how many starts the test makes; durations needs an entry for each of
	// them.
	std::vector<int32_t> layers;     // after each start
	std::vector<float> durations;    // after each start
	bool restartsTime;
	int bursts;
	float attack;                    // AddAttack only: after the last start
};

class OverlapTest : public BuffTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, EachStartAppliesTheRuleToTheRunningInstance)
{
	const OverlapCase& c = GetParam();
	BuffBase def = Def(7, c.type, 50.0f, c.time);
	def.BuffOverlap = c.overlap;
	def.MaxLimit = c.maxLimit;
	BuffBase* added = Add(def);
	// AddAttack needs a streamer's attack to work on, while the overlay works on danmaku.
	Actor& carrier = c.type == BuffType::AddAttack ? Streamer() : Danmaku();
	for (std::size_t i = 0; i < c.layers.size(); ++i) {
		if (i > 0)
			Ticks(carrier, 10);
		// From the second start on, ten steps have passed, so the running clock is no longer at
		// zero and a restart can be seen.
		buffs.DoBuff(&carrier.character, added);
		// Whatever the rule, a further start must not put a second instance next to the running
		// one.
		ASSERT_EQ(carrier.buffs.Buffs().size(), 1u) << "start " << i;
		const auto& running = carrier.buffs.Buffs().front();
		EXPECT_EQ(running->GetLimit(), c.layers[i]) << "start " << i;
		EXPECT_FLOAT_EQ(running->GetPersistentTime(), c.durations[i]) << "start " << i;
		// The first start is left out: its clock is at zero under any rule.
		if (i > 0) {
			EXPECT_EQ(running->GetCurTime() == 0.0f, c.restartsTime) << "start " << i;
		}
	}
	EXPECT_EQ(battle.burstCount, c.bursts);
	if (c.type == BuffType::AddAttack) {
		EXPECT_FLOAT_EQ(carrier.Attack(), c.attack);
	}
}

// With ResteOverlay the third start reaches the limit of 3, bursts and empties the layers, so the
// fourth counts as 1 again. With StackedTime the limit is in seconds: 5 + 5 = 10, then 15 is cut
// to 12, while the layer and the attack of 150 stay as they are.
INSTANTIATE_TEST_SUITE_P(Timelines, OverlapTest,
	::testing::Values(
		// Start plus two added layers: the fourth start only restarts the time.
		OverlapCase{"StackedLayerCapsAtMax", BuffType::AddAttack, BuffOverlap::StackedLayer, 5, 3, {1, 2, 3, 3}, {5, 5, 5, 5}, true, 0,
			100.0f + 50.0f + 50.0f + 50.0f},
		OverlapCase{"ResteOverlayBurstsAndEmpties", BuffType::OverlayAttack, BuffOverlap::ResteOverlay, 5, 3, {1, 2, 0, 1}, {5, 5, 5, 5}, true,
			1, 0},
		OverlapCase{"StackedTimeCapsAtMaxSeconds", BuffType::AddAttack, BuffOverlap::StackedTime, 5, 12, {1, 1, 1, 1}, {5, 10, 12, 12},
			false, 0, 150.0f},
		OverlapCase{"ResterTimeOnlyRestarts", BuffType::AddAttack, BuffOverlap::ResterTime, 5, 3, {1, 1, 1}, {5, 5, 5}, true, 0, 150.0f},
		OverlapCase{"NoneLeavesItAlone", BuffType::AddAttack, BuffOverlap::None, 5, 3, {1, 1, 1}, {5, 5, 5}, false, 0, 150.0f}),
	[](const auto& info) { return std::string(info.param.name); });

TEST_F(BuffTest, FailedRollLeavesTheRunningInstanceUntouched)
{
	BuffBase def = Def(3, BuffType::AddAttack, 50.0f, 5);
	def.BuffOverlap = BuffOverlap::StackedLayer;
	BuffBase* added = Add(def);
	Actor& streamer = Streamer();
	buffs.DoBuff(&streamer.character, added);
	Ticks(streamer, 10);
	const float ran = streamer.buffs.Buffs().front()->GetCurTime();
	// A draw of 1.0 fails even a chance of 1. The roll comes before the overlap rule, so neither
	// the clock nor the layer may move.
	draw = 1.0f;
	buffs.DoBuff(&streamer.character, added);
	EXPECT_FLOAT_EQ(streamer.buffs.Buffs().front()->GetCurTime(), ran);
	EXPECT_EQ(streamer.buffs.Buffs().front()->GetLimit(), 1);
}

TEST_F(BuffTest, AttributeTriggeredOverlapTakesTheDefinitionsLayer)
{
	BuffBase def = Def(3, BuffType::FinalDamage, 0.1f, -1);
	def.TriggerType = TriggerType::AssignAttribute;
	def.BuffOverlap = BuffOverlap::None;
	BuffBase* added = Add(def);
	Actor& streamer = Streamer();
	buffs.DoBuff(&streamer.character, added);
	// Changed on the stored definition while the instance runs. For an attribute trigger the
	// second start carries this layer over, although None leaves an instance alone otherwise.
	added->layer = 3;
	buffs.DoBuff(&streamer.character, added);
	EXPECT_EQ(streamer.buffs.Buffs().front()->layer, 3);
}

// Shut-down rules: how many fixed steps an instance lives and how many call-backs it makes.
struct ShutDownCase {
	const char* name;
	BuffShutDownType shutDown;
	BuffCalculateType calculate;
	float time;
	int32_t layers;
	int lifeSteps;   // -1: never ends
	// Compared only for instances that end.
	int callBacks;
};

class ShutDownTest : public BuffTest, public ::testing::WithParamInterface<ShutDownCase> {};

TEST_P(ShutDownTest, InstanceLivesItsTimeAndCallsBack)
{
	const ShutDownCase& c = GetParam();
	BuffBase def = Def(9, BuffType::DOT, 0.5f, c.time);
	def.BuffShutDownType = c.shutDown;
	def.BuffCalculate = c.calculate;
	// The starts below come without a step between them and pile up as layers on one instance.
	def.BuffOverlap = BuffOverlap::StackedLayer;
	def.CallFrequency = 1.0f;
	BuffBase* added = Add(def);
	Actor& danmaku = Danmaku();
	for (int32_t i = 0; i < c.layers; ++i)
		buffs.DoBuff(&danmaku.character, added);
	// Stops one step short of the expected end. An instance that ends too early fails the first
	// check, and one that ends too late fails the check after the last step.
	const int run = c.lifeSteps < 0 ? 1000 : c.lifeSteps - 1;
	Ticks(danmaku, run);
	EXPECT_EQ(danmaku.buffs.Buffs().size(), 1u) << "alive before its last step";
	if (c.lifeSteps >= 0) {
		Ticks(danmaku, 1);
		EXPECT_TRUE(danmaku.buffs.Buffs().empty());
		EXPECT_EQ(battle.dotHitCount, c.callBacks);
	}
}

// The clock model: a period of P seconds falls due after StepsUntil(P) steps of its own counter.
int LoopCallBacks(float time, float period)
{
	const int life = StepsUntil(time);
	// Counts the periods that fall due before the last step, plus the call made on that last step.
	// Were a period 50 steps and the life 250, 249 / 50 gives 4 and the sum is 5. A life of one
	// step gives 0 + 1 = 1.
	return (life - 1) / StepsUntil(period) + 1;
}

// With Layer the time starts again for each layer, so both the life and the call-backs of one
// layer are tripled. Time 0 still gets one step, in which it calls back and ends. The row with -1
// is only watched for 1000 steps.
INSTANTIATE_TEST_SUITE_P(Timelines, ShutDownTest,
	::testing::Values(ShutDownCase{"AllEndsWithItsTime", BuffShutDownType::All, BuffCalculateType::Loop, 5, 1, StepsUntil(5),
						  LoopCallBacks(5, 1)},
		ShutDownCase{"LayerLosesOneLayerPerPeriod", BuffShutDownType::Layer, BuffCalculateType::Loop, 4, 3, 3 * StepsUntil(4),
			3 * LoopCallBacks(4, 1)},
		ShutDownCase{"OnceCallsBackAtItsFirstSecondOnly", BuffShutDownType::All, BuffCalculateType::Once, 5, 1, StepsUntil(5), 1},
		ShutDownCase{"TimeZeroCallsOnceAndEnds", BuffShutDownType::All, BuffCalculateType::Loop, 0, 1, 1, 1},
		ShutDownCase{"MinusOneNeverEnds", BuffShutDownType::All, BuffCalculateType::Loop, -1, 1, -1, 0}),
	[](const auto& info) { return std::string(info.param.name); });

TEST(BuffDataTest, CallBacksRunInTheirOrderAndOnceStopsFromTheSecond)
{
	std::vector<std::string> calls;
	BuffData data;
	// Stored as an int; the any_cast<int> in the call-backs would throw for any other type.
	data.Data = 42;
	data.OnCallBack = [&] { calls.push_back("plain"); };
	data.OnCallBackIndex = [&](int32_t i) { calls.push_back("index" + std::to_string(i)); };
	data.OnCallBackParam = [&](const std::any& d) { calls.push_back("param" + std::to_string(std::any_cast<int>(d))); };
	data.OnCallBackParamIndex = [&](const std::any& d, int32_t i) {
		calls.push_back("paramIndex" + std::to_string(std::any_cast<int>(d)) + "/" + std::to_string(i));
	};
	data.CallBack();
	// All four kinds run in one call, in this fixed order, and the index they get starts at 1.
	EXPECT_EQ(calls, (std::vector<std::string>{"plain", "index1", "param42", "paramIndex42/1"}));
	// One call has been made already, so under Once the next two must stay silent. The index is
	// expected to stop at 2, not to go on to 3.
	data.BuffCalculate = BuffCalculateType::Once;
	calls.clear();
	data.CallBack();
	data.CallBack();
	EXPECT_TRUE(calls.empty());
	EXPECT_EQ(data.index, 2);
}

TEST(BuffDataTest, ExpiryCallsBackThenLosesALayerThenFinishes)
{
	std::vector<std::string> calls;
	// One fixed step is enough to use up this time, so a single OnTick passes through the whole
	// expiry.
	BuffBase def = Def(1, BuffType::none, 0, 0.02f);
	def.BuffShutDownType = BuffShutDownType::Layer;
	def.CallFrequency = 0;
	auto data = BuffData::Create(def, [&] { calls.push_back("call"); }, {}, [&](BuffData& d) {
		calls.push_back("sub" + std::to_string(d.GetLimit()) + (d.IsFinsh() ? "-finished" : ""));
	});
	data->OnFinsh = [&] { calls.push_back("finish"); };
	data->OnTick(kStep);
	// The layer is already down to 0 when the third call-back runs, but the finished flag is not
	// yet set; it is by the time OnTick returns. The finish itself waits for CloseBuff.
	EXPECT_EQ(calls, (std::vector<std::string>{"call", "sub0"}));
	EXPECT_TRUE(data->IsFinsh());
	data->CloseBuff();
	// A second close must not run the finish again: three entries in all, not four.
	data->CloseBuff();
	EXPECT_EQ(calls.back(), "finish");
	EXPECT_EQ(calls.size(), 3u);
}

TEST(BuffDataTest, ClearedInstancesComeBackFromThePool)
{
	auto data = BuffData::Pop();
	data->BuffID = 5;
	data->OnStart = [] {};
	// Clearing hands the instance back to the pool, so its id and hooks must be wiped or the next
	// user would inherit them.
	data->Clear();
	EXPECT_EQ(data->BuffID, -1);
	EXPECT_FALSE(data->OnStart);
	auto again = BuffData::Pop();
	// The test still holds the cleared instance, so it can tell that Pop returned the same object
	// and not a new one.
	EXPECT_EQ(again, data);
}

// The walk: a call-back that resets the container, or starts and closes other instances.
TEST_F(BuffTest, TickSurvivesCallBacksThatResetOrChangeTheContainer)
{
	Actor& danmaku = Danmaku();
	int finishes = 0, ticksOfOthers = 0;
	BuffBase every = Def(1, BuffType::none, 0, -1);
	// With a frequency of 0 the call-back is due at every step, so one Tick is enough for each
	// part of this test.
	every.CallFrequency = 0;
	auto older = BuffData::Create(every, [&] { ++ticksOfOthers; });
	auto middle = BuffData::Create(every, [&] { ++ticksOfOthers; });
	// The walk goes from the newest instance to the oldest, so this reset happens before the other
	// two have had their turn.
	auto newest = BuffData::Create(every, [&] { danmaku.buffs.OnReset(); });
	for (auto* d : {older.get(), middle.get(), newest.get()})
		d->OnFinsh = [&] { ++finishes; };
	danmaku.buffs.AddBuff(older);
	danmaku.buffs.AddBuff(middle);
	danmaku.buffs.AddBuff(newest);
	danmaku.buffs.Tick(kStep);
	EXPECT_TRUE(danmaku.buffs.Buffs().empty());
	EXPECT_EQ(ticksOfOthers, 0) << "instances gone in the walk are skipped";
	// The reset closes all three exactly once, including the one whose call-back is still running.
	EXPECT_EQ(finishes, 3);

	auto closer = BuffData::Create(every, {});
	auto victim = BuffData::Create(every, [&] { ++ticksOfOthers; });
	auto fresh = BuffData::Create(every, [&] { ++ticksOfOthers; });
	closer->OnCallBack = [&] {
		danmaku.buffs.RemoveBuff(victim);
		danmaku.buffs.AddBuff(fresh);
	};
	// Added before the closer, so that the walk reaches the closer first and the victim is closed
	// before its own turn.
	danmaku.buffs.AddBuff(victim);
	danmaku.buffs.AddBuff(closer);
	danmaku.buffs.Tick(kStep);
	EXPECT_EQ(ticksOfOthers, 0) << "the closed one is dropped, the new one waits for the next step";
	// The victim is gone within the same step. The new instance is already in the container,
	// behind the closer, although it has not ticked.
	EXPECT_EQ(danmaku.buffs.Buffs(), (std::vector<std::shared_ptr<BuffData>>{closer, fresh}));
}

TEST_F(BuffTest, AFailingCloseIsLoggedAndTheWalkGoesOn)
{
	LogCapture log;
	Actor& danmaku = Danmaku();
	// A time of 0 ends both instances in the first step, so both closes fall into one walk.
	BuffBase quick = Def(1, BuffType::none, 0, 0);
	auto first = BuffData::Create(quick, {});
	auto second = BuffData::Create(quick, {});
	bool secondClosed = false;
	first->OnFinsh = [&] { secondClosed = true; };
	// The newer instance is closed first, so its exception comes before the older one's finish.
	// That finish must still run, and the broken instance must leave the container too.
	second->OnFinsh = [] { throw std::runtime_error("broken"); };
	danmaku.buffs.AddBuff(first);
	danmaku.buffs.AddBuff(second);
	danmaku.buffs.Tick(kStep);
	EXPECT_TRUE(secondClosed);
	EXPECT_TRUE(danmaku.buffs.Buffs().empty());
	EXPECT_TRUE(log.has("Buff::close failed on 2: broken"));
}

TEST_F(BuffTest, RemovingClosesOnceAndAReTriggerMakesAFreshInstance)
{
	BuffBase* def = Add(Def(4, BuffType::AddAttack, 50.0f, 5));
	Actor& streamer = Streamer();
	buffs.DoBuff(&streamer.character, def);
	EXPECT_FLOAT_EQ(streamer.Attack(), 150.0f);
	// Removing by id runs the finish at once, which puts the attack back. The closed instance
	// stays in the container until the next step.
	streamer.buffs.RemoveBuff(4);
	EXPECT_FLOAT_EQ(streamer.Attack(), 100.0f);
	// Started again before the container dropped the closed one: a new instance, not a layer.
	buffs.DoBuff(&streamer.character, def);
	// The closed instance and the new one side by side; only the new one adds its 50.
	EXPECT_EQ(streamer.buffs.Buffs().size(), 2u);
	EXPECT_FLOAT_EQ(streamer.Attack(), 150.0f);
	// Drops the closed instance. If its finish ran again here, the attack would fall to 100 while
	// the new buff is still running.
	Ticks(streamer, 1);
	EXPECT_EQ(streamer.buffs.Buffs().size(), 1u);
	EXPECT_FLOAT_EQ(streamer.Attack(), 150.0f);
	Ticks(streamer, StepsUntil(5));
	EXPECT_FLOAT_EQ(streamer.Attack(), 100.0f);
}

TEST_F(BuffTest, ClearMarksEveryInstanceAndTheNextStepClosesThem)
{
	LogCapture log;
	BuffBase* def = Add(Def(4, BuffType::AddAttack, 50.0f, -1));
	Actor& streamer = Streamer();
	buffs.DoBuff(&streamer.character, def);
	// Without an id the instances are only marked: the attack stays at 150 until the next step
	// runs their finish. IsContainBuff already passes over marked ones.
	streamer.buffs.RemoveBuff();
	EXPECT_TRUE(log.has("Buff::BuffClear"));
	EXPECT_FLOAT_EQ(streamer.Attack(), 150.0f);
	EXPECT_FALSE(streamer.buffs.IsContainBuff(BuffType::AddAttack));
	Ticks(streamer, 1);
	EXPECT_TRUE(streamer.buffs.Buffs().empty());
	EXPECT_FLOAT_EQ(streamer.Attack(), 100.0f);
}

TEST_F(BuffTest, MissingRowsDeadCarriersAndAttributeTriggersStartNothingFromTheContainer)
{
	BuffInfo row;
	row.id = 4;
	row.triggerType = static_cast<int32_t>(TriggerType::OnAttack);
	buffs.itemDic.insert(4, row);
	row.id = 5;
	row.triggerType = static_cast<int32_t>(TriggerType::AssignAttribute);
	buffs.itemDic.insert(5, row);
	Add(Def(4, BuffType::AddAttack, 50.0f));
	Add(Def(5, BuffType::AddAttack, 50.0f));
	Actor& streamer = Streamer();
	// An unknown id must be ignored by both ways in, the container's and the manager's.
	streamer.buffs.DoBuff(99);
	buffs.DoBuff(&streamer.character, 99);
	// The row of buff 5 has the attribute trigger, and the container refuses to start such buffs
	// itself.
	streamer.buffs.DoBuff(5);
	EXPECT_TRUE(streamer.buffs.Buffs().empty());
	// The same buff 4 is tried with state 1 and then with state 0, so the state alone decides
	// between no instance and one.
	streamer.character.state = 1;
	streamer.buffs.DoBuff(4);
	EXPECT_TRUE(streamer.buffs.Buffs().empty());
	streamer.character.state = 0;
	streamer.buffs.DoBuff(4);
	EXPECT_EQ(streamer.buffs.Buffs().size(), 1u);
}

TEST_F(BuffTest, DefinitionsComeFromTheTableRowsInOrder)
{
	BuffInfo row;
	row.id = 12;
	row.buffType = 8;
	row.buffOverlap = 4;
	row.time = 3;
	row.interval = 0.5f;
	row.attribute = {3, 4};
	row.probability = {0.5f};
	row.data = {0.25f, 0.5f};
	buffs.itemDic.insert(12, row);
	// The larger id goes in first, so the check on buffList[0] tells the order of insertion from
	// an order by id.
	row.id = 11;
	buffs.itemDic.insert(11, row);
	buffs.CreateBuff();
	ASSERT_EQ(buffs.buffList.size(), 2u);
	EXPECT_EQ(buffs.buffList[0].BuffID, 12);
	const BuffBase* def = buffs.GetBuffBase(11);
	ASSERT_NE(def, nullptr);
	// The row holds plain numbers: 8 becomes DOT, overlap 4 becomes ResteOverlay, and attributes 3
	// and 4 become music and dance.
	EXPECT_EQ(def->BuffType, BuffType::DOT);
	EXPECT_EQ(def->BuffOverlap, BuffOverlap::ResteOverlay);
	EXPECT_FLOAT_EQ(def->Time, 3.0f);
	EXPECT_FLOAT_EQ(def->CallFrequency, 0.5f);
	EXPECT_EQ(def->attribute, (std::vector<Idiosyncrasy>{Idiosyncrasy::music, Idiosyncrasy::dance}));
	EXPECT_EQ(buffs.GetBuffBase(13), nullptr);
	// The "x" and the empty piece after the last semicolon are left out, not turned into an
	// attribute.
	EXPECT_EQ(BuffManager::GetAttribute("3;4;x;"), (std::vector<Idiosyncrasy>{Idiosyncrasy::music, Idiosyncrasy::dance}));
	// The text holds ten-thousandths: 2500 stands for 0.25 and 10000 for 1.
	EXPECT_EQ(BuffManager::GetFloatValue("2500;10000"), (std::vector<float>{2500.0f / 10000.0f, 1.0f}));
}

TEST_F(BuffTest, ContainerTicksOnTheFixedStepAndAPausedGameStopsIt)
{
	// The character outlives the engine that holds its on-screen object.
	Character streamer;
	platform::Engine engine;
	BuffBase* def = Add(Def(4, BuffType::AddAttack, 50.0f, 1));
	streamer.charcterType = CharcterType::hero;
	streamer.heroAttribute = std::make_shared<HeroAttribute>(0);
	// Here the container is a component on a scene object, so the engine ticks it and not the
	// fixture's Ticks.
	HeroBuff* holder = engine.create("slot1")->add<HeroBuff>(&streamer);
	buffs.DoBuff(&streamer, def);
	// At scale 0 the 100 steps below are twice the length of the buff in real time, yet its clock
	// must not move.
	engine.setTimeScale(0.0f);
	for (int i = 0; i < 100; ++i)
		engine.step(0.02);
	EXPECT_EQ(holder->Buffs().size(), 1u);
	EXPECT_FLOAT_EQ(holder->Buffs().front()->GetCurTime(), 0.0f);
	engine.setTimeScale(1.0f);
	// One step fewer than the buff needs, so that the single step after it is the one that must
	// end it.
	for (int i = 0; i < StepsUntil(1) - 1; ++i)
		engine.step(0.02);
	EXPECT_EQ(holder->Buffs().size(), 1u);
	engine.step(0.02);
	EXPECT_TRUE(holder->Buffs().empty());
	// This attribute was made without the 100 an Actor sets, so its attack without the buff is 0.
	EXPECT_FLOAT_EQ(streamer.heroAttribute->Attack(), 0.0f);
}

} // namespace
