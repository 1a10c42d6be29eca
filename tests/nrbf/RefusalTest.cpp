/*
 * Feeds damaged streams to the reader and demands a clean refusal: an error with a message, an
 * offset inside the input and no leftover graph. The first test works through a table of small
 * hand-made streams, each with one fault and the exact offset where it must be reported. A
 * companion test shows that close neighbours of these streams are accepted. The rest cut fixtures
 * short, replay stored inputs and damage fixtures at random; whatever the reader still accepts
 * there must survive being written and read again.
 */
#include "Fixtures.h"

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "nrbf/compare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

using namespace nrbf;

namespace {

// The 17-byte header, then an object array with id 1 and `length` slots.
Bytes arrayOf(int32_t length)
{
	// The record code sits at 17, the id at 18 and the length at 22, so the first element starts
	// at 26. Many offsets in the table below count from there.
	Bytes b;
	b.header().u8(16).i32(1).i32(length);
	return b;
}

// A library with id 2, then a class "S" (id `id`) whose one member "m" is
// declared as any object: its value record follows.
Bytes& classWithObjectMember(Bytes& b, int32_t id);

Bytes& classWithObjectMember(Bytes&& b, int32_t id)
{
	// Inside the function b is an lvalue, so this call picks the other overload, which is why that
	// one is declared first. The returned reference may point to a temporary, so the caller has to
	// copy the stream within the same expression.
	return classWithObjectMember(b, id);
}

Bytes& classWithObjectMember(Bytes& b, int32_t id)
{
	return b.u8(5).i32(id).str("S").i32(1).str("m").u8(2).i32(2);
}

struct Case {
	const char* what;
	Bytes bytes;
	// Position of the field at fault, counted from the start of the stream; message has to occur
	// somewhere in the reader's text.
	std::size_t offset;
	const char* message;
	Limits limits = {};
};

std::vector<Case> cases()
{
	std::vector<Case> c;
	auto add = [&](const char* what, Bytes b, std::size_t offset, const char* message, Limits limits = {}) {
		c.push_back({what, std::move(b), offset, message, limits});
	};

	// Record kinds the reader does not accept, at the top and inside an object.
	for (int kind : {2, 3, 21, 22, 18, 19, 20, 23, 99, 255})
		add("refused top-level kind", Bytes().header().u8(kind).raw({0, 0, 0, 0}).end(), 17, "is refused");
	for (int kind : {0, 2, 3, 11, 21, 22, 99})
		add("refused kind in an object", arrayOf(1).u8(kind).raw({0, 0, 0, 0}).end(), 26, "is not accepted inside");
	add("null outside an object", Bytes().header().u8(10).end(), 17, "is refused");
	add("reference outside an object", Bytes().header().u8(9).i32(1).end(), 17, "is refused");

	// Header and end.
	add("empty file", Bytes(), 0, "ends in the middle");
	add("no header", Bytes().u8(6).i32(1).str("a").end(), 0, "does not start with a header");
	// The major version starts at 9, after the record code (1 byte) and two four-byte ids. A wrong
	// minor version is reported at the same place.
	add("version 1.1", Bytes().header(1, 1, 1).u8(6).i32(1).str("a").end(), 9, "format version 1.1 is not 1.0");
	add("version 2.0", Bytes().header(1, 2, 0).u8(6).i32(1).str("a").end(), 9, "is not 1.0");
	add("root id 0", Bytes().header(0).u8(6).i32(1).str("a").end(), 1, "root object id is 0");
	add("root never defined", Bytes().header(7).u8(6).i32(1).str("a").end(), 1, "root object id 7 is never defined");
	// The string record runs from 17 to 23, so the missing end record is noticed at 24.
	add("no end record", Bytes().header().u8(6).i32(1).str("a"), 24, "ends before its end-of-message");
	add("trailing bytes", Bytes().header().u8(6).i32(1).str("a").end().raw({0, 0}), 25, "2 bytes follow");

	// Ids and references.
	add("object id 0", Bytes().header().u8(6).i32(0).str("a").end(), 18, "id 0");
	add("duplicate id", arrayOf(1).u8(6).i32(1).str("a").end(), 27, "object id 1 is used twice");
	// An element may refer to an object defined later, so this fault is certain only at the end of
	// the file. The offset must still be that of the reference record.
	add("reference never defined", arrayOf(1).u8(9).i32(5).end(), 26, "object id 5, which the file never defines");
	add("reference to id 0", arrayOf(1).u8(9).i32(0).end(), 26, "id 0");
	{
		// A value written in place whose member refers back to it: a cycle
		// through a value record.
		Bytes b = arrayOf(1).u8(12).i32(2).str("L");
		classWithObjectMember(b, -3).u8(9).i32(-3).end();
		// The last six bytes are the reference record (five) and the end record (one), so size
		// minus 6 is where the reference starts.
		add("reference to a value in place", b, b.size() - 6, "written in place and cannot be shared");
	}
	// The class record starts at 26 and its library id is its last field, 14 bytes further on, at
	// 40.
	add("library used before defined", classWithObjectMember(arrayOf(1), -3).u8(10).end(), 40,
	    "library id 2 is used before it is defined");
	add("library defined twice", Bytes().header().u8(12).i32(2).str("L").u8(12).i32(2).str("M").end(), 25,
	    "library id 2 is defined twice");
	add("metadata of an unknown object", arrayOf(1).u8(1).i32(-2).i32(9).end(), 31,
	    "object id 9 named for its class metadata is not an earlier class record");
	add("metadata of a string", arrayOf(2).u8(6).i32(2).str("a").u8(1).i32(3).i32(2).end(), 38,
	    "is not an earlier class record");

	// Lengths.
	add("string longer than the file", Bytes().header().u8(6).i32(1).u8(0x7F).raw({'a', 'b'}).end(), 22,
	    "127 bytes long but only 3 bytes remain");
	add("six-byte length prefix", Bytes().header().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}).end(), 22,
	    "longer than five bytes");
	// The fifth byte contributes 8 shifted left by 28, which is 2 to the power 31 and one more
	// than a signed 32-bit length can hold.
	add("length prefix past 31 bits", Bytes().header().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x08}).end(), 22,
	    "too large");
	add("array past the fixed cap", arrayOf(0x7FFFFFFF).end(), 22, "more than 4194304 elements");
	add("negative array length", arrayOf(-1).end(), 22, "negative length");
	// 1000 four-byte elements need 4000 bytes and only 5 remain, so the length has to be checked
	// against the rest of the file.
	add("primitive array past the file", Bytes().header().u8(15).i32(1).i32(1000).u8(8).i32(1).end(), 27,
	    "does not fit");
	// 0x10000 times 0x10000 is 2 to the power 32, which wraps to 0 in 32 bits. The product has to
	// be computed or bounded so that it cannot pass as a small array.
	add("rectangular length product overflow",
	    Bytes().header().u8(7).i32(1).u8(2).i32(2).i32(0x10000).i32(0x10000).u8(0).u8(8).end(), 27,
	    "more than 4194304 elements");
	add("too many members", Bytes().header().u8(4).i32(1).str("S").i32(1 << 20).end(), 24, "claims 1048576 members");
	add("negative member count", Bytes().header().u8(4).i32(1).str("S").i32(-1).end(), 24, "claims -1 members");
	add("null run past its array", arrayOf(3).u8(13).u8(4).end(), 26, "null run of 4 is longer than the 3 elements");
	add("long null run past its array", arrayOf(300).u8(14).i32(301).end(), 26, "null run of 301");
	// One slot is already taken by the single null at 26, so a run of 3 must be measured against
	// the 2 slots left and not against the array's full length.
	add("null run after elements", arrayOf(3).u8(10).u8(13).u8(3).end(), 27, "longer than the 2 elements");
	add("empty null run", arrayOf(3).u8(13).u8(0).end(), 26, "null run is empty");
	add("null run among members", classWithObjectMember(Bytes().header().u8(12).i32(2).str("L"), 1).u8(13).u8(1).end(),
	    42, "null run stands among a class's members");

	// Codes and text.
	add("unknown member type", Bytes().header().u8(4).i32(1).str("S").i32(1).str("m").u8(8).end(), 30,
	    "member type code 8");
	add("boxed string primitive", arrayOf(1).u8(8).u8(18).str("a").end(), 27, "code 18 is not a value type");
	add("boxed primitive code 4", arrayOf(1).u8(8).u8(4).end(), 27, "code 4 is not a value type");
	add("arrays with lower bounds", Bytes().header().u8(7).i32(1).u8(3).i32(1).i32(1).i32(0).u8(0).u8(8).end(), 22,
	    "lower bounds");
	add("rank 0", Bytes().header().u8(7).i32(1).u8(2).i32(0).end(), 23, "rank 0");
	add("single array of rank 2", Bytes().header().u8(7).i32(1).u8(0).i32(2).end(), 23, "rank 2");
	add("invalid UTF-8", Bytes().header().u8(6).i32(1).raw({2, 0xC3, 0x28}).end(), 23, "not valid UTF-8");
	// 0xC0 0xAF would decode to 0x2F, which fits in one byte; UTF-8 allows the shortest form
	// alone.
	add("overlong UTF-8", Bytes().header().u8(6).i32(1).raw({2, 0xC0, 0xAF}).end(), 23, "not valid UTF-8");
	add("UTF-8 surrogate", Bytes().header().u8(6).i32(1).raw({3, 0xED, 0xA0, 0x80}).end(), 23, "not valid UTF-8");
	add("bad character", arrayOf(1).u8(8).u8(3).raw({0xFF}).end(), 28, "character is not valid UTF-8");
	add("decimal that is no number", arrayOf(1).u8(8).u8(5).str("1e5;rm").end(), 28, "decimal value is not a number");

	// Limits.
	Limits small;
	small.maxFileBytes = 20;
	add("file over the size limit", Bytes().header().u8(6).i32(1).str("abc").end(), 0, "the limit is 20", small);
	Limits few;
	few.maxObjects = 2;
	// The array counts as the first object and the string with id 2 as the second, so the string
	// at 33 is one too many and its id field at 34 is reported.
	add("too many objects", arrayOf(2).u8(6).i32(2).str("a").u8(6).i32(3).str("b").end(), 34,
	    "more than 2 objects", few);
	Limits thin;
	thin.maxMetadataMembers = 3;
	{
		Bytes b = arrayOf(2);
		// Each class record takes 27 bytes and declares two members. The first, at 26, brings the
		// total to 2; the second starts at 53, and its member count at 60 would bring it to 4,
		// past the limit of 3.
		b.u8(4).i32(2).str("A").i32(2).str("a").str("b").raw({0, 0, 8, 8}).i32(1).i32(2);
		b.u8(4).i32(3).str("B").i32(2).str("a").str("b").raw({0, 0, 8, 8}).i32(1).i32(2).end();
		add("too much class metadata", b, 60, "more than 3 members in all", thin);
	}
	Limits shallow;
	shallow.maxDepth = 3;
	{
		Bytes b = Bytes().header().u8(12).i32(2).str("L");
		classWithObjectMember(b, 1);
		// Record kind 1 reuses the layout of object 1, so each level costs 9 bytes. They start at
		// 42, 51, 60 and 69; the outer class does not count as a level, so the fourth one breaks
		// the limit of 3.
		for (int i = 0; i < 4; ++i)
			b.u8(1).i32(-10 - i).i32(1);
		b.u8(10).end();
		add("nesting too deep", b, 69, "nested more than 3 deep", shallow);
	}
	return c;
}

} // namespace

