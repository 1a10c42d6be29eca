/*
 * Checks the JSON reader at its limits and in its lookup of a single value. Parsing either gives a
 * whole document or gives none and fills in an error. A lookup that finds nothing is still a
 * success, with its own kind.
 */
#include "net/JsonReader.h"

#include <gtest/gtest.h>

using net::JsonLimits;
using net::JsonReader;
using net::JsonScalar;

TEST(JsonReader, RefusesWholeDocumentsPastItsLimits)
{
	// At most 64 bytes and three levels of nesting. Sixty blanks and "{}" make 62 bytes and pass;
	// 63 blanks make 65 and fail.
	const JsonLimits limits{64, 3};
	struct Case {
		std::string text;
		bool accepted;
	};
	const Case cases[] = {
		{R"({"a":[1,{"b":2}]})", true},
		{R"({"a":[1,{"b":[2]}]})", false},   // four levels
		{"[[[]]]", true},
		{"[[[[]]]]", false},
		{std::string(60, ' ') + "{}", true},
		{std::string(63, ' ') + "{}", false}, // 65 bytes
		{"{\"a\":1", false},
		{"{} {}", false},
		{"", false},
	};
	for (const Case& c : cases) {
		std::string error;
		const auto value = JsonReader::parse(c.text, limits, error);
		EXPECT_EQ(value.has_value(), c.accepted) << c.text << ": " << error;
		if (!c.accepted) {
			EXPECT_FALSE(error.empty()) << c.text;
		}
	}
}

TEST(JsonReader, ScalarsKeepTheirLiteralText)
{
	struct Case {
		const char* text;
		JsonScalar::Kind kind;
		const char* literal;
	};
	// Numbers keep their text, so digits past 64 bits, the sign of -0 and the last zero of 1.50
	// survive. Of two equal keys the later one counts.
	const Case cases[] = {
		{R"({"a":{"b":"x\u00e9"}})", JsonScalar::Kind::String, "x\xc3\xa9"},
		{R"({"a":{"b":12345678901234567890}})", JsonScalar::Kind::Number, "12345678901234567890"},
		{R"({"a":{"b":123456789012345678901234}})", JsonScalar::Kind::Number, "123456789012345678901234"},
		{R"({"a":{"b":-0}})", JsonScalar::Kind::Number, "-0"},
		{R"({"a":{"b":-12}})", JsonScalar::Kind::Number, "-12"},
		{R"({"a":{"b":1.50}})", JsonScalar::Kind::Number, "1.50"},
		{R"({"a":{"b":true}})", JsonScalar::Kind::Other, ""},
		{R"({"a":{"b":[1]}})", JsonScalar::Kind::Missing, ""},
		{R"({"a":{"b":1,"b":2}})", JsonScalar::Kind::Number, "2"},
		{R"({"a":{"c":{"b":1}}})", JsonScalar::Kind::Missing, ""},
		{R"({"b":1})", JsonScalar::Kind::Missing, ""},
	};
	for (const Case& c : cases) {
		std::string error;
		const auto scalar = JsonReader::scalarAt(c.text, {"a", "b"}, {}, error);
		ASSERT_TRUE(scalar) << c.text << ": " << error;
		EXPECT_EQ(scalar->kind, c.kind) << c.text;
		EXPECT_EQ(scalar->text, c.literal) << c.text;
	}
}
