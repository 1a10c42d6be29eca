// The random source: bounds, empty ranges, both ends of the real draw, replay.

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <set>

TEST(RandomTest, IntegerRangeExcludesTheUpperBoundAndGivesLoWhenEmpty)
{
	platform::Random random(1);
	std::set<int32_t> seen;
	// With 2000 draws over five values, missing one is next to impossible, and the fixed seed
	// makes the result repeatable.
	for (int i = 0; i < 2000; ++i)
		seen.insert(random.range(1, 6));
	EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3, 4, 5}));
	EXPECT_EQ(random.range(4, 4), 4);
	EXPECT_EQ(random.range(9, 2), 9);
	// The span here is 2^32 - 1, too wide for an int32_t subtraction.
	int32_t wide = random.range(INT32_MIN, INT32_MAX);
	EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomTest, RealDrawStaysInsideZeroToOne)
{
	platform::Random random(2);
	// Both start at the opposite end, so the first draws replace them.
	float low = 1.0f;
	float high = 0.0f;
	for (int i = 0; i < 100000; ++i) {
		float v = random.value();
		low = std::min(low, v);
		high = std::max(high, v);
	}
	EXPECT_GE(low, 0.0f);
	EXPECT_LE(high, 1.0f);
	EXPECT_LT(low, 0.001f);
	EXPECT_GT(high, 0.999f);
}

TEST(RandomTest, SameSeedSameSequence)
{
	platform::Random a(42);
	platform::Random b(7);
	// Reseeding must drop all trace of the first seed, 7.
	b.seed(42);
	for (int i = 0; i < 100; ++i)
		EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}
