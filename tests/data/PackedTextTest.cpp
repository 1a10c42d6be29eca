/*
 * Checks how packed table cells, numbers joined by ';' and ':', become vectors. The list parsers
 * take the cell and a reason string and return an optional, where nullopt means the whole cell was
 * refused. Well-formed cells are set beside near misses such as a trailing separator, a stray
 * space or a missing part, since half-read cells would turn into wrong game numbers.
 */
#include "data/PackedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Ints = std::vector<int32_t>;

TEST(PackedText, IdListTakesEveryNumberAndRefusesAnythingElse)
{
	struct Case {
		const char* cell;
		std::optional<Ints> expected;
	};
	// 2147483647 is the largest int32_t and must pass. 2147483648 is one more and must be refused,
	// not wrapped round to a negative number.
	const Case cases[] = {
		{"1;2;3", Ints{1, 2, 3}},
		{"0", Ints{0}},
		{"-1;2147483647", Ints{-1, 2147483647}},
		{"", std::nullopt},
		{"1;;2", std::nullopt},
		{"1;", std::nullopt},
		{";1", std::nullopt},
		{"1; 2", std::nullopt},
		{"1:2", std::nullopt},
		{"12abc", std::nullopt},
		{"2147483648", std::nullopt},
	};
	for (const Case& c : cases) {
		std::string reason;
		auto parsed = PackedText::IdList(c.cell, reason);
		EXPECT_EQ(parsed, c.expected) << "'" << c.cell << "'";
		// A refusal must explain itself and a success must leave the reason empty. The string is
		// new for each case, so text from an earlier refusal cannot satisfy this check.
		EXPECT_EQ(reason.empty(), parsed.has_value()) << "'" << c.cell << "': " << reason;
	}
}

TEST(PackedText, TextIdListReadsZeroAloneAsNoText)
{
	std::string reason;
	EXPECT_EQ(PackedText::TextIdList("0", reason), Ints{});
	EXPECT_EQ(PackedText::TextIdList("5001;5002", reason), (Ints{5001, 5002}));
	// Zero means no text just when it stands alone. Beside another id it stays in the list.
	EXPECT_EQ(PackedText::TextIdList("0;5", reason), (Ints{0, 5}));
	EXPECT_FALSE(PackedText::TextIdList("", reason));
	EXPECT_FALSE(PackedText::TextIdList("5;x", reason));
}

TEST(PackedText, PairAndTripleListsNeedEveryPartOfEveryEntry)
{
	using Pairs = PackedText::Pairs;
	using Triples = PackedText::Triples;
	struct PairCase {
		const char* cell;
		std::optional<Pairs> expected;
		// A piece of text the reason must contain. The accepted rows use "", which is found in any
		// string, so for them the check passes whatever the reason holds.
		const char* reasonHas;
	};
	const PairCase rewards[] = {
		{"1:100;2:5", Pairs{{1, 100}, {2, 5}}, ""},
		{"2:10", Pairs{{2, 10}}, ""},
		{"-1:0", Pairs{{-1, 0}}, ""},
		{"2", std::nullopt, "'2': the entry '2' has no ':'"},
		{"1:100;2", std::nullopt, "'1:100;2': the entry '2' has no ':'"},
		{"1:2:3", std::nullopt, "is not item id:count"},
		{"1:", std::nullopt, "empty entry"},
		{"1:x", std::nullopt, "'x' is not a whole number"},
		{"", std::nullopt, "empty"},
	};
	for (const PairCase& c : rewards) {
		std::string reason;
		EXPECT_EQ(PackedText::RewardList(c.cell, reason), c.expected) << c.cell;
		EXPECT_NE(reason.find(c.reasonHas), std::string::npos) << c.cell << ": " << reason;
	}

	struct TripleCase {
		const char* cell;
		std::optional<Triples> expected;
	};
	const TripleCase triples[] = {
		{"1:10:50;-1:1:50", Triples{{1, 10, 50}, {-1, 1, 50}}},
		{"5:30:100", Triples{{5, 30, 100}}},
		{"5:30", std::nullopt},
		{"5:30:100:1", std::nullopt},
		{"5:30:100;", std::nullopt},
	};
	for (const TripleCase& c : triples) {
		std::string reason;
		EXPECT_EQ(PackedText::TripleList(c.cell, reason), c.expected) << c.cell;
	}
}

TEST(PackedText, NumberListsKeepEachEntrysLength)
{
	std::string reason;
	// The inner vectors may differ in length: "1:2:3;4" gives one of three numbers and one of one.
	EXPECT_EQ(PackedText::NumberLists("1:2:3;4", reason), (PackedText::Lists{{1, 2, 3}, {4}}));
	EXPECT_EQ(PackedText::NumberLists("7", reason), (PackedText::Lists{{7}}));
	EXPECT_FALSE(PackedText::NumberLists("1::2", reason));
	EXPECT_FALSE(PackedText::NumberLists("1:2;", reason));
	EXPECT_FALSE(PackedText::NumberLists("", reason));
}

TEST(PackedText, AttributeValueIsExactlyOnePair)
{
	std::string reason;
	EXPECT_EQ(PackedText::AttributeValue("3:120", reason), (std::array<int32_t, 2>{3, 120}));
	for (const char* bad : {"3", "3:120;4:5", "3:120:1", ":120", "3:", "a:1", ""}) {
		EXPECT_FALSE(PackedText::AttributeValue(bad, reason)) << bad;
	}
}

TEST(PackedText, FixedPointCellsAreTenThousandthsAndHundredths)
{
	std::string reason;
	// 0.25 and 1.0 are exact in binary, so the vectors can be compared with ==. 1.1 is not, so
	// that check allows a rounding difference.
	EXPECT_EQ(PackedText::FixedList("2500;10000", reason), (std::vector<float>{0.25f, 1.0f}));
	EXPECT_FALSE(PackedText::FixedList("0.25", reason));
	EXPECT_FLOAT_EQ(PackedText::TenThousandths(11000), 1.1f);
	EXPECT_FLOAT_EQ(PackedText::Hundredths(150), 1.5f);
}

TEST(PackedText, PathListSplitsAsWrittenAndEmptyIsNone)
{
	EXPECT_EQ(PackedText::PathList("Lable_system;Btn_shop"), (std::vector<std::string>{"Lable_system", "Btn_shop"}));
	// Unlike the number lists, an empty cell is valid here and yields an empty vector.
	EXPECT_TRUE(PackedText::PathList("").empty());
}
