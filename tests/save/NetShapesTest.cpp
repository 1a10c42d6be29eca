/*
 * Checks the mapping between NRBF object graphs and plain C++ values against fixture files. Bytes
 * pass through nrbf::Reader into a graph, through the mapping into structs, and back through
 * nrbf::Writer, and the result must equal the input byte for byte. SaveCodec is driven in a
 * similar way with a FakeSave record, from record to bytes and back. GraphReader keeps its first
 * error, so its test builds a new reader for each case.
 */
#include "FakeSave.h"
#include "FixtureShapes.h"

#include "save/DictionaryShape.h"
#include "save/ListShape.h"
#include "save/SaveCodec.h"

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace {

std::vector<uint8_t> load(const std::string& name)
{
	// A file that cannot be opened yields an empty vector, not an error.
	std::ifstream in(std::string(AGENCY_FIXTURES_DIR) + "/nrbf/" + name, std::ios::binary);
	return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

nrbf::Graph decode(const std::vector<uint8_t>& bytes)
{
	nrbf::ReadResult r = nrbf::Reader::read(bytes);
	// An ASSERT cannot be used in a function that returns a value, so after a failed read the
	// caller still gets whatever graph there is.
	EXPECT_TRUE(r.ok()) << (r.error ? r.error->message : "");
	return std::move(r.graph);
}

} // namespace

// Each fixture goes into plain C++ structs through the mapping and comes back
// out of them as the very bytes the reference serializer wrote.
TEST(NetShapes, FixturesRoundTripThroughStandInStructsByteForByte)
{
	for (const char* name : {"unit.bin", "lists.bin", "dicts.bin", "shared.bin", "save-small.bin", "large.bin"}) {
		SCOPED_TRACE(name);
		std::vector<uint8_t> bytes = load(name);
		ASSERT_FALSE(bytes.empty());
		fixture::Model model;
		std::string error;
		ASSERT_TRUE(fixture::read(decode(bytes), model, error)) << error;
		nrbf::Graph back = fixture::write(model, error);
		ASSERT_EQ(error, "");
		nrbf::WriteResult w = nrbf::Writer::write(back);
		ASSERT_TRUE(w.ok()) << w.error->message;
		// The sizes must agree first, because this form of std::mismatch walks the second range as
		// far as the first one runs. The distance to diff.first is the offset of the first
		// differing byte, or the full size when there is none.
		ASSERT_EQ(w.bytes.size(), bytes.size());
		auto diff = std::mismatch(bytes.begin(), bytes.end(), w.bytes.begin());
		EXPECT_EQ(diff.first - bytes.begin(), static_cast<std::ptrdiff_t>(bytes.size())) << "first difference";
	}
}

TEST(NetShapes, SharedObjectsAreOneObjectAfterReadingAndAreWrittenOnce)
{
	fixture::Model model;
	std::string error;
	ASSERT_TRUE(fixture::read(decode(load("shared.bin")), model, error)) << error;
	ASSERT_EQ(model.holder.size(), 3u);
	fixture::Unit* hero = model.holder[0];
	fixture::Unit* other = model.holder[1];
	EXPECT_EQ(model.holder[2], hero);
	EXPECT_EQ(model.holderArray.at(0), hero);
	EXPECT_EQ(other->friends->items.at(0), hero);
	EXPECT_EQ(hero->friends->items.at(0), other);
	EXPECT_EQ(hero->info, other->info);
	// A change through one holder shows through every other.
	other->friends->items[1]->state = 1234;
	// This passes only if the second entry of other's friends is hero too, since holderArray[0] is
	// hero.
	EXPECT_EQ(model.holderArray[0]->state, 1234);

	nrbf::Graph g = fixture::write(model, error);
	// The three holder entries name two distinct units, so a writer that made a copy per reference
	// would count more than 2.
	std::size_t units = 0;
	for (uint32_t i = 0; i < g.objects.size(); ++i)
		units += g.classOf(i) && g.classOf(i)->name == "Unit";
	EXPECT_EQ(units, 2u);
}

TEST(NetShapes, CollectionCountersFollowTheRuntimeGrowth)
{
	struct Case {
		int32_t count, capacity, hashSize;
	};
	// The capacity starts at 4 and doubles until the count fits, so 17 goes through 4, 8 and 16 to
	// 32. The hash size grows when the count passes it: 3 entries keep 3, the 4th takes 7, 17
	// entries keep 17 and the 18th takes 37.
	for (Case c : {Case{0, 0, 0}, Case{1, 4, 3}, Case{3, 4, 3}, Case{4, 4, 7}, Case{5, 8, 7}, Case{8, 8, 17},
		     Case{17, 32, 17}, Case{18, 32, 37}, Case{100, 128, 197}, Case{4000, 4096, 4049}}) {
		SCOPED_TRACE(c.count);
		EXPECT_EQ(ListShape::grownCapacity(c.count), c.capacity);
		EXPECT_EQ(DictionaryShape::grownHashSize(c.count), c.hashSize);
	}
}

// The root the game writes, empty and with one record, is what the reference
// serializer writes for the same objects.
TEST(NetShapes, SaveRootMatchesTheReferenceSerializer)
{
	std::string error;
	auto empty = SaveCodec::Encode({}, std::string(NetType::kGameLibrary), error);
	ASSERT_TRUE(empty) << error;
	EXPECT_EQ(*empty, load("save-empty.bin"));

	FakeSave fake;
	fake.counter = 41;
	fake.name = "直播间";
	fake.values = {3, -1, 7};
	auto one = SaveCodec::Encode({&fake}, std::string(NetType::kGameLibrary), error);
	ASSERT_TRUE(one) << error;
	EXPECT_EQ(*one, load("save-fake.bin"));

	auto back = SaveCodec::Decode(load("save-fake.bin"), {[] { return std::make_unique<FakeSave>(); }}, error);
	ASSERT_TRUE(back) << error;
	EXPECT_EQ(static_cast<FakeSave&>(*back->at(0)).values, (std::vector<int32_t>{3, -1, 7}));
}

// A stored shape that is not what the reader asks for is named plainly.
TEST(NetShapes, ReadingByNameNamesAMissingMemberOrAWrongType)
{
	struct Case {
		const char* reading;
		std::function<void(GraphReader&, uint32_t)> read;
		const char* error;
	};
	// Reads by member name report the stored class and the member, as in Row.level, while list()
	// takes its path as an argument.
	const std::vector<Case> cases = {
		{"missing", [](GraphReader& r, uint32_t o) { r.int32(o, "level"); }, "Row.level: missing"},
		{"string as int", [](GraphReader& r, uint32_t o) { r.int32(o, "name"); }, "Row.name: holds System.String, not System.Int32"},
		{"int as long", [](GraphReader& r, uint32_t o) { r.int64(o, "id"); }, "Row.id: holds System.Int32, not System.Int64"},
		{"array as list", [](GraphReader& r, uint32_t o) { r.list(r.member(o, "cost"), NetType::int32(), "Row.cost"); },
			"Row.cost: holds System.Int32[], not System.Collections.Generic.List`1[[System.Int32]]"},
		{"enum of another type", [](GraphReader& r, uint32_t o) { r.enumValue(o, "kind", NetType::gameEnum("Slot")); },
			"Row.kind: holds Kind, not Slot"},
	};
	nrbf::Graph g = decode(load("lists.bin"));
	for (const Case& c : cases) {
		SCOPED_TRACE(c.reading);
		GraphReader r(g);
		auto rows = r.list(r.member(g.root, "rows"), NetType::gameClass("Row"), "Lists.rows");
		ASSERT_TRUE(rows && r.ok()) << r.error();
		auto row = r.object(rows->at(0), NetType::gameClass("Row"), "Lists.rows");
		ASSERT_TRUE(row);
		c.read(r, *row);
		EXPECT_EQ(r.error(), c.error);
		// Later reads return defaults and keep the first error.
		EXPECT_EQ(r.int32(*row, "id"), 0);
		EXPECT_EQ(r.error(), c.error);
	}
}

// Another build may name the game's library differently; its files load.
TEST(NetShapes, AnyLibraryNameIsAcceptedAndTheSettingNamesTheWrittenOne)
{
	FakeSave fake;
	fake.counter = 9;
	std::string error;
	auto bytes = SaveCodec::Encode({&fake}, "Game.Logic, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null", error);
	ASSERT_TRUE(bytes) << error;
	nrbf::Graph g = decode(*bytes);
	ASSERT_EQ(g.libraries.size(), 1u);
	EXPECT_EQ(g.libraries[0], "Game.Logic, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null");
	// Decode is given no library name, so nothing here ties the file to NetType::kGameLibrary.
	auto back = SaveCodec::Decode(*bytes, {[] { return std::make_unique<FakeSave>(); }}, error);
	ASSERT_TRUE(back) << error;
	EXPECT_EQ(static_cast<FakeSave&>(*back->at(0)).counter, 9);
}
