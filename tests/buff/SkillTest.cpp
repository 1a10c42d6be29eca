/*
 * Checks active skills from release to the end of their cool-down, along with the level and
 * cool-down lookups this depends on. WithSkill gives a streamer a skill tied to a buff definition,
 * ReleaseSkill starts that buff on its targets and marks the skill not ready, and the skill then
 * goes to a cool-down sink. Most release tests only collect what reaches the sink; the manual
 * clock test removes it and steps the engine so that the real countdown runs. Buff definitions are
 * shared between skills, which several tests rely on.
 */
#include "BuffFixture.h"

#include "support/LogCapture.h"

#include "buff/SkillCoolDown.h"
#include "buff/SkillType.h"

#include <string>

namespace {

// Adds skills to the buff fixture. The sink installed in SetUp collects cooling skills, so nothing
// counts down unless a test clears it.
class SkillTest : public BuffTest {
protected:
	// A streamer of the team with an active skill whose buff is `def`.
	Actor& WithSkill(BuffBase def, std::vector<int32_t> cd = {2}, int32_t heroId = 1, int32_t skillId = 100)
	{
		// A definition already registered under this id is reused and the one passed in is
		// ignored, so two streamers given the same buff id share one object.
		BuffBase* added = buffs.GetBuffBase(def.BuffID);
		if (!added)
			added = Add(std::move(def));
		Actor& streamer = Streamer(heroId);
		auto skill = std::make_shared<Skill>();
		skill->heroId = heroId;
		skill->skillId = skillId;
		skill->SkillInfo.id = skillId;
		skill->SkillInfo.type = static_cast<int32_t>(SkillType::Active);
		skill->SkillInfo.buffId = added->BuffID;
		skill->SkillInfo.cd = std::move(cd);
		streamer.character.skill = skill;
		return streamer;
	}

