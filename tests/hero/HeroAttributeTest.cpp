// The streamer's formulas against hand-computed single-precision values: limits and attack at
// several levels and ranks, the stored ranges of level and rank, the base payout steps, the
// final payout's truncation and clamping, the re-roll ranges and their application, and the
// effective values of working streamers.

#include "support/LogCapture.h"

#include "economy/GameFixture.h"

#include <cmath>
#include <limits>

namespace {

using HeroAttributeTest = GameFixture;

// Recruits a streamer, changes its level, rank, limits or bonuses, and compares what its
// attributes and payouts become. Exact float comparisons work here because the expected values
// repeat the same single-precision steps in the same order; regrouping them can change the last
// bit. Furniture bonuses come in through GameHooks functions that a test installs before reading
// the result. The payout bonus reaches a streamer that is not working, while the attribute bonus
// waits until the streamer is put to work.
constexpr int32_t kYuzu = 1004; // attack 31; funny 66, live 54, pet 48, game 36

} // namespace

TEST_F(HeroAttributeTest, LimitsAndAttackFollowTheLevelAndRankRows)
{
	// Raw table values of the level and rank rows (ten-thousandths), and the expected numbers
	// computed here in single precision, in the order the formulas are written.
	struct Case {
		int32_t level, quality;
		int32_t levelRate, levelAttack, qualityRate, qualityAttack;
	};
	const std::vector<Case> cases = {
		{1, 1, 0, 0, 0, 0},
		{2, 1, 200, 1000, 0, 0},
		{10, 2, 1800, 9000, 2000, 3000},
		{50, 3, 9800, 49000, 5000, 8000},
		{100, 5, 19800, 99000, 20000, 25000},
	};
	const std::vector<std::pair<Idiosyncrasy, float>> bases = {
		{Idiosyncrasy::funny, 66.0f}, {Idiosyncrasy::live, 54.0f}, {Idiosyncrasy::pet, 48.0f}, {Idiosyncrasy::game, 36.0f}};
	Hero& yuzu = Recruit(kYuzu);
	for (const Case& c : cases) {
		HeroAttribute& attribute = *yuzu.heroAttribute;
		// One streamer serves all cases, so each change has to start again from the row's base
		// values; results that built on the previous case would drift from the expected numbers.
		attribute.SetQuality(c.quality);
		attribute.SetLevel(c.level);
		float lr = static_cast<float>(c.levelRate) / 10000.0f;
		float la = static_cast<float>(c.levelAttack) / 10000.0f;
		float qr = static_cast<float>(c.qualityRate) / 10000.0f;
		float qa = static_cast<float>(c.qualityAttack) / 10000.0f;
		for (const auto& [a, base] : bases) {
			// The level factor is applied to the base first and the rank factor second. The
			// brackets matter, because the comparison below allows no tolerance.
			float expected = (1.0f + qr) * ((1.0f + lr) * base);
			EXPECT_EQ(*attribute.iLimitDic.find(a), expected) << "level " << c.level << " rank " << c.quality;
		}
		float expectedAttack = (1.0f + la) * 31.0f * (1.0f + qa);
		EXPECT_EQ(attribute.Attack(), expectedAttack) << "level " << c.level << " rank " << c.quality;
	}
	// Spot values by hand: level 10 rank 2 gives 66 x 1.18 x 1.2 = 93.456 and 31 x 1.9 x 1.3 = 76.57.
	yuzu.heroAttribute->SetQuality(2);
	yuzu.heroAttribute->SetLevel(10);
	// The decimal products have no exact float form, so these hand values need a tolerance, unlike
	// the comparisons in the loop.
	EXPECT_NEAR(*yuzu.heroAttribute->iLimitDic.find(Idiosyncrasy::funny), 93.456f, 1e-4f);
	EXPECT_NEAR(yuzu.heroAttribute->Attack(), 76.57f, 1e-4f);
}

TEST_F(HeroAttributeTest, LevelAndRankOutsideTheirRangesStoreTheTop)
{
	struct Case {
		int32_t set, level, quality;
	};
	// Zero and negative values store the top as well, not the bottom. A 6 is a valid level but
	// lies above the highest rank, so it is kept as level 6 and stored as rank 5.
	const std::vector<Case> cases = {{101, 100, 5}, {0, 100, 5}, {-3, 100, 5}, {1, 1, 1}, {3, 3, 3}, {6, 6, 5}};
	Hero& yuzu = Recruit(kYuzu);
	for (const Case& c : cases) {
		yuzu.heroAttribute->SetLevel(c.set);
		yuzu.heroAttribute->SetQuality(c.set);
		EXPECT_EQ(yuzu.heroAttribute->Level(), c.level) << c.set;
		EXPECT_EQ(yuzu.heroAttribute->Quality(), c.quality) << c.set;
	}
}

