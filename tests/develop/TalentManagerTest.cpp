// Talents: the study price boundary, chains unlocking, refused studies that pay and report
// nothing, the read-outs of each kind of effect, and a loaded set of talents merged with a
// newer table.

#include "support/LogCapture.h"

#include "economy/GameFixture.h"

namespace {

// Each call to T looks the talent up afresh and dereferences the result unchecked, so the id must
// be present in talentDic.
class TalentManagerTest : public GameFixture {
protected:
	Talent& T(int32_t id) { return **talents().talentDic.find(id); }
	// The balance of currency 3 is overwritten before the study, so repeated calls each start from
	// the given amount and not from what the previous study left.
	bool StudyWith(int32_t id, int64_t balance, StudyReason& reson)
	{
		SetBalance(3, balance);
		return talents().Study(T(id), reson);
	}
	// The row is returned without an id; Effect fills it in from the talent the row is meant for.
	static TalentSkillInfo Row(int32_t type, int32_t scene, int32_t earnings, int32_t attribute, int32_t quality,
		int32_t attackType, int32_t valueType, int32_t intValue, float floatValue, float pro)
	{
		TalentSkillInfo row;
		row.type = type;
		row.scene = scene;
		row.earnings = earnings;
		row.attribute = attribute;
		row.quality = quality;
		row.attackType = attackType;
		row.valueType = valueType;
		row.intValue = intValue;
		row.floatValue = floatValue;
		row.pro = pro;
		return row;
	}
	// A hand-made effect row for one level of a talent.
	void Effect(int32_t talentId, int32_t level, TalentSkillInfo row)
	{
		// Levels count from 1 and the skill list from 0, so level 1 takes the id in skill[0].
		// Storing the row under that id puts it where the talent's own level row is looked up.
		row.id = T(talentId).info.skill[static_cast<std::size_t>(level - 1)];
		talents().talentSkillDic.set(row.id, row);
	}
};

} // namespace

TEST_F(TalentManagerTest, AStudyNeedsMoreSkillPointsThanItCosts)
{
	BusSpy spy({"RemoveItem"});
	std::vector<int32_t> tasks;
	reports.TakeTasks([&](int32_t type, int64_t) { tasks.push_back(type); });
	StudyReason reson = StudyReason::Done;
	// Talent 101 costs 2 for its first level.
	EXPECT_FALSE(StudyWith(101, 2, reson));
	// A balance of 2 against a price of 2 is refused: the study needs strictly more than it costs.
	EXPECT_EQ(reson, StudyReason::TooFewSkillPoints);
	EXPECT_EQ(T(101).Level(), 0);
	EXPECT_TRUE(StudyWith(101, 3, reson));
	EXPECT_EQ(reson, StudyReason::Done);
	// 3 is more than 2, so the study goes through and 3 - 2 = 1 point stays.
	EXPECT_EQ(Count(3), 1);
	EXPECT_EQ(T(101).Level(), 1);
	// The spy and the task hook ran through both attempts, so a single entry in each also shows
	// that the refused one sent nothing.
	EXPECT_EQ(spy.log, (std::vector<std::string>{"RemoveItem [3,2]"}));
	EXPECT_EQ(tasks, (std::vector<int32_t>{static_cast<int32_t>(TaskType::TalentStudy)}));
}

TEST_F(TalentManagerTest, MaxingATalentUnlocksTheNextOfItsChain)
{
	EXPECT_TRUE(T(101).isUnLock);
	EXPECT_TRUE(T(201).isUnLock);
	EXPECT_TRUE(T(2001).isUnLock);
	EXPECT_FALSE(T(102).isUnLock);
	StudyReason reson = StudyReason::Done;
	// Talent 101 has four levels. The check before each study shows 102 still closed at levels 0
	// to 3; only the fourth study opens it.
	for (int32_t level = 1; level <= 4; ++level) {
		EXPECT_FALSE(T(102).isUnLock) << level;
		ASSERT_TRUE(StudyWith(101, 1000, reson)) << level;
	}
	EXPECT_TRUE(T(102).isUnLock);
	EXPECT_FALSE(T(103).isUnLock);
	// With no level left to buy, the cost reads -1.
	EXPECT_EQ(T(101).Cost(), -1);
}

