/*
 * Moves one small record between three places. Write copies FakeState's static data into the
 * record and Read copies it back, each counting its calls; Encode and Decode carry the same three
 * members to and from an object graph.
 */
#include "FakeSave.h"

void FakeState::Reset()
{
	counter = 0;
	name.clear();
	values.clear();
	reads = 0;
	writes = 0;
}

FakeSave::FakeSave(std::string className) : className(std::move(className)) {}

std::string_view FakeSave::ClassName() const
{
	return className;
}

void FakeSave::Write()
{
	counter = FakeState::counter;
	name = FakeState::name;
	values = FakeState::values;
	++FakeState::writes;
}

void FakeSave::Read()
{
	FakeState::counter = counter;
	FakeState::name = name;
	FakeState::values = values;
	++FakeState::reads;
}

nrbf::Value FakeSave::Encode(GraphBuilder& builder) const
{
	// The values given to finish are matched by position, so they keep this order: counter, name,
	// values.
	builder.declare(className, {{"counter", NetType::int64()}, {"name", NetType::string()},
		{"values", NetType::listOf(NetType::int32())}});
	uint32_t o = builder.begin(NetType::gameClass(className), this);
	std::vector<nrbf::Value> items;
	for (int32_t v : values)
		items.push_back(nrbf::Value::int32(v));
	nrbf::Value text = builder.string(name);
	builder.finish(o, {nrbf::Value::int64(counter), text, builder.list(NetType::int32(), std::move(items))});
	return nrbf::Value::object(o);
}

void FakeSave::Decode(GraphReader& reader, uint32_t object)
{
	counter = reader.int64(object, "counter");
	name = reader.string(object, "name").value_or("");
	// Emptied first, so a record decoded twice keeps no old numbers and a missing list leaves
	// none.
	values.clear();
	if (auto items = reader.list(reader.member(object, "values"), NetType::int32(), className + ".values"))
		for (const nrbf::Value& v : *items)
			values.push_back(reader.asInt32(v, className + ".values"));
}

// An empty string means the record passes; -1 gives "counter -1 is below 0", and 0 passes.
std::string FakeSave::Validate() const
{
	return counter < 0 ? "counter " + std::to_string(counter) + " is below 0" : std::string();
}
