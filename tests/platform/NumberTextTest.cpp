/*
 * Checks two small platform helpers. The parsers must take a text only when all of it is one
 * in-range number and give nullopt otherwise; the map must be walked in the order its keys went
 * in, whatever their size.
 */
#include "platform/NumberText.h"
#include "platform/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>

using platform::NumberText;

TEST(NumberText, AcceptsOnlyWholeInRangeIntegers)
{
	struct Case {
		const char* text;
		std::optional<int32_t> expected;
	};
	const Case cases[] = {
		{"0", 0},
		{"-17", -17},
		{"2147483647", 2147483647},
		{"-2147483648", INT32_MIN},
		{"2147483648", std::nullopt},
		{"12abc", std::nullopt},
		{"", std::nullopt},
		{" 7", std::nullopt},
		{"7 ", std::nullopt},
		{"+7", std::nullopt},
		{"1.0", std::nullopt},
		{"-", std::nullopt},
	};
	for (const Case& c : cases)
		EXPECT_EQ(NumberText::parseInt32(c.text), c.expected) << "cell \"" << c.text << "\"";
}

TEST(NumberText, Int64AndFloats)
{
	EXPECT_EQ(NumberText::parseInt64("9223372036854775807"), INT64_MAX);
	// One past INT64_MAX: overflow gives nullopt, not a clamped or wrapped value.
	EXPECT_EQ(NumberText::parseInt64("9223372036854775808"), std::nullopt);
	EXPECT_EQ(NumberText::parseFloat("0.25"), 0.25f);
	EXPECT_EQ(NumberText::parseFloat("1e3"), 1000.0f);
	EXPECT_EQ(NumberText::parseFloat("nan"), std::nullopt);
	EXPECT_EQ(NumberText::parseFloat("inf"), std::nullopt);
	// Far above the largest float, about 3.4e38, so it is refused instead of becoming infinity.
	EXPECT_EQ(NumberText::parseFloat("1e99"), std::nullopt);
	EXPECT_EQ(NumberText::parseFloat("0.5x"), std::nullopt);
}

TEST(OrderedMap, WalksInInsertionOrderThroughEraseAndOverwrite)
{
	platform::OrderedMap<int, std::string> map;
	EXPECT_TRUE(map.insert(30, "c"));
	EXPECT_TRUE(map.insert(10, "a"));
	EXPECT_TRUE(map.insert(20, "b"));
	EXPECT_FALSE(map.insert(10, "again"));
	// Overwriting keeps the key's place: 30 went in first, so the walk still starts with it.
	map.set(30, "C");
	EXPECT_TRUE(map.erase(10));
	EXPECT_FALSE(map.erase(10));
	// operator[] adds the missing key at the end.
	map[40] = "d";

	std::string walk;
	for (const auto& [key, value] : map)
		walk += std::to_string(key) + value + " ";
	EXPECT_EQ(walk, "30C 20b 40d ");
	ASSERT_NE(map.find(20), nullptr);
	EXPECT_EQ(*map.find(20), "b");
	EXPECT_EQ(map.find(10), nullptr);
}
