/*
 * Runs stored fixture files through the reader and the writer. Each named fixture must decode and
 * be written back to the same bytes, even after its objects are shuffled in memory, so the output
 * may depend on the graph's links but not on storage order. The other tests open single fixtures
 * and check what the decoded graph says about sharing, primitive values, dictionaries and null
 * runs. They go through decode, member and memberObject, which record a test failure when a file
 * or a member is not as expected.
 */
#include "Fixtures.h"

#include "nrbf/Reader.h"
#include "nrbf/TypeName.h"
#include "nrbf/Writer.h"
#include "nrbf/compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

using namespace nrbf;

namespace {

// Uses EXPECT because gtest's ASSERT macros return without a value and do not compile in a
// function that returns one. A refused file is recorded as a failure, and the caller goes on with
// whatever graph the result holds.
Graph decode(const std::string& name)
{
	std::vector<uint8_t> bytes = loadFixture(name);
	ReadResult r = Reader::read(bytes);
	EXPECT_TRUE(r.ok()) << name << ": " << (r.error ? r.error->message : "") << " at "
	                    << (r.error ? r.error->offset : 0);
	// The move is spelled out because r.graph is a member of a local variable, which a plain
	// return would copy.
	return std::move(r.graph);
}

// A missing member is a test failure and yields a default Value, so the caller never dereferences
// a null pointer.
Value member(const Graph& g, uint32_t object, std::string_view name)
{
	const Value* v = g.member(object, name);
	EXPECT_NE(v, nullptr) << name;
	return v ? *v : Value{};
}

uint32_t memberObject(const Graph& g, uint32_t object, std::string_view name)
{
	Value v = member(g, object, name);
	EXPECT_TRUE(v.isObject()) << name;
	return v.index();
}

// The same graph with its objects stored in another order in memory; the
// writer must find the file's order from the graph alone.
Graph shuffled(const Graph& g, unsigned seed)
{
	std::vector<uint32_t> order(g.objects.size());
	std::iota(order.begin(), order.end(), 0u);
	std::shuffle(order.begin(), order.end(), std::mt19937(seed));
	// order maps a new position to the old one, and where is its inverse, used to rewrite
	// references. With order {2, 0, 1}, where becomes {1, 2, 0}: old object 0 now lives at 1, so a
	// reference to 0 must become 1.
	std::vector<uint32_t> where(order.size());
	for (uint32_t i = 0; i < order.size(); ++i)
		where[order[i]] = i;
	Graph out = g;
	for (uint32_t i = 0; i < order.size(); ++i) {
		out.objects[i] = g.objects[order[i]];
		// The ids are cleared so that the writer cannot recover the file's order from them.
		out.objects[i].id = 0;
		for (Value& v : out.objects[i].values)
			if (v.isObject())
				v = Value::object(where[v.index()]);
	}
	out.root = where[g.root];
	return out;
}

} // namespace

TEST(Fixtures, EveryFixtureDecodesAndRecodesByteForByte)
{
	for (const std::string& name : fixtureNames()) {
		SCOPED_TRACE(name);
		std::vector<uint8_t> bytes = loadFixture(name);
		ASSERT_FALSE(bytes.empty());
		ReadResult r = Reader::read(bytes);
		ASSERT_TRUE(r.ok()) << r.error->message << " at " << r.error->offset;
		WriteResult w = Writer::write(r.graph);
		ASSERT_TRUE(w.ok()) << w.error->message;
		// mismatch also stops at the end of the shorter range, wherever that is. If the output
		// merely began with the fixture's bytes, diff.first would still reach the end, so the size
		// check is what catches surplus bytes.
		auto diff = std::mismatch(bytes.begin(), bytes.end(), w.bytes.begin(), w.bytes.end());
		EXPECT_EQ(w.bytes.size(), bytes.size());
		EXPECT_EQ(diff.first - bytes.begin(), static_cast<std::ptrdiff_t>(bytes.size())) << "first difference";

		WriteResult again = Writer::write(shuffled(r.graph, 7));
		ASSERT_TRUE(again.ok());
		EXPECT_TRUE(again.bytes == bytes) << "order in memory leaked into the file";
	}
}