TEST(Refusals, HandMadeStreamsAreRefusedWithOffsetAndMessage)
{
	for (const Case& c : cases()) {
		SCOPED_TRACE(c.what);
		ReadResult r = Reader::read(c.bytes.data(), c.limits);
		ASSERT_FALSE(r.ok());
		EXPECT_EQ(r.error->offset, c.offset) << r.error->message;
		EXPECT_NE(r.error->message.find(c.message), std::string::npos) << r.error->message;
		// A refusal must not hand out the part that was decoded before the fault.
		EXPECT_TRUE(r.graph.objects.empty());
	}
}

TEST(Refusals, ValidNeighboursOfTheCasesAreAccepted)
{
	// The builders above make sound streams when nothing is wrong, so the
	// refusals come from the fault, not from the scaffolding.
	EXPECT_TRUE(Reader::read(Bytes().header().u8(6).i32(1).str("a").end().data()).ok());
	EXPECT_TRUE(Reader::read(arrayOf(3).u8(13).u8(3).end().data()).ok());
	EXPECT_TRUE(Reader::read(arrayOf(300).u8(14).i32(300).end().data()).ok());
	// The array's one element refers to the array itself. A cycle through a shared object is
	// legal, unlike one through a value written in place.
	EXPECT_TRUE(Reader::read(arrayOf(1).u8(9).i32(1).end().data()).ok());
	Bytes b = arrayOf(1).u8(12).i32(2).str("L");
	classWithObjectMember(b, -3).u8(10).end();
	EXPECT_TRUE(Reader::read(b.data()).ok());
}