	SkillManager skills;
	std::vector<std::shared_ptr<Skill>> cooling;
	void SetUp() override
	{
		skills.coolDownSink = [this](const std::shared_ptr<Skill>& skill) { cooling.push_back(skill); };
	}
};

// One row of the cool-down table: the list in the skill's data, the level to set, and the seconds
// expected.
struct CoolDownCase {
	const char* name;
	std::vector<int32_t> cd;
	int32_t level;
	int32_t expected;
};

class SkillCDTest : public ::testing::TestWithParam<CoolDownCase> {};

TEST_P(SkillCDTest, PicksTheEntryForTheLevel)
{
	const CoolDownCase& c = GetParam();
	Skill skill;
	skill.SkillInfo.cd = c.cd;
	skill.SetLevel(c.level);
	EXPECT_EQ(skill.SkillCD(), c.expected);
}

// Entry 0 is a filler when the list has eleven entries, so level 3 reads 13 and level 10 reads 20.
// The ten-entry list has no index 10, and level 10 falls back to its last entry, 19.
const std::vector<int32_t> kEleven = {0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
const std::vector<int32_t> kTen = {0, 11, 12, 13, 14, 15, 16, 17, 18, 19};

INSTANTIATE_TEST_SUITE_P(Table, SkillCDTest,
	::testing::Values(CoolDownCase{"ShortListUsesItsFirst", {7, 8, 9}, 3, 7}, CoolDownCase{"ElevenUseLevel", kEleven, 3, 13},
		CoolDownCase{"ElevenAtTen", kEleven, 10, 20}, CoolDownCase{"TenAtTenUsesTheLast", kTen, 10, 19},
		CoolDownCase{"EmptyIsZero", {}, 1, 0}),
	[](const auto& info) { return std::string(info.param.name); });

struct LevelCase {
	int32_t heroLevel;
	int32_t skillLevel;
};

class SkillLevelTest : public ::testing::TestWithParam<LevelCase> {};

// A new skill starts at level 1 before any streamer level has been applied.
TEST_P(SkillLevelTest, FollowsTheStreamerLevel)
{
	Skill skill;
	EXPECT_EQ(skill.Level(), 1);
	skill.CheckSkillLevel(GetParam().heroLevel);
	EXPECT_EQ(skill.Level(), GetParam().skillLevel);
}

// The rows fit the streamer level divided by ten, plus one, capped at 10: level 25 gives 2 + 1 =
// 3, and level 100 would give 11 but stays at 10. Pairs such as 9 and 10 pin the step.
INSTANTIATE_TEST_SUITE_P(Table, SkillLevelTest,
	::testing::Values(LevelCase{1, 1}, LevelCase{9, 1}, LevelCase{10, 2}, LevelCase{19, 2}, LevelCase{20, 3}, LevelCase{25, 3},
		LevelCase{90, 10}, LevelCase{99, 10}, LevelCase{100, 10}));

TEST(SkillLoadTest, LoadedSkillIsClampedAndAnEmptyCoolDownIsReady)
{
	Skill skill;
	// Levels are held within 1 to 10, so 15 becomes 10 and 0 becomes 1.
	skill.SetLevel(15);
	EXPECT_EQ(skill.Level(), 10);
	skill.SetLevel(0);
	EXPECT_EQ(skill.Level(), 1);
	skill.isReady = false;
	// A negative remainder is stored as zero, and AfterLoad then turns the skill ready. With 4
	// seconds left it must stay not ready.
	skill.SetLeftTime(-3.0f);
	EXPECT_FLOAT_EQ(skill.LeftTime(), 0.0f);
	skill.AfterLoad();
	EXPECT_TRUE(skill.isReady);
	skill.isReady = false;
	skill.SetLeftTime(4.0f);
	skill.AfterLoad();
	EXPECT_FALSE(skill.isReady);
}

// GetBuff writes the skill's level into the definition that both skills share, so a fetched
// pointer is only right until the next fetch by a skill of another level.
TEST_F(SkillTest, SharedDefinitionCarriesTheLevelOfTheLastFetch)
{
	BuffBase def = Def(1, BuffType::AddAttack, 10.0f);
	def.Num = {10.0f, 20.0f, 30.0f};
	Actor& low = WithSkill(def, {2}, 1);
	Actor& high = WithSkill(def, {2}, 2);
	low.character.skill->SetLevel(1);
	high.character.skill->SetLevel(3);
	high.character.skill->GetBuff();
	BuffBase* shared = low.character.skill->GetBuff();
	EXPECT_EQ(shared, high.character.skill->GetBuff());
	EXPECT_EQ(shared->level, 3);
	// Fetched again so that the shared level is back to 1 before the buff is applied. Without this
	// the level 3 entry, 30, would be used in place of 10.
	low.character.skill->GetBuff();
	buffs.DoBuff(&low.character, shared);
	EXPECT_FLOAT_EQ(low.Attack(), 100.0f + 10.0f);
}

// Release by target kind: where the buff lands, and whether the skill cools down.
struct ReleaseCase {
	const char* name;
	EffectTarget target;
	float time;
	int danmaku;
	bool released;
	// Numbers of running buffs expected on the owner, on the second streamer, and on all danmaku
	// together.
	int onOwner, onOtherFriend, onDanmaku;
};

class ReleaseTest : public SkillTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseTest, StartsOnTheTargetsThenCoolsDown)
{
	const ReleaseCase& c = GetParam();
	BuffBase def = Def(1, BuffType::FirsExDamage, 0.1f, c.time);
	def.EffectTarget = c.target;
	def.BuffOverlap = BuffOverlap::None;
	// Cleared so that the layer of 1 checked at the end must come from the release itself.
	def.layer = 0;
	Actor& owner = WithSkill(def);
	Actor& other = Streamer(2);
	int carriers = 0;
	for (int i = 0; i < c.danmaku; ++i)
		Danmaku();
	EXPECT_EQ(skills.ReleaseSkill(owner.character), c.released);
	EXPECT_EQ(owner.buffs.Buffs().size(), static_cast<std::size_t>(c.onOwner));
	EXPECT_EQ(other.buffs.Buffs().size(), static_cast<std::size_t>(c.onOtherFriend));
	// Counts over all danmaku, since a random target may be any of them.
	for (auto& actor : actors)
		if (actor->character.charcterType == CharcterType::monster)
			carriers += static_cast<int>(actor->buffs.Buffs().size());
	EXPECT_EQ(carriers, c.onDanmaku);
	// A refused release leaves the skill ready and hands nothing to the sink.
	EXPECT_EQ(owner.character.skill->isReady, !c.released);
	EXPECT_EQ(cooling.size(), c.released ? 1u : 0u);
	if (c.released) {
		EXPECT_FLOAT_EQ(owner.character.skill->LeftTime(), 2.0f);
	}
	if (c.target == EffectTarget::OneSelf && c.time != 0) {
		EXPECT_EQ(buffs.GetBuffBase(1)->layer, 1);
	}
}

// LastEnemy picks no one yet still counts as released and cools down, while RandomEnemy with no
// danmaku is refused. A time of zero ignores the target kind: AllEnemy with two danmaku still puts
// the buff on the owner.
INSTANTIATE_TEST_SUITE_P(Table, ReleaseTest,
	::testing::Values(ReleaseCase{"OneSelfSetsLayerOne", EffectTarget::OneSelf, 5, 2, true, 1, 0, 0},
		ReleaseCase{"AllEnemy", EffectTarget::AllEnemy, 5, 3, true, 0, 0, 3},
		ReleaseCase{"AllFriend", EffectTarget::AllFriend, 5, 2, true, 1, 1, 0},
		ReleaseCase{"RandomEnemyHitsOne", EffectTarget::RandomEnemy, 5, 3, true, 0, 0, 1},
		ReleaseCase{"RandomEnemyWithNoDanmakuIsRefused", EffectTarget::RandomEnemy, 5, 0, false, 0, 0, 0},
		ReleaseCase{"LastEnemyStartsNothing", EffectTarget::LastEnemy, 5, 2, true, 0, 0, 0},
		ReleaseCase{"TimeZeroStartsOnTheOwner", EffectTarget::AllEnemy, 0, 2, true, 1, 0, 0}),
	[](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillTest, RandomFriendLandsOnOneTeamMember)
{
	BuffBase def = Def(1, BuffType::FirsExDamage, 0.1f, 5);
	def.EffectTarget = EffectTarget::RandomFriend;
	Actor& owner = WithSkill(def);
	Actor& other = Streamer(2);
	EXPECT_TRUE(skills.ReleaseSkill(owner.character));
	// The draw may pick either streamer, so only the sum is fixed.
	EXPECT_EQ(owner.buffs.Buffs().size() + other.buffs.Buffs().size(), 1u);
}

TEST_F(SkillTest, RefusedReleasesStartNothingAndKeepTheCoolDown)
{
	LogCapture log;
	Actor& owner = WithSkill(Def(1, BuffType::AddAttack, 10.0f));
	// Not ready: refused, and the running countdown is left alone.
	owner.character.skill->isReady = false;
	// An odd value on purpose: a refused release that restarted the countdown would put 2 here.
	owner.character.skill->SetLeftTime(1.5f);
	EXPECT_FALSE(skills.ReleaseSkill(owner.character));
	EXPECT_TRUE(log.has("Skill::skill is not ready"));
	EXPECT_FLOAT_EQ(owner.character.skill->LeftTime(), 1.5f);
	// Passive.
	owner.character.skill->isReady = true;
	owner.character.skill->SkillInfo.type = static_cast<int32_t>(SkillType::Passive);
	EXPECT_FALSE(skills.IsActiveSkill(owner.character));
	EXPECT_FALSE(skills.ReleaseSkill(owner.character));
	// No definition for its buff.
	owner.character.skill->SkillInfo.type = static_cast<int32_t>(SkillType::Active);
	// No definition has id 77, so the release is refused and the skill stays ready.
	owner.character.skill->SkillInfo.buffId = 77;
	EXPECT_FALSE(skills.ReleaseSkill(owner.character));
	EXPECT_TRUE(log.has("Skill::id:77"));
	EXPECT_TRUE(owner.character.skill->isReady);
	EXPECT_TRUE(cooling.empty());
	EXPECT_TRUE(owner.buffs.Buffs().empty());
}

TEST_F(SkillTest, FailedChanceStillCoolsDown)
{
	Actor& owner = WithSkill(Def(1, BuffType::AddAttack, 10.0f));
	// A draw of 1 makes the buff's chance fail. The release itself still succeeds, so the skill is
	// spent although no buff starts.
	draw = 1.0f;
	EXPECT_TRUE(skills.ReleaseSkill(owner.character));
	EXPECT_TRUE(owner.buffs.Buffs().empty());
	EXPECT_FALSE(owner.character.skill->isReady);
	EXPECT_EQ(cooling.size(), 1u);
}

TEST_F(SkillTest, ReleaseToReadyOnTheManualClock)
{
	platform::Engine engine;
	// With no sink set, releases go to the SkillCoolDown object that the engine steps.
	skills.coolDownSink = {};
	Actor& owner = WithSkill(Def(1, BuffType::AddAttack, 10.0f), {1}, 1, 100);
	// Same skill id on another streamer: the countdown must be keyed by streamer and skill
	// together, or one entry would replace the other.
	Actor& twin = WithSkill(Def(1, BuffType::AddAttack, 10.0f), {1}, 2, 100);
	Skill& skill = *owner.character.skill;
	ASSERT_TRUE(skills.ReleaseSkill(owner.character));
	ASSERT_TRUE(skills.ReleaseSkill(twin.character));
	SkillCoolDown* countdown = SkillCoolDown::Instance();
	ASSERT_NE(countdown, nullptr);
	EXPECT_TRUE(countdown->IsCooling(1, 100));
	EXPECT_TRUE(countdown->IsCooling(2, 100)) << "same skill row, another streamer";

	// Paused: the countdown stands still and a second tap is refused.
	engine.setTimeScale(0.0f);
	for (int i = 0; i < 10; ++i)
		engine.step(0.02);
	EXPECT_FLOAT_EQ(skill.LeftTime(), 1.0f);
	EXPECT_FALSE(skills.ReleaseSkill(owner.character));
	engine.setTimeScale(1.0f);

	// Repeats the countdown's float subtraction to find its frame count. One second over 0.02 is
	// 50 on paper, but rounding can leave a tiny remainder that needs one more frame.
	float left = 1.0f;
	int frames = 0;
	while (left > 0.0f) {
		left -= static_cast<float>(0.02);
		++frames;
	}
	// Stops one frame short, to show that the skill turns ready on exactly the last frame and not
	// earlier.
	for (int i = 0; i < frames - 1; ++i)
		engine.step(0.02);
	EXPECT_FALSE(skill.isReady);
	EXPECT_GT(skill.LeftTime(), 0.0f);
	engine.step(0.02);
	EXPECT_TRUE(skill.isReady);
	EXPECT_TRUE(twin.character.skill->isReady);
	EXPECT_FLOAT_EQ(skill.LeftTime(), 0.0f);
	EXPECT_FALSE(countdown->IsCooling(1, 100));
	EXPECT_TRUE(skills.ReleaseSkill(owner.character));
}

TEST(SkillTableTest, CoolDownCellsReadAsIntegers)
{
	// A part that is not a number is dropped and the rest keep their order; an empty cell gives an
	// empty list.
	EXPECT_EQ(SkillManager::GetSkillCD("5;10;x;15"), (std::vector<int32_t>{5, 10, 15}));
	EXPECT_TRUE(SkillManager::GetSkillCD("").empty());
}

} // namespace