TEST_F(HeroAttributeTest, BasePayoutGrowsInStepsOfTheLevel)
{
	struct Case {
		int32_t upInterval, level, payout;
	};
	// With an interval of 1 the steps are level - 1, so level 5 pays 10 + 4 x 2 = 18. Longer
	// intervals count whole level / interval steps: 7 / 2 = 3 pays 16, and 100 / 5 = 20 pays 50.
	const std::vector<Case> cases = {{1, 1, 10}, {1, 5, 18}, {5, 4, 10}, {5, 5, 12}, {5, 100, 50}, {2, 7, 16}};
	Hero& yuzu = Recruit(kYuzu);
	for (const Case& c : cases) {
		yuzu.liveInfo.inital = 10;
		yuzu.liveInfo.increment = 2;
		yuzu.liveInfo.upInterval = c.upInterval;
		// Comes after the payout fields are changed, because setting the level recalculates the
		// payout. The first case sets the level it already has and still has to move the payout
		// from 25 to 10.
		yuzu.heroAttribute->SetLevel(c.level);
		EXPECT_EQ(yuzu.liveReward[1], c.payout) << c.upInterval << " " << c.level;
		EXPECT_EQ(yuzu.liveReward[0], 1);
	}
}

TEST_F(HeroAttributeTest, FinalPayoutTruncatesAndClamps)
{
	Hero& yuzu = Recruit(kYuzu); // views, base 25 at level 1
	ASSERT_EQ(yuzu.liveReward[1], 25);
	struct Case {
		int32_t flat;
		float rel;
		int32_t payout;
	};
	const float huge = 1e30f;
	// The flat bonus is added before the relative one: (1 + rel) x (25 + flat). Converting a float
	// outside the integer range is undefined in C++, so huge results have to be clamped first, and
	// a NaN becomes 0.
	const std::vector<Case> cases = {
		{0, 0.0f, 25},
		{4, 2.445f, static_cast<int32_t>((1.0f + 2.445f) * 29.0f)}, // 99.905 -> 99
		{0, huge, std::numeric_limits<int32_t>::max()},
		{0, -huge, std::numeric_limits<int32_t>::min()},
		{0, std::nanf(""), 0},
	};
	EXPECT_EQ(cases[1].payout, 99);
	for (const Case& c : cases) {
		GameHooks::furnitureReward = [&](std::array<int32_t, 4>& flat, std::array<float, 4>& rel) {
			// Index 0 belongs to currency 1, the views this streamer earns.
			flat[0] += c.flat;
			rel[0] += c.rel;
		};
		EXPECT_EQ(yuzu.GetFinalReward()[1], c.payout) << c.flat << " " << c.rel;
	}
}

TEST_F(HeroAttributeTest, LiveTimerPaysEveryIntervalThroughTheBus)
{
	Hero& yuzu = Recruit(kYuzu); // views every 10 s
	std::vector<int64_t> tasks;
	GameHooks::onTask = [&](int32_t type, int64_t condition) {
		if (type == GameHooks::kTaskLivingReward)
			tasks.push_back(condition);
	};
	// Each call advances the timer by one second, so nine calls stay short of the 10-second
	// interval and the tenth pays and sets the timer back to 0.
	for (int i = 0; i < 9; ++i)
		yuzu.LiveTimer();
	EXPECT_EQ(Count(1), 0);
	yuzu.LiveTimer();
	EXPECT_EQ(Count(1), 25);
	EXPECT_EQ(yuzu.liveTime, 0);
	EXPECT_EQ(tasks, (std::vector<int64_t>{GameHooks::EarningsCondition(1, 25)})) << "the report names its currency";
}