TEST(Refusals, EveryTruncationOfASmallFixtureIsRefused)
{
	for (const char* name : {"unit.bin", "shared.bin", "primitives.bin"}) {
		std::vector<uint8_t> bytes = loadFixture(name);
		// The loop stops short of the full size, so even the longest prefix lacks the final byte
		// of the file. A cut of 0 tests empty input.
		for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
			ReadResult r = Reader::read({bytes.data(), cut});
			ASSERT_FALSE(r.ok()) << name << " cut at " << cut;
			EXPECT_LE(r.error->offset, cut) << name << " cut at " << cut;
			EXPECT_FALSE(r.error->message.empty());
		}
	}
}

TEST(Refusals, FuzzerFindingsStayFixed)
{
	// Inputs the fuzzer once broke the codec with: each must now be refused
	// cleanly or survive a round trip.
	std::filesystem::path dir = std::filesystem::path(AGENCY_FIXTURES_DIR) / "nrbf" / "regress";
	// Without the directory there is nothing to replay, and the test passes.
	if (!std::filesystem::exists(dir))
		return;
	for (const auto& entry : std::filesystem::directory_iterator(dir)) {
		if (!entry.is_regular_file() || entry.path().extension() == ".md")
			continue;
		SCOPED_TRACE(entry.path().filename().string());
		std::vector<uint8_t> bytes = loadFixture("regress/" + entry.path().filename().string());
		ReadResult r = Reader::read(bytes);
		if (!r.ok()) {
			EXPECT_FALSE(r.error->message.empty());
			continue;
		}
		// Graphs are compared here, not bytes, because an accepted input may spell the same graph
		// differently, for example with three single nulls in place of a run of three.
		WriteResult w = Writer::write(r.graph);
		ASSERT_TRUE(w.ok()) << w.error->message;
		ReadResult back = Reader::read(w.bytes);
		ASSERT_TRUE(back.ok()) << back.error->message;
		std::string why;
		EXPECT_TRUE(sameGraph(r.graph, back.graph, &why)) << why;
	}
}