TEST_F(TalentManagerTest, RefusedStudiesPayAndReportNothing)
{
	LogCapture logs;
	BusSpy spy({"RemoveItem"});
	int32_t tasks = 0;
	reports.TakeTasks([&](int32_t, int64_t) { ++tasks; });
	StudyReason reson = StudyReason::Done;
	// With 1000 points in hand, it is the lock that refuses and not the price.
	EXPECT_FALSE(StudyWith(102, 1000, reson));
	EXPECT_EQ(reson, StudyReason::Locked);
	// The level is set directly, because a real study would put a removal and a task into the
	// counts checked below.
	T(201).SetLevel(1);
	EXPECT_FALSE(StudyWith(201, 1000, reson));
	EXPECT_EQ(reson, StudyReason::TopLevel);
	// This talent is built by hand and never added to the manager. It has a level to gain and a
	// cost of 1, so neither the top level nor the price explains the refusal.
	TalentInfo unknown;
	unknown.id = 9999;
	unknown.maxLevel = 1;
	unknown.cost = {1};
	unknown.skill = {1};
	Talent stranger(unknown);
	EXPECT_FALSE(talents().Study(stranger, reson));
	EXPECT_EQ(reson, StudyReason::NoData);
	EXPECT_TRUE(spy.log.empty());
	EXPECT_EQ(tasks, 0);
	EXPECT_EQ(Count(3), 1000);
}

TEST_F(TalentManagerTest, ReadOutsSumTheCurrentLevelRows)
{
	StudyReason reson = StudyReason::Done;
	// Nothing studied: nothing counts.
	EXPECT_EQ(talents().AttackLiveEx(), 0.0f);
	EXPECT_EQ(talents().NatureOnReward(), 0.0f);
	EXPECT_EQ(talents().BattleHeroCount(), 0);
	EXPECT_EQ(talents().GetQualityRate(Idiosyncrasy::eatOnline, 0), 0.0f);

	ASSERT_TRUE(StudyWith(101, 1000, reson));
	// A row value of 500 counts in ten-thousandths: 500 / 10000 = 0.05.
	EXPECT_EQ(talents().AttackLiveEx(), 500 / 10000.0f);
	ASSERT_TRUE(StudyWith(101, 1000, reson));
	EXPECT_EQ(talents().AttackLiveEx(), 1000 / 10000.0f);
	// One entry after two studies: the level 2 row takes the place of the level 1 row instead of
	// joining it.
	EXPECT_EQ(talents().data.attackLiveEx.size(), 1u);

	ASSERT_TRUE(StudyWith(601, 1000, reson));
	EXPECT_EQ(talents().NatureOnReward(), 500 / 10000.0f);

	int32_t slots = 0;
	// The hook is connected just before the slot talent is studied, so the count of 1 belongs to
	// that study alone.
	developBattle.heroSlot = [&] { ++slots; };
	DevelopLinks::Get().battle = &developBattle;
	ASSERT_TRUE(StudyWith(201, 1000, reson));
	EXPECT_EQ(talents().BattleHeroCount(), 1);
	EXPECT_EQ(slots, 1);

	// Attribute 1 (eatOnline), green danmaku (row 0): +0.01.
	ASSERT_TRUE(StudyWith(701, 1000, reson));
	EXPECT_EQ(talents().GetQualityRate(Idiosyncrasy::eatOnline, 0), 100 / 10000.0f);
	EXPECT_EQ(talents().GetQualityRate(Idiosyncrasy::eatOnline, 4), 0.0f);
}

TEST_F(TalentManagerTest, TheLastCriticalChanceStudiedCounts)
{
	// type, scene, earnings, attribute, quality, attack type, value type, int, float, chance
	TalentSkillInfo crit = Row(4, 1, 0, 0, 0, 2, 2, 0, 0.0f, 0.05f);
	Effect(401, 1, crit);
	// Effect took its row by value, so the one stored for 401 keeps 0.05 while this copy goes on
	// to 402 with 0.1.
	crit.pro = 0.1f;
	Effect(402, 1, crit);
	// Opened by hand, since a locked talent would refuse the study.
	T(402).isUnLock = true;
	StudyReason reson = StudyReason::Done;
	ASSERT_TRUE(StudyWith(401, 1000, reson));
	ASSERT_TRUE(StudyWith(402, 1000, reson));
	// The later chance replaces the earlier one: 0.1, not 0.05 + 0.1. Both rows still stay in
	// damageLiveEx.
	EXPECT_EQ(talents().data.proAttack, 0.1f);
	EXPECT_EQ(talents().data.damageLiveEx.size(), 2u);
	EXPECT_EQ(talents().AttackLiveEx(), 0.0f);

	talents().data.proAttack = 0.25f;
	int crits = 0;
	for (int i = 0; i < 4000; ++i)
		crits += talents().ProAttackAdd() == 1.0f ? 1 : 0;
	// For 4000 draws at 0.25 the standard deviation is about 0.007, so a margin of 0.03 leaves
	// room for chance but not for a wrong rate.
	EXPECT_NEAR(crits / 4000.0, 0.25, 0.03);
}