TEST_F(HeroAttributeTest, ReRollRangesRoundHalvesToEven)
{
	Hero& yuzu = Recruit(kYuzu);
	HeroAttribute& attribute = *yuzu.heroAttribute;
	struct Case {
		float limit;
		int32_t lo, hi; // inclusive bounds of the drawn change
	};
	// 100: [-5, 10) ; 30: nearest(-1.5) = -2, nearest(3) = 3 ; 5: nearest(-0.25) = 0, nearest(0.5) = 0 (empty: 0).
	const std::vector<Case> cases = {{100.0f, -5, 9}, {30.0f, -2, 2}, {5.0f, 0, 0}, {0.0f, 0, 0}, {25.0f, -1, 1}};
	// For a limit of 25 the bounds are nearest(-1.25) = -1 and nearest(2.5) = 2; the upper one is
	// left out, so the highest draw is 1.
	for (const Case& c : cases) {
		// Gives the attributes one common limit, so their draws can be pooled into a single lowest
		// and highest value.
		for (Idiosyncrasy a : attribute.iLimitName)
			attribute.iLimitDic.set(a, c.limit);
		int32_t lowest = 1000, highest = -1000;
		// 400 rounds over four attributes give 1600 draws, enough to make missing either end of a
		// range of 15 values practically impossible. Drawing does not apply the change, so the
		// rounds stay independent.
		for (int i = 0; i < 400; ++i) {
			for (const auto& [a, delta] : attribute.ClearAttribute()) {
				lowest = std::min(lowest, delta);
				highest = std::max(highest, delta);
			}
		}
		EXPECT_EQ(lowest, c.lo) << c.limit;
		EXPECT_EQ(highest, c.hi) << c.limit;
	}
}

TEST_F(HeroAttributeTest, KeepingAReRollStaysBetweenZeroAndTheLimit)
{
	Hero& yuzu = Recruit(kYuzu);
	HeroAttribute& attribute = *yuzu.heroAttribute;
	// The cases in order: 10 + 3 is cut to the limit 12, 1 - 2 is raised to 0, no change stays 0,
	// and 20 + 5 = 25 fits under 30.
	const std::vector<float> base = {10, 1, 0, 20}, limit = {12, 5, 5, 30}, kept = {12, 0, 0, 25};
	const std::vector<int32_t> change = {3, -2, 0, 5};
	HeroAttribute::DeltaMap deltas;
	AttributeData data = attribute.OutAttribute();
	for (std::size_t i = 0; i < 4; ++i) {
		data.attribute.set(attribute.iLimitName[i], base[i]);
		data.maxAttribute.set(attribute.iLimitName[i], limit[i]);
		deltas.set(attribute.iLimitName[i], change[i]);
	}
	attribute.LoadAttribute(data);
	attribute.Add(deltas);
	for (std::size_t i = 0; i < 4; ++i)
		EXPECT_EQ(*attribute.BaseValues().find(attribute.iLimitName[i]), kept[i]) << i;
	EXPECT_EQ(attribute.GetAttributeTotal(), 37);
}

TEST_F(HeroAttributeTest, AttributeTotalRoundsHalvesToEven)
{
	Hero& yuzu = Recruit(kYuzu);
	HeroAttribute& attribute = *yuzu.heroAttribute;
	struct Case {
		float first, second;
		int32_t total;
	};
	// Halves are exact in binary, so these are true ties: 0.5 + 2 = 2.5 goes down to 2 and 1.5 + 2
	// = 3.5 goes up to 4.
	const std::vector<Case> cases = {{0.5f, 2.0f, 2}, {1.5f, 2.0f, 4}, {0.25f, 0.0f, 0}, {0.75f, 0.0f, 1}};
	for (const Case& c : cases) {
		AttributeData data = attribute.OutAttribute();
		data.attribute.set(attribute.iLimitName[0], c.first);
		data.attribute.set(attribute.iLimitName[1], c.second);
		data.attribute.set(attribute.iLimitName[2], 0.0f);
		data.attribute.set(attribute.iLimitName[3], 0.0f);
		attribute.LoadAttribute(data);
		EXPECT_EQ(attribute.GetAttributeTotal(), c.total) << c.first << "+" << c.second;
	}
}

