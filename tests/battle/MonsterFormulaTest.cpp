/*
 * Checks the battle's number formulas as plain function calls, with no room, engine or random
 * source: damage before and after the final factors, starting hit points, death rewards and the
 * conversion to int. The random draw is passed in as an argument, so each reward branch can be
 * reached exactly. Floats are compared for equality, so even a change in the order of
 * multiplication can fail a case.
 */
#include "battle/BattleMath.h"
#include "battle/Monster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Every expected value here was computed apart from the game, in single precision in the
// written order (double for the white payout).

TEST(MonsterFormula, BaseDamageMultipliesInTheWrittenOrder)
{
	struct Case {
		float talent, attack;
		int32_t a1, a2;
		float expected;
	};
	// The factors are 1 + talent and 1 + a / 300 for each attribute: 37 × 1.1 × 1.15 × 1.04 =
	// 48.6772.
	for (const Case& c : {Case{0.0f, 50.0f, 0, 0, 50.0f}, Case{0.1f, 37.0f, 45, 12, 48.6772f}, Case{0.25f, 123.5f, 300, 7, 315.95416f},
			 Case{0.0f, 10.0f, 1, 1, 10.066777f}})
		EXPECT_EQ(Monster::BaseDamage(c.talent, c.attack, c.a1, c.a2), c.expected) << c.attack;
}

TEST(MonsterFormula, FinalFactorsAndRoundingHalvesToEven)
{
	struct Case {
		float rate, damage, critical, finalBonus, firstBonus, expected;
		int32_t dealt;
	};
	// In the second case 1.3 × 37.7 × 2 × 1.15 × 1.2 = 135.2676. The last two cases are exact
	// halves: 2.5 goes to 2 and 3.5 to 4.
	for (const Case& c : {Case{1, 50, 0, 0, 0, 50.0f, 50}, Case{1.3f, 37.7f, 1, 0.15f, 0.2f, 135.2676f, 135},
			 Case{0.5f, 5, 0, 0, 0, 2.5f, 2}, Case{0.5f, 7, 0, 0, 0, 3.5f, 4}}) {
		const float f = Monster::FinalFactor(c.rate, c.damage, c.critical, c.finalBonus, c.firstBonus);
		EXPECT_EQ(f, c.expected);
		EXPECT_EQ(BattleMath::RoundToInt(f), c.dealt);
	}
}

TEST(MonsterFormula, StartHitPointsTruncateTheQualityFactor)
{
	// Green multiplies by 1.5, blue by 1.8 and orange by 2.5, and the fraction is cut: 333 × 1.5 =
	// 499.5 gives 499.
	struct Case {
		MonsterQuality quality;
		int64_t base;
		int32_t hp;
	};
	// Live room: subscribers / 10 + 80; a level passes its own hp.
	for (const Case& c : {Case{MonsterQuality::white, 80, 80}, Case{MonsterQuality::green, 80, 120}, Case{MonsterQuality::blue, 80, 144},
			 Case{MonsterQuality::orange, 80, 200}, Case{MonsterQuality::blue, 12345 / 10 + 80, 2365},
			 Case{MonsterQuality::green, 333, 499}, Case{MonsterQuality::none, 90, 90}})
		EXPECT_EQ(MonsterAttribute::StartHp(static_cast<int32_t>(c.quality), c.base), c.hp) << c.base;
	// A result beyond the int range is held at the maximum instead of wrapping.
	EXPECT_EQ(MonsterAttribute::StartHp(5, std::numeric_limits<int64_t>::max() / 2), std::numeric_limits<int32_t>::max());
}

TEST(MonsterFormula, DeathRewardsByColourAndDraw)
{
	const std::array<float, 4> none{};
	const std::array<int32_t, 4> zero{};
	// The reward is a currency and an amount. The draws sit on the edges: for blue, 0.5 already
	// belongs to currency 3 and 0.95 to currency 2, while 1.0 gives nothing.
	struct Case {
		MonsterQuality quality;
		int64_t subscribers;
		float u;
		std::array<int32_t, 2> reward;
	};
	for (const Case& c : {
			 Case{MonsterQuality::white, 0, 0, {1, 10}},
			 Case{MonsterQuality::white, 1, 0, {1, 10}}, // 10.5 rounds to even
			 Case{MonsterQuality::white, 100, 0, {1, 15}},
			 Case{MonsterQuality::white, 12345, 0, {1, 100}},
			 Case{MonsterQuality::green, 0, 0, {4, 15}},
			 Case{MonsterQuality::green, 1, 0, {4, 16}},
			 Case{MonsterQuality::green, 12345, 0, {4, 94}},
			 Case{MonsterQuality::blue, 100, 0.49f, {4, 30}},
			 Case{MonsterQuality::blue, 12345, 0.0f, {4, 131}},
			 Case{MonsterQuality::blue, 0, 0.5f, {3, 1}},
			 Case{MonsterQuality::blue, 0, 0.95f, {2, 1}},
			 Case{MonsterQuality::blue, 0, 1.0f, {0, 0}},
			 Case{MonsterQuality::purple, 0, 0.79f, {3, 1}},
			 Case{MonsterQuality::purple, 0, 0.8f, {2, 1}},
			 Case{MonsterQuality::orange, 0, 0.0f, {2, 1}},
			 Case{MonsterQuality::none, 0, 0.0f, {0, 0}},
		 })
		EXPECT_EQ(Monster::DeathReward(static_cast<int32_t>(c.quality), c.subscribers, none, zero, c.u), c.reward)
			<< static_cast<int32_t>(c.quality) << " at " << c.subscribers;
	// The talents' bonuses: relative times the base, absolute added.
	EXPECT_EQ(Monster::DeathReward(1, 0, {0.5f, 0, 0, 0}, {3, 0, 0, 0}, 0), (std::array<int32_t, 2>{1, 18}));
	// A draw of 0.6 gives one of currency 3, and only the third entry applies: 1 + 2 = 3. The 4 in
	// the second entry is ignored.
	EXPECT_EQ(Monster::DeathReward(3, 0, none, {0, 4, 2, 0}, 0.6f), (std::array<int32_t, 2>{3, 3}));
}

TEST(MonsterFormula, ConversionMapsNanToZeroAndClampsToTheIntRange)
{
	// A plain C++ cast of NaN or of a value outside the int range is undefined, so the helpers
	// have to settle these cases themselves.
	EXPECT_EQ(BattleMath::ToInt(std::nan("")), 0);
	EXPECT_EQ(BattleMath::RoundToInt(std::numeric_limits<float>::infinity()), std::numeric_limits<int32_t>::max());
	EXPECT_EQ(BattleMath::RoundToInt(-1e20), std::numeric_limits<int32_t>::min());
	EXPECT_EQ(BattleMath::RoundToInt(10.5f), 10);
	EXPECT_EQ(BattleMath::RoundToInt(11.5f), 12);
}