TEST(Fixtures, LargeFixtureIsLargeAndReadsBack)
{
	std::vector<uint8_t> bytes = loadFixture("large.bin");
	EXPECT_GE(bytes.size(), 1'000'000u);
	Graph g = decode("large.bin");
	EXPECT_GT(g.objects.size(), 50'000u);
	WriteResult w = Writer::write(g);
	ReadResult back = Reader::read(w.bytes);
	ASSERT_TRUE(back.ok());
	std::string why;
	EXPECT_TRUE(sameGraph(g, back.graph, &why)) << why;
}

TEST(Fixtures, SharedObjectsStayOneObject)
{
	Graph g = decode("shared.bin");
	const Object& root = g.objects[g.root];
	ASSERT_EQ(root.values.size(), 4u);
	uint32_t hero = root.values[0].index();
	EXPECT_EQ(root.values[2].index(), hero);
	const Object& heroes = g.objects[root.values[3].index()];
	EXPECT_EQ(heroes.values[0].index(), hero);
	EXPECT_TRUE(heroes.values[1].isNull());

	// hero.friends = [other], other.friends = [hero, hero]: a cycle.
	uint32_t other = root.values[1].index();
	// A list is an object whose elements sit in a separate array under its _items member, hence
	// the two hops.
	uint32_t otherItems = memberObject(g, memberObject(g, other, "friends"), "_items");
	EXPECT_EQ(g.objects[otherItems].values[0].index(), hero);
	EXPECT_EQ(g.objects[otherItems].values[1].index(), hero);
	uint32_t heroItems = memberObject(g, memberObject(g, hero, "friends"), "_items");
	EXPECT_EQ(g.objects[heroItems].values[0].index(), other);
	// Both units share one table row, held by reference.
	EXPECT_EQ(memberObject(g, hero, "info"), memberObject(g, other, "info"));
	// A struct member is written in place.
	EXPECT_TRUE(g.objects[memberObject(g, hero, "cell")].inlineValue);
}

TEST(Fixtures, PrimitivesKeepTheirValues)
{
	Graph g = decode("primitives.bin");
	uint32_t r = g.root;
	EXPECT_EQ(member(g, r, "s64").asInt64(), -9000000000000000000);
	// Compared through the raw bits because 18000000000000000000 is larger than the greatest
	// signed 64-bit value, about 9.22e18.
	EXPECT_EQ(member(g, r, "u64").bits, 18000000000000000000u);
	EXPECT_EQ(member(g, r, "s32").asInt64(), -2000000000);
	EXPECT_EQ(member(g, r, "u32").bits, 4000000000u);
	EXPECT_EQ(member(g, r, "s8").asInt64(), -100);
	EXPECT_EQ(member(g, r, "s16").asInt64(), -30000);
	EXPECT_EQ(member(g, r, "f32").asSingle(), -1.5f);
	EXPECT_EQ(member(g, r, "f64").asDouble(), 3.25e100);
	EXPECT_EQ(member(g, r, "ch").bits, 0x4E2Du);
	// For a decimal, bits is the key into the graph's decimals table, which keeps the number as
	// text and so without rounding.
	EXPECT_EQ(g.decimals.at(member(g, r, "money").bits), "-12345.678");
	EXPECT_EQ(g.objects[memberObject(g, r, "chinese")].text, "主播经纪公司 · 直播间");
	EXPECT_EQ(g.objects[memberObject(g, r, "empty")].text, "");
	EXPECT_TRUE(member(g, r, "none").isNull());
	Value boxed = member(g, r, "boxedInt");
	EXPECT_EQ(boxed.kind, Value::Kind::Primitive);
	EXPECT_EQ(boxed.primitive, PrimitiveType::Int32);
	EXPECT_EQ(boxed.asInt64(), 42);
}

TEST(Fixtures, DictionariesNeverFilledFilledAndCleared)
{
	Graph g = decode("dicts.bin");
	const char* intToRow =
		"System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib],[Row, Assembly-CSharp]]";
	uint32_t never = memberObject(g, g.root, "never");
	uint32_t filled = memberObject(g, g.root, "filled");
	uint32_t cleared = memberObject(g, g.root, "cleared");
	for (uint32_t d : {never, filled, cleared}) {
		std::optional<TypeName> name = TypeName::parse(g.fullTypeName(d));
		ASSERT_TRUE(name);
		EXPECT_TRUE(name->matches(intToRow)) << g.fullTypeName(d);
	}
	// A dictionary that was never filled has no KeyValuePairs member at all, while a cleared one
	// has the member with an empty array. Code that reads dictionaries must accept both.
	EXPECT_EQ(g.classOf(never)->memberIndex("KeyValuePairs"), -1);
	EXPECT_EQ(g.objects[memberObject(g, filled, "KeyValuePairs")].values.size(), 5u);
	EXPECT_EQ(g.objects[memberObject(g, cleared, "KeyValuePairs")].values.size(), 0u);

	uint32_t byKind = memberObject(g, g.root, "byKind");
	std::optional<TypeName> name = TypeName::parse(g.fullTypeName(byKind));
	ASSERT_TRUE(name);
	// The value type Single differs from Row here, so a match has to compare the arguments and not
	// just the outer generic name.
	EXPECT_TRUE(name->matches("System.Collections.Generic.Dictionary`2[[Kind, Assembly-CSharp],[System.Single, mscorlib]]"));
	EXPECT_FALSE(name->matches(intToRow));
}

TEST(Fixtures, NullRunsFillTheirArrays)
{
	Graph g = decode("nulls.bin");
	const Object& root = g.objects[g.root];
	const std::size_t lengths[] = {3, 255, 256, 257, 1000};
	for (std::size_t i = 0; i < 5; ++i) {
		const Object& a = g.objects[root.values[i].index()];
		ASSERT_EQ(a.values.size(), lengths[i]);
		EXPECT_TRUE(std::all_of(a.values.begin(), a.values.end(), [](const Value& v) { return v.isNull(); }));
	}
}