TEST_F(TalentManagerTest, SlotsDiamondsAndRewardBonusesFromHandMadeRows)
{
	// type, scene, earnings, attribute, quality, attack type, value type, int, float, chance
	TalentSkillInfo slot = Row(3, 1, 0, 0, 0, 0, 1, 1, 0.0f, 1.0f);
	Effect(301, 1, slot);
	Effect(302, 1, slot);
	TalentSkillInfo music = Row(6, 1, 0, 3, 3, 0, 2, 0, 0.02f, 1.0f);
	Effect(701, 1, music);
	TalentSkillInfo bossDiamond = Row(6, 2, 2, 3, 0, 0, 1, 2, 0.0f, 1.0f);
	Effect(702, 1, bossDiamond);
	TalentSkillInfo views = Row(1, 1, 1, 0, 0, 0, 2, 0, 0.25f, 1.0f);
	Effect(102, 1, views);
	TalentSkillInfo flat = Row(1, 1, 2, 0, 0, 0, 1, 3, 0.0f, 1.0f);
	Effect(103, 1, flat);
	T(102).isUnLock = true;
	T(103).isUnLock = true;
	T(302).isUnLock = true;
	T(702).isUnLock = true;
	StudyReason reson = StudyReason::Done;
	for (int32_t id : {301, 302, 701, 702, 102, 103})
		ASSERT_TRUE(StudyWith(id, 1000, reson)) << id;
	// Two live-room slot talents of 1 each: 2 more slots.
	EXPECT_EQ(talents().BattleHeroCount(), 2);
	EXPECT_EQ(talents().GetQualityRate(Idiosyncrasy::music, 1), 0.02f);
	// The hand-made row gives 2 diamonds for each music entry: two entries make 4, and one beside
	// a pet makes 2.
	EXPECT_EQ(talents().GetSpecialDiamond({Idiosyncrasy::music, Idiosyncrasy::music}), 4);
	EXPECT_EQ(talents().GetSpecialDiamond({Idiosyncrasy::music, Idiosyncrasy::pet}), 2);
	LiveReward live = talents().GetLiveReward();
	// The fractional row (value type 2, earnings 1) lands in RelativeVale at 0, the flat one
	// (value type 1, earnings 2) in AbsValue at 1. AbsValue at 0 stays 0 because nothing flat was
	// given for it.
	EXPECT_EQ(*live.RelativeVale.find(0), 0.25f);
	EXPECT_EQ(*live.AbsValue.find(1), 3);
	EXPECT_EQ(*live.AbsValue.find(0), 0);
	// Both reward rows carry scene 1, so the boss reward gets neither. The scene 2 row is of type
	// 6 and does not count here either.
	EXPECT_EQ(*talents().BossReward().AbsValue.find(1), 0);
}

TEST_F(TalentManagerTest, ALoadedSetIsMergedWithTheTableAndClamped)
{
	// Three differences from the table are set up together: a missing talent, a level above the
	// top, and a lock that contradicts the level before it in the chain.
	talents().talentDic.erase(103);
	T(101).SetLevel(99);
	T(102).isUnLock = false;
	talents().MergeLoaded();
	ASSERT_TRUE(talents().talentDic.contains(103));
	EXPECT_EQ(T(103).Level(), 0);
	EXPECT_EQ(T(101).Level(), 4);
	// Talent 101 ends at its top level of 4, so the next in its chain must be open again.
	EXPECT_TRUE(T(102).isUnLock);
	EXPECT_EQ(talents().talentDic.size(), talents().itemDic.size());
}

TEST_F(TalentManagerTest, TheIncomeTalentRaisesAStreamersPayout)
{
	Hero& yuzu = Recruit(1004); // 25 views a payout at level 1
	StudyReason reson = StudyReason::Done;
	for (int i = 0; i < 4; ++i)
		ASSERT_TRUE(StudyWith(601, 1000, reson));
	float bonus = talents().NatureOnReward();
	// The cast drops the fraction, so the expected value has to be computed in float and cut the
	// same way.
	EXPECT_EQ(yuzu.GetFinalReward()[1], static_cast<int32_t>((1.0f + 0.0f) * 25.0f * (1.0f + bonus)));
	// With a bonus of 0 the line above would still hold at 25. This one needs a bonus large enough
	// to survive the cut, at least 0.04.
	EXPECT_GT(yuzu.GetFinalReward()[1], 25);
}