TEST(Refusals, DamagedFixturesAreRefusedOrSurviveARoundTrip)
{
	// A seeded handful of what the fuzzer does, so a plain test run also
	// sees damaged files: bytes changed, dropped and repeated.
	std::mt19937 random(20261223);
	std::size_t accepted = 0;
	for (const char* name : {"unit.bin", "shared.bin", "arrays.bin", "lists.bin", "primitives.bin"}) {
		std::vector<uint8_t> original = loadFixture(name);
		for (int round = 0; round < 400; ++round) {
			std::vector<uint8_t> bytes = original;
			std::size_t at = random() % bytes.size();
			switch (round % 3) {
			case 0: bytes[at] = static_cast<uint8_t>(random()); break;
			case 1: bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at)); break;
			default: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes[at]); break;
			}
			ReadResult r = Reader::read(bytes);
			if (!r.ok()) {
				ASSERT_FALSE(r.error->message.empty());
				ASSERT_LE(r.error->offset, bytes.size());
				continue;
			}
			++accepted;
			WriteResult w = Writer::write(r.graph);
			ASSERT_TRUE(w.ok()) << name << " round " << round << ": " << w.error->message;
			ReadResult back = Reader::read(w.bytes);
			ASSERT_TRUE(back.ok()) << name << " round " << round << ": " << back.error->message;
			std::string why;
			ASSERT_TRUE(sameGraph(r.graph, back.graph, &why)) << name << " round " << round << ": " << why;
		}
	}
	// Changed member values are still sound files; some must get through.
	EXPECT_GT(accepted, 100u);
}