TEST_F(HeroAttributeTest, OnlyWorkingStreamersGetTheOfficeBonuses)
{
	Hero& yuzu = Recruit(kYuzu);
	HeroAttribute& attribute = *yuzu.heroAttribute;
	HeroAttribute::DeltaMap up;
	up.set(Idiosyncrasy::funny, 6);
	attribute.Add(up);
	GameHooks::furnitureAttribute = [](std::array<int32_t, 14>& flat, std::array<float, 14>& rel) {
		flat[static_cast<int>(Idiosyncrasy::funny) - 1] += 4;
		rel[static_cast<int>(Idiosyncrasy::funny) - 1] += 0.5f;
	};
	// The hook is already installed, but the streamer is not working yet, so the plain value comes
	// back.
	EXPECT_EQ(*attribute.IdiosyncrasyDic().find(Idiosyncrasy::funny), 6.0f);
	heroes().ChangeHeroState(kYuzu, true);
	EXPECT_EQ(*attribute.IdiosyncrasyDic().find(Idiosyncrasy::funny), (6.0f + 4.0f) * (1.0f + 0.5f));
	// The excess over the base value is kept separately: (6 + 4) x 1.5 = 15, less 6, is 9. The
	// base itself stays at 6.
	EXPECT_EQ(*attribute.exLimit.find(Idiosyncrasy::funny), 15.0f - 6.0f);
	EXPECT_EQ(*attribute.BaseValues().find(Idiosyncrasy::funny), 6.0f);
}

TEST_F(HeroAttributeTest, BuffAttackIsKeptApartFromTheFormula)
{
	Hero& yuzu = Recruit(kYuzu);
	HeroAttribute& attribute = *yuzu.heroAttribute;
	attribute.AddBuffAttack(10.0f);
	// The level change recalculates the attack while the buff is active: 1.1 x 31 = 34.1, with the
	// buff still added on top.
	attribute.SetLevel(2);
	float formula = (1.0f + 1000 / 10000.0f) * 31.0f * (1.0f + 0.0f);
	EXPECT_EQ(attribute.Attack(), formula + 10.0f);
	EXPECT_EQ(attribute.OutAttribute().attack, formula);
	// Taking the buff away gives back the exact formula value; adding to and subtracting from one
	// stored float could leave a rounding remainder.
	attribute.AddBuffAttack(-10.0f);
	EXPECT_EQ(attribute.Attack(), formula);
}

TEST_F(HeroAttributeTest, ADestroyedStreamerLeavesTheFurnitureRegistry)
{
	std::size_t before = Hero::FurnitureListenerCount();
	Hero& yuzu = Recruit(kYuzu);
	EXPECT_EQ(Hero::FurnitureListenerCount(), before + 1);
	{
		// The inner scope ends this streamer's life early. It has to leave the registry then, or
		// the furniture broadcast below would reach a destroyed object.
		Hero boss(*heroes().itemDic.find(1001));
		EXPECT_EQ(Hero::FurnitureListenerCount(), before + 2);
	}
	EXPECT_EQ(Hero::FurnitureListenerCount(), before + 1);
	GameHooks::furnitureReward = [](std::array<int32_t, 4>& flat, std::array<float, 4>&) { flat[0] += 3; };
	Hero::OnChangeFurnituree();
	// Reads the stored result without asking for a new one, so the broadcast itself must have
	// updated it: 25 + 3.
	EXPECT_EQ(yuzu.FinalReward[1], 28);
}

TEST_F(HeroAttributeTest, ANewStreamerStartsFromItsRowAndDrawsItsBossAttributes)
{
	Hero& yuzu = Recruit(kYuzu);
	EXPECT_EQ(yuzu.heroAttribute->Level(), 1);
	EXPECT_EQ(yuzu.heroAttribute->Quality(), 1);
	// The rows for level 1 and rank 1 add nothing, so attack and limits equal the values of the
	// streamer's own row.
	EXPECT_EQ(yuzu.heroAttribute->Attack(), 31.0f);
	EXPECT_EQ(*yuzu.heroAttribute->iLimitDic.find(Idiosyncrasy::funny), 66.0f);
	EXPECT_EQ(yuzu.heroAttribute->GetAttributeTotal(), 0);
	EXPECT_NE(yuzu.bossAttribute[0], yuzu.bossAttribute[1]);
	for (Idiosyncrasy a : yuzu.bossAttribute)
		EXPECT_TRUE(yuzu.heroAttribute->iLimitDic.contains(a));
	EXPECT_EQ(yuzu.charcterType, CharcterType::hero);
	// Numbers outside the known platforms give an empty name.
	EXPECT_EQ(Hero::GetPlatformName(0), "");
	EXPECT_EQ(Hero::GetPlatformName(9), "");
}
