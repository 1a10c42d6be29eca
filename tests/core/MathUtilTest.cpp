// The shared helpers: currency display boundaries and rounding, distinct and
// weighted picks.

#include "support/LogCapture.h"

#include "core/MathUtil.h"

#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <set>

// Both unit limits are exclusive: 10000 is still written in full and 1000000 still counts in
// thousands. Rounding comes after the unit is chosen, so 999999 becomes 999.999 and shows as
// 1000.00K, not as 1.00M.
TEST(MathUtilTest, CurrencyDisplay)
{
	struct Case {
		int64_t value;
		const char* text;
	};
	const Case cases[] = {
		{0, "0"},
		{-5, "-5"},
		{10000, "10000"},
		{10001, "10.00K"},
		{10025, "10.02K"}, // 10.025f is 10.0249996...: the float's own value is rounded
		{10026, "10.03K"},
		{999999, "1000.00K"},
		{1000000, "1000.00K"},
		{1000001, "1.00M"},
		{2500000, "2.50M"},
		{123456789, "123.46M"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(MathUtil::GetCurrencyDisplay(c.value), c.text) << c.value;
}

// All three styles write values up to 10000 in full. In scientific form a rounded figure carries
// into the exponent: 99999 is 9.9999e4, which becomes 1.00e5 and not 10.00e4.
TEST(MathUtilTest, EveryNumberStyleWritesTheSameFigures)
{
	using Style = MathUtil::NumberStyle;
	struct Case {
		int64_t value;
		const char* shortForm;
		const char* chinese;
		const char* scientific;
	};
	const Case cases[] = {
		{0, "0", "0", "0"},
		{9999, "9999", "9999", "9999"},
		{10000, "10000", "10000", "10000"},
		{12345, "12.35K", "1.23\u4e07", "1.23e4"},
		{99999, "100.00K", "10.00\u4e07", "1.00e5"},
		{100000000, "100.00M", "1.00\u4ebf", "1.00e8"},
		{1000000000000, "1000000.00M", "10000.00\u4ebf", "1.00e12"},
	};
	for (const Case& c : cases) {
		EXPECT_EQ(MathUtil::GetCurrencyDisplay(c.value, Style::Short), c.shortForm) << c.value;
		EXPECT_EQ(MathUtil::GetCurrencyDisplay(c.value, Style::Chinese), c.chinese) << c.value;
		EXPECT_EQ(MathUtil::GetCurrencyDisplay(c.value, Style::Scientific), c.scientific) << c.value;
	}
	// The short form is the default, and the choice reaches every figure shown.
	EXPECT_EQ(MathUtil::numberStyle, Style::Short);
	// The style is static, so it is put back to Short below for the tests that follow.
	MathUtil::numberStyle = Style::Chinese;
	EXPECT_EQ(MathUtil::GetCurrencyDisplay(12345), "1.23\u4e07");
	MathUtil::numberStyle = Style::Short;
}

// The upper bound is excluded: 1 to 6 offers the five values 1..5, so five distinct draws succeed
// and six are refused with an empty list and a log line.
TEST(MathUtilTest, DistinctDrawsStayInRangeAndRefuseTooFewValues)
{
	platform::Engine engine;
	engine.random().seed(3);
	for (int i = 0; i < 500; ++i) {
		auto draw = MathUtil::GetRandom(2, 1, 6);
		ASSERT_EQ(draw.size(), 2u);
		EXPECT_NE(draw[0], draw[1]);
		for (int32_t v : draw) {
			EXPECT_GE(v, 1);
			EXPECT_LT(v, 6);
		}
	}
	EXPECT_EQ(MathUtil::GetRandom(5, 1, 6).size(), 5u);

	LogCapture log;
	EXPECT_TRUE(MathUtil::GetRandom(6, 1, 6).empty());
	// Distinct means distinct values, not positions: these five entries hold only 4 and 7, so
	// three draws are too many.
	EXPECT_TRUE(MathUtil::GetRandom(3, std::vector<int>{4, 4, 7, 7, 7}).empty());
	EXPECT_EQ(log.lines, (std::vector<std::string>{"MathUtil::nums is not enough", "MathUtil::nums is not enough"}));
	auto picked = MathUtil::GetRandom(2, std::vector<int>{4, 4, 7, 7, 7});
	EXPECT_EQ(std::set<int>(picked.begin(), picked.end()), (std::set<int>{4, 7}));
}

// The weights add up along the table: 30 and 70 give 11 the draws 0..29 and 22 the draws 30..99.
// When they sum to only 60, draws from 60 up hit no row and give 0.
TEST(MathUtilTest, WeightedPick)
{
	const std::vector<std::vector<int32_t>> full = {{11, 30}, {22, 70}};
	const std::vector<std::vector<int32_t>> partial = {{11, 30}, {22, 30}};
	struct Case {
		const std::vector<std::vector<int32_t>>* table;
		int32_t draw;
		int32_t value;
	};
	const Case cases[] = {{&full, 0, 11}, {&full, 29, 11}, {&full, 30, 22}, {&full, 99, 22}, {&partial, 59, 22},
		{&partial, 60, 0}, {&partial, 99, 0}};
	for (const Case& c : cases)
		EXPECT_EQ(MathUtil::PickTarget(*c.table, c.draw), c.value) << c.draw;

	LogCapture log;
	EXPECT_EQ(MathUtil::GetRandomTarget({{11}, {22}}), 0);
	EXPECT_TRUE(log.has("MathUtil::Random number group format error"));
	platform::Engine engine;
	for (int i = 0; i < 100; ++i) {
		int32_t v = MathUtil::GetRandomTarget(full);
		EXPECT_TRUE(v == 11 || v == 22);
	}
}

TEST(MathUtilTest, HoursToSeconds)
{
	EXPECT_EQ(MathUtil::GetSecond(4), 14400);
	EXPECT_EQ(MathUtil::GetSecond(0), 0);
	// 1000000 hours are 3600000000 seconds, more than 32 bits can hold with a sign, so the result
	// stops at INT32_MAX.
	EXPECT_EQ(MathUtil::GetSecond(1000000), INT32_MAX);
}
