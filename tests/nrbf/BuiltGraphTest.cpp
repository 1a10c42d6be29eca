/*
 * Builds object graphs by hand and checks how the writer and the reader treat them. One graph is
 * written, read back and written again, and must come back equal and give the same bytes. Two
 * others must match stored fixtures byte for byte, which ties the writer to files and not just to
 * the project's own reader. The last test hands over graphs that cannot be encoded and expects an
 * error result. heroGraph supplies the sound graph, which one test then damages on purpose.
 */
#include "Fixtures.h"

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "nrbf/compare.h"

#include <gtest/gtest.h>

using namespace nrbf;

namespace {

const char* kGameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

std::vector<Value> nulls(std::size_t n)
{
	return std::vector<Value>(n, Value::null());
}

// A hero shape: a class with a base-class member, a struct held in place, a
// string, arrays, a 64-bit and a negative value, and a hero shared by four
// holders, one of them a slot list with empty places.
Graph heroGraph()
{
	Graph g;
	int32_t lib = g.addLibrary(kGameLibrary);
	ClassType cell{"Cell", lib, {"x", "label"}, {MemberType::of(PrimitiveType::Int32), MemberType::string()}};
	uint32_t cellType = g.addType(cell);
	ClassType hero{"Hero",
	               lib,
	               {"id", "name", "cell", "reward", "big", "friend", "state"},
	               {MemberType::of(PrimitiveType::Int32), MemberType::string(), MemberType::userClass("Cell", lib),
	                MemberType::systemClass("System.Int32[,]"), MemberType::of(PrimitiveType::Int64),
	                MemberType::userClass("Hero", lib), MemberType::of(PrimitiveType::Int32)}};
	uint32_t heroType = g.addType(hero);

	uint32_t name = g.addString("主播小红");
	// The trailing true marks the cell as held in place, so each hero gets one of its own: a holds
	// place and b holds place2. The string in name, in contrast, is shared by the cell, by hero a
	// and by the texts array.
	uint32_t place = g.addClass(cellType, {Value::int32(-3), Value::object(name)}, true);
	uint32_t reward = g.addArray(MemberType::of(PrimitiveType::Int32), {2, 2},
	                             {Value::int32(1), Value::int32(-2), Value::int32(3), Value::int32(-4)});
	uint32_t a = g.addClass(heroType, {Value::int32(1), Value::object(name), Value::object(place),
	                                   Value::object(reward), Value::int64(-9'000'000'000LL), Value::null(),
	                                   Value::int32(-1)});
	uint32_t place2 = g.addClass(cellType, {Value::int32(4), Value::null()}, true);
	uint32_t b = g.addClass(heroType, {Value::int32(2), Value::null(), Value::object(place2), Value::null(),
	                                   Value::int64(1), Value::object(a), Value::int32(0)});
	// The two heroes refer to each other, so one link has to wait: a is added with null at index
	// 5, the friend member, and is patched here once b has an index.
	g.objects[a].values[5] = Value::object(b);

	// The gaps between the three filled slots make null runs of 3 (slots 1 to 3) and 294 (slots 5
	// to 298). The second is past 255, so a one-byte run count cannot hold it.
	std::vector<Value> slots = nulls(300);
	slots[0] = Value::object(a);
	slots[4] = Value::object(b);
	slots[299] = Value::object(a);
	uint32_t slotArray = g.addArray(MemberType::userClass("Hero", lib), {300}, slots);
	uint32_t texts = g.addArray(MemberType::string(), {4},
	                            {Value::object(name), Value::null(), Value::object(name), Value::null()});
	uint32_t root = g.addArray(MemberType::object(), {6},
	                           {Value::object(a), Value::object(slotArray), Value::object(texts),
	                            Value::int32(7), Value::real(-0.5), Value::object(a)});
	g.root = root;
	return g;
}

} // namespace

TEST(BuiltGraph, WrittenAndReadBackEqualsItself)
{
	Graph g = heroGraph();
	WriteResult w = Writer::write(g);
	ASSERT_TRUE(w.ok()) << w.error->message;
	ReadResult r = Reader::read(w.bytes);
	ASSERT_TRUE(r.ok()) << r.error->message << " at " << r.error->offset;
	std::string why;
	EXPECT_TRUE(sameGraph(g, r.graph, &why)) << why;
	// Writing the decoded graph must repeat the first bytes, so reading may not lose anything the
	// encoding depends on.
	WriteResult again = Writer::write(r.graph);
	EXPECT_EQ(again.bytes, w.bytes);

	// And a change is seen as one.
	r.graph.objects[r.graph.objects[r.graph.root].values[0].index()].values[0] = Value::int32(99);
	// The first hero's id went from 1 to 99 while the shape stayed the same, so the comparison has
	// to look at member values.
	EXPECT_FALSE(sameGraph(g, r.graph));
}

TEST(BuiltGraph, WritesWhatTheReferenceSerializerWrites)
{
	// The graph of nulls.bin, built by hand: arrays of nulls of every run
	// length the serializer folds differently, and a class-typed array that
	// needs its library first.
	Graph g;
	int32_t lib = g.addLibrary(kGameLibrary);
	uint32_t s3 = g.addArray(MemberType::string(), {3}, nulls(3));
	// 255 is the largest run a one-byte count can hold; 256 and 257 lie just past it.
	uint32_t s255 = g.addArray(MemberType::string(), {255}, nulls(255));
	uint32_t s256 = g.addArray(MemberType::string(), {256}, nulls(256));
	uint32_t s257 = g.addArray(MemberType::string(), {257}, nulls(257));
	uint32_t rows = g.addArray(MemberType::userClass("Row", lib), {1000}, nulls(1000));
	uint32_t a = g.addString("a");
	uint32_t mixed = g.addArray(MemberType::object(), {3}, {Value::null(), Value::object(a), Value::null()});
	g.root = g.addArray(MemberType::object(), {6},
	                    {Value::object(s3), Value::object(s255), Value::object(s256), Value::object(s257),
	                     Value::object(rows), Value::object(mixed)});
	WriteResult w = Writer::write(g);
	ASSERT_TRUE(w.ok());
	EXPECT_EQ(w.bytes, loadFixture("nulls.bin"));

	Graph one;
	one.root = one.addString("只有一个字符串");
	EXPECT_EQ(Writer::write(one).bytes, loadFixture("string.bin"));
}

TEST(BuiltGraph, WriterRefusesGraphsItCannotWrite)
{
	Graph noRoot;
	EXPECT_FALSE(Writer::write(noRoot).ok());

	Graph wrongType = heroGraph();
	// The id member is declared Int32 and now holds a boolean. The writer has to check the value
	// against the declared type and name that type in its message.
	wrongType.objects[wrongType.objects[wrongType.root].values[0].index()].values[0] = Value::boolean(true);
	WriteResult w = Writer::write(wrongType);
	ASSERT_FALSE(w.ok());
	EXPECT_NE(w.error->message.find("System.Int32"), std::string::npos) << w.error->message;

	// A value in place that holds itself would never end.
	Graph loop;
	uint32_t t = loop.addType({"Loop", -1, {"next"}, {MemberType::object()}});
	uint32_t v = loop.addClass(t, {Value::null()}, true);
	// The object is added with null first because the reference to itself needs its index.
	loop.objects[v].values[0] = Value::object(v);
	loop.root = loop.addArray(MemberType::object(), {1}, {Value::object(v)});
	w = Writer::write(loop);
	ASSERT_FALSE(w.ok());
	EXPECT_NE(w.error->message.find("nested too deep"), std::string::npos);
}
