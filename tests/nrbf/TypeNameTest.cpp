/*
 * Checks how serialized type names are parsed into name, generic arguments, library and array
 * suffix, and how two names are matched by those parts. Matching has to survive a change of
 * runtime version but not a change of type. Malformed and excessively nested names must yield no
 * result.
 */
#include "nrbf/TypeName.h"

#include <gtest/gtest.h>

using nrbf::TypeName;

TEST(TypeName, TakesAGenericNameApartAndMatchesItByItsParts)
{
	const char* written =
		"System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
		"PublicKeyToken=b77a5c561934e089],[Item, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, "
		"PublicKeyToken=null]]";
	std::optional<TypeName> t = TypeName::parse(written);
	ASSERT_TRUE(t);
	EXPECT_EQ(t->name, "System.Collections.Generic.Dictionary`2");
	ASSERT_EQ(t->arguments.size(), 2u);
	EXPECT_EQ(t->arguments[0].name, "System.Int32");
	EXPECT_EQ(t->arguments[0].library, "mscorlib");
	EXPECT_EQ(t->arguments[1].name, "Item");
	EXPECT_EQ(t->arguments[1].library, "Assembly-CSharp");
	// library keeps the short name alone, yet text must give back the version, culture and key
	// token as written.
	EXPECT_EQ(t->text(), written);

	// Another runtime's version, culture and key token do not matter.
	EXPECT_TRUE(t->matches("System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib, Version=2.0.5.0, "
	                       "Culture=neutral, PublicKeyToken=7cec85d7bea7798e],[Item, Assembly-CSharp]]"));
	// A pattern that leaves the library out matches whatever library the name has; one that gives
	// a different library, as below, does not.
	EXPECT_TRUE(t->matches("System.Collections.Generic.Dictionary`2[[System.Int32],[Item]]"));
	EXPECT_FALSE(t->matches("System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib],[Hero, Assembly-CSharp]]"));
	EXPECT_FALSE(t->matches("System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib],[Item, Other]]"));
	EXPECT_FALSE(t->matches("System.Collections.Generic.List`1[[Item]]"));
}

TEST(TypeName, ArraysNestedGenericsAndMalformedNames)
{
	std::optional<TypeName> kvp = TypeName::parse(
		"System.Collections.Generic.KeyValuePair`2[[Kind, Assembly-CSharp],[System.Collections.Generic.List`1[["
		"Row, Assembly-CSharp]], mscorlib]][]");
	ASSERT_TRUE(kvp);
	EXPECT_EQ(kvp->arraySuffix, "[]");
	EXPECT_EQ(kvp->arguments[1].arguments[0].name, "Row");
	// The library after the inner closing brackets belongs to the List argument, not to Row inside
	// it.
	EXPECT_EQ(kvp->arguments[1].library, "mscorlib");

	std::optional<TypeName> grid = TypeName::parse("System.Single[,]");
	ASSERT_TRUE(grid);
	EXPECT_EQ(grid->name, "System.Single");
	EXPECT_EQ(grid->arraySuffix, "[,]");
	// The array suffix takes part in matching, so a grid is not a one-dimensional array.
	EXPECT_FALSE(grid->matches("System.Single[]"));

	for (const char* bad : {"", "[[x]]", "List`1[[", "List`1[[A]", "List`1[[A]]]", "A, ", "A[x]"})
		EXPECT_FALSE(TypeName::parse(bad)) << bad;
	std::string deep = "A";
	// Each pass wraps the name in another well-formed generic, so the nesting depth is what gets
	// it refused.
	for (int i = 0; i < 100; ++i)
		deep = "L`1[[" + deep + "]]";
	EXPECT_FALSE(TypeName::parse(deep));
}
