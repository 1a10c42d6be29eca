/*
 * Encodes a Graph breadth-first: run() checks the root and the member tables, writes the header,
 * then drains `queue_`, which grows as slots meet objects for the first time. Slots hold nulls,
 * primitives, strings and in-place values directly, and other objects as references to records
 * written from the queue. All ids come from one counter, so the order of lookups decides the
 * numbers in the output, and moving one changes the bytes. The first failure stops the encoding,
 * and Writer::write then returns an error and no bytes.
 */
#include "nrbf/Writer.h"

#include "nrbf/RecordKind.h"
#include "nrbf/utf8.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <unordered_map>

namespace nrbf {

namespace {

// Every class record with full metadata is remembered under its name and
// library; only an object whose metadata equals the first one written for
// that name refers back to it. Objects whose member list differs (a
// dictionary with and without its pairs) get full metadata every time, as
// the reference serializer does.
constexpr int32_t kMetadataUnknown = 0;
// Cannot collide with a real metadata id: ids count up from 1, and the negated ids of in-place
// values stop short of the minimum.
constexpr int32_t kMetadataAlwaysFull = std::numeric_limits<int32_t>::min();

class Encoder {
public:
	Encoder(const Graph& graph, const Limits& limits, std::vector<uint8_t>& out)
		: graph_(graph), limits_(limits), out_(out)
	{
	}

	bool run();
	Error& error() { return error_; }

private:
	bool fail(std::string message);

	// The output is kept at least as long as what was written (`at_`), and
	// cut to it at the end: a record's bytes go straight into place.
	uint8_t* room(std::size_t count);
	// Makes the buffer longer without moving `at_`; room() calls it only when the space left is
	// too small.
	void grow(std::size_t count);
	void put8(uint8_t v) { *room(1) = v; }
	void put32(int32_t v);
	void putString(const std::string& text);
	bool putPrimitive(PrimitiveType type, const Value& v);
	void putMemberType(const MemberType& m);

	// The reference serializer hands out ids from one counter and remembers
	// the object it looked up last: looking up that same object again costs
	// nothing, any other lookup takes a number from the counter even when
	// the object already has an id. Libraries and objects written in place
	// take numbers from the same counter; a library also makes it forget
	// the last object, a value in place does not.
	int32_t lookUp(uint32_t object, bool& isNew);
	int32_t libraryId();
	int32_t inlineId();

	bool ensureLibrary(int32_t library);
	bool writeTopLevel(uint32_t object);
	bool writeClass(uint32_t object, int32_t id, std::size_t depth);
	bool writeArray(uint32_t object, int32_t id);
	bool writeSlot(const Value& v, std::size_t depth);
	bool writeElements(const Object& array, bool nullRuns);
	bool checkObject(const Value& v);

	const Graph& graph_;
	const Limits& limits_;
	std::vector<uint8_t>& out_;
	std::size_t at_ = 0;
	Error error_;

	// What each class's members are declared as, all classes in one table:
	// a class's members start at `planStart_[type]`. Walking these is what
	// writing an object mostly is, so they are kept small and together.
	struct MemberPlan {
		BinaryType binary;
		PrimitiveType primitive;
	};
	std::vector<MemberPlan> plans_;
	std::vector<uint32_t> planStart_;

	// Indexed by object; 0 means no id yet, which works because the counter is incremented before
	// use and so starts handing out at 1.
	std::vector<int32_t> ids_;
	// Indexed by library; 0 means its record has not been written, so no class may name it yet.
	std::vector<int32_t> libraryIds_;
	// Indexed by class: one of the two constants above, or the id of the record whose metadata
	// later objects refer to.
	std::vector<int32_t> typeMetadata_;
	struct FirstType {
		uint32_t type;
		int32_t metadataId;
	};
	std::unordered_map<std::string, FirstType> firstTypeByName_;
	// Objects that have an id but whose record is still to be written, in order of first
	// reference.
	std::vector<uint32_t> queue_;
	int32_t counter_ = 0;
	// Wider than an object index, so -1 can stand for "no last object" without equalling any
	// index.
	int64_t last_ = -1;
};

bool Encoder::fail(std::string message)
{
	error_.offset = at_;
	error_.message = std::move(message);
	return false;
}

// Reserves `count` bytes at the write position and moves past them. The subtraction cannot wrap
// because `out_` is at least `at_` long. The pointer is good only until the next call, since
// growing may move the buffer.
inline uint8_t* Encoder::room(std::size_t count)
{
	if (out_.size() - at_ < count)
		grow(count);
	uint8_t* p = out_.data() + at_;
	at_ += count;
	return p;
}

void Encoder::grow(std::size_t count)
{
	// Doubling keeps the total copying proportional to the output; the second term covers a single
	// request larger than that.
	out_.resize(std::max(out_.size() * 2, at_ + count + 4096));
}

void Encoder::put32(int32_t v)
{
	std::memcpy(room(4), &v, 4);
}

// The byte length goes first, seven bits at a time from the low end, with the top bit set on all
// but the last byte. A length of 300 is written as AC 02.
void Encoder::putString(const std::string& text)
{
	uint32_t length = static_cast<uint32_t>(text.size());
	while (length >= 0x80) {
		put8(static_cast<uint8_t>(length | 0x80));
		length >>= 7;
	}
	put8(static_cast<uint8_t>(length));
	if (!text.empty())
		std::memcpy(room(text.size()), text.data(), text.size());
}

// Writes the bare value with no record or type byte, so the reader must already know the type from
// the metadata. That is why the value's own type has to equal the declared one exactly.
bool Encoder::putPrimitive(PrimitiveType type, const Value& v)
{
	if (v.kind != Value::Kind::Primitive || v.primitive != type)
		return fail(std::string("a value declared ") + primitiveName(type) + " holds something else");
	if (type == PrimitiveType::Char) {
		// Surrogates and values above 10FFFF are refused before encoding, so at most four UTF-8
		// bytes are needed and the buffer is large enough.
		if (v.bits > 0x10FFFF || (v.bits >= 0xD800 && v.bits <= 0xDFFF))
			return fail("a character is not a Unicode scalar value");
		uint8_t buffer[4];
		std::size_t n = 0;
		appendUtf8(static_cast<uint32_t>(v.bits), buffer, n);
		std::memcpy(room(n), buffer, n);
		return true;
	}
	if (type == PrimitiveType::Decimal) {
		if (v.bits >= graph_.decimals.size())
			return fail("a decimal value has no text");
		putString(graph_.decimals[v.bits]);
		return true;
	}
	std::size_t width = primitiveWidth(type);
	if (width == 0)
		return fail("a primitive has no wire form");
	// Takes the low bytes of the widened value, which relies on a little-endian host. An Int32 of
	// -2 is held as FFFFFFFFFFFFFFFE and goes out as FE FF FF FF.
	std::memcpy(room(width), &v.bits, width);
	return true;
}

// Writes the extra information that follows a type byte. Kinds that reach the default need none.
void Encoder::putMemberType(const MemberType& m)
{
	switch (m.binary) {
	case BinaryType::Primitive:
	case BinaryType::PrimitiveArray:
		put8(static_cast<uint8_t>(m.primitive));
		break;
	case BinaryType::SystemClass:
		putString(m.className);
		break;
	case BinaryType::Class:
		putString(m.className);
		put32(libraryIds_[m.library]);
		break;
	default:
		break;
	}
}

// Looking up A, A, B, A and then C gives 1, 1, 2, 1 and 4: the repeated A is free, but returning
// to it after B uses up 3. `isNew` is true only on the call that assigns the id, and the caller
// must then write or queue the object.
int32_t Encoder::lookUp(uint32_t object, bool& isNew)
{
	isNew = false;
	if (last_ == object)
		return ids_[object];
	++counter_;
	last_ = object;
	if (ids_[object] != 0)
		return ids_[object];
	ids_[object] = counter_;
	isNew = true;
	return counter_;
}

int32_t Encoder::libraryId()
{
	++counter_;
	last_ = -1;
	return counter_;
}

int32_t Encoder::inlineId()
{
	return ++counter_;
}

// Writes the library's record on first use and does nothing after that. It emits a whole record,
// so it has to be called before the record that needs the library is begun. A negative index means
// no library and succeeds.
bool Encoder::ensureLibrary(int32_t library)
{
	if (library < 0)
		return true;
	if (static_cast<std::size_t>(library) >= graph_.libraries.size())
		return fail("a class names a library the graph does not have");
	if (libraryIds_[library] != 0)
		return true;
	int32_t id = libraryId();
	libraryIds_[library] = id;
	put8(static_cast<uint8_t>(RecordKind::BinaryLibrary));
	put32(id);
	putString(graph_.libraries[library]);
	return true;
}

bool Encoder::checkObject(const Value& v)
{
	if (v.kind == Value::Kind::Object && v.index() >= graph_.objects.size())
		return fail("a value refers to an object the graph does not have");
	return true;
}

// Writes one value that carries its own record, as opposed to the bare primitives of
// putPrimitive(). `depth` counts only values nested in place; queued objects start again at 0.
bool Encoder::writeSlot(const Value& v, std::size_t depth)
{
	switch (v.kind) {
	case Value::Kind::Null:
		put8(static_cast<uint8_t>(RecordKind::ObjectNull));
		return true;
	case Value::Kind::Primitive:
		if (!isValuePrimitive(static_cast<uint8_t>(v.primitive)))
			return fail("a boxed value has no primitive type");
		put8(static_cast<uint8_t>(RecordKind::MemberPrimitiveTyped));
		put8(static_cast<uint8_t>(v.primitive));
		return putPrimitive(v.primitive, v);
	case Value::Kind::Object:
		break;
	}
	if (!checkObject(v))
		return false;
	uint32_t index = v.index();
	const Object& o = graph_.objects[index];
	// Only classes are written in place; a string or array with the flag set takes the ordinary
	// path below.
	if (o.inlineValue && o.kind == ObjectKind::Class) {
		// A value written in place is a fresh copy each time: it gets a new
		// (negative) id and can never be referred to.
		if (depth >= limits_.maxDepth)
			return fail("values written in place are nested too deep (or hold themselves)");
		int32_t id = inlineId();
		return writeClass(index, -id, depth + 1);
	}
	bool isNew;
	int32_t id = lookUp(index, isNew);
	// A string's first appearance is its record, so it is never queued from here; later
	// appearances become references.
	if (isNew && o.kind == ObjectKind::String) {
		put8(static_cast<uint8_t>(RecordKind::BinaryObjectString));
		put32(id);
		putString(o.text);
		return true;
	}
	// The reference may precede the object's record. Queuing only on the first lookup gives one
	// record per object and lets cycles end.
	if (isNew)
		queue_.push_back(index);
	put8(static_cast<uint8_t>(RecordKind::MemberReference));
	put32(id);
	return true;
}

// Writes metadata, or a reference to earlier metadata, followed by the member values in declared
// order. `id` is negative for a value written in place.
bool Encoder::writeClass(uint32_t object, int32_t id, std::size_t depth)
{
	const Object& o = graph_.objects[object];
	if (o.type >= graph_.types.size())
		return fail("an object names a class the graph does not have");
	const ClassType& type = graph_.types[o.type];
	// The loops below index names, types and values by the same position, so the three counts must
	// agree before anything is written.
	if (o.values.size() != type.memberNames.size() || type.memberTypes.size() != type.memberNames.size())
		return fail("an object of " + type.name + " does not hold one value per member");

	std::string key;
	bool full = typeMetadata_[o.type] == kMetadataAlwaysFull;
	// Decided once per class. If class 3 has the same name and library as class 0, it adopts the
	// metadata id of class 0 when the two compare equal, and otherwise is marked to be written in
	// full each time.
	if (typeMetadata_[o.type] == kMetadataUnknown) {
		key = type.name;
		key += '\n';
		key += std::to_string(type.library);
		auto it = firstTypeByName_.find(key);
		if (it == firstTypeByName_.end())
			full = true;
		else if (graph_.types[it->second.type] == type)
			typeMetadata_[o.type] = it->second.metadataId;
		else
			typeMetadata_[o.type] = kMetadataAlwaysFull, full = true;
	}
	if (!full) {
		put8(static_cast<uint8_t>(RecordKind::ClassWithId));
		put32(id);
		put32(typeMetadata_[o.type]);
	} else {
		// All libraries come out before the class record starts, since their records cannot sit
		// inside it. For a root with id 1 and one new library, the library takes id 2.
		if (!ensureLibrary(type.library))
			return false;
		for (const MemberType& m : type.memberTypes)
			if (m.binary == BinaryType::Class && !ensureLibrary(m.library))
				return false;
		bool system = type.library < 0;
		put8(static_cast<uint8_t>(system ? RecordKind::SystemClassWithMembersAndTypes
		                                 : RecordKind::ClassWithMembersAndTypes));
		put32(id);
		putString(type.name);
		put32(static_cast<int32_t>(type.memberNames.size()));
		for (const std::string& name : type.memberNames)
			putString(name);
		// All the type bytes come first and then all the extra information, so the two loops
		// cannot be merged.
		for (const MemberType& m : type.memberTypes)
			put8(static_cast<uint8_t>(m.binary));
		for (const MemberType& m : type.memberTypes)
			putMemberType(m);
		if (!system)
			put32(libraryIds_[type.library]);
		// Registered before the members are written, so a value of the same class nested among
		// them can already refer to this record. A class marked always full keeps its mark.
		if (typeMetadata_[o.type] == kMetadataUnknown) {
			// The first of its name: later equal ones refer to this one.
			typeMetadata_[o.type] = id;
			firstTypeByName_.emplace(std::move(key), FirstType{o.type, id});
		}
	}
	const MemberPlan* plan = plans_.data() + planStart_[o.type];
	const Value* values = o.values.data();
	for (std::size_t i = 0, n = o.values.size(); i < n; ++i) {
		// A member declared primitive is written bare; any other goes through writeSlot() and gets
		// a record, even when it holds a boxed primitive.
		if (plan[i].binary == BinaryType::Primitive) {
			if (!putPrimitive(plan[i].primitive, values[i]))
				return fail("member " + type.memberNames[i] + " of " + type.name + ": " + error_.message);
		} else if (!writeSlot(values[i], depth)) {
			return false;
		}
	}
	return true;
}

// Writes the elements that need records. With `nullRuns`, neighbouring nulls are merged: 1 gives a
// plain null, 3 a run with a one-byte count, 300 a run with a four-byte count.
bool Encoder::writeElements(const Object& array, bool nullRuns)
{
	const std::vector<Value>& values = array.values;
	std::size_t i = 0;
	while (i < values.size()) {
		if (nullRuns && values[i].isNull()) {
			std::size_t run = 1;
			while (i + run < values.size() && values[i + run].isNull())
				++run;
			if (run == 1) {
				put8(static_cast<uint8_t>(RecordKind::ObjectNull));
			} else if (run <= 255) {
				put8(static_cast<uint8_t>(RecordKind::ObjectNullMultiple256));
				put8(static_cast<uint8_t>(run));
			} else {
				put8(static_cast<uint8_t>(RecordKind::ObjectNullMultiple));
				// The cast cannot overflow, because writeArray() has already limited the element
				// count to what an int32 holds.
				put32(static_cast<int32_t>(run));
			}
			i += run;
			continue;
		}
		if (!writeSlot(values[i], 0))
			return false;
		++i;
	}
	return true;
}

// Picks the most compact record that fits: one-dimensional primitive, object and string arrays
// have their own, and the rest use the general binary array with its shape and lengths.
bool Encoder::writeArray(uint32_t object, int32_t id)
{
	const Object& a = graph_.objects[object];
	uint64_t count = 1;
	for (int32_t length : a.lengths) {
		if (length < 0)
			return fail("an array has a negative length");
		count *= static_cast<uint64_t>(length);
		// Checking after each factor keeps the product within 64 bits, as both operands are then
		// below 2^31. Lengths 2 and 3 require 6 values; a zero length requires none.
		if (count > std::numeric_limits<int32_t>::max())
			return fail("an array is too large");
	}
	if (a.lengths.empty() || a.values.size() != count)
		return fail("an array does not hold one value per element");
	const MemberType& e = a.element;
	if (a.lengths.size() == 1 && e.binary == BinaryType::Primitive) {
		if (!isValuePrimitive(static_cast<uint8_t>(e.primitive)))
			return fail("a primitive array has no primitive element type");
		put8(static_cast<uint8_t>(RecordKind::ArraySinglePrimitive));
		put32(id);
		put32(a.lengths[0]);
		put8(static_cast<uint8_t>(e.primitive));
		if (e.primitive == PrimitiveType::Int32) {
			// The common case, without a check and a copy per element.
			uint8_t* p = room(4 * a.values.size());
			for (const Value& v : a.values) {
				if (v.kind != Value::Kind::Primitive || v.primitive != PrimitiveType::Int32)
					return fail("an element of an Int32 array holds something else");
				uint32_t bits = static_cast<uint32_t>(v.bits);
				std::memcpy(p, &bits, 4);
				p += 4;
			}
			return true;
		}
		for (const Value& v : a.values)
			if (!putPrimitive(e.primitive, v))
				return false;
		return true;
	}
	if (a.lengths.size() == 1 && (e.binary == BinaryType::Object || e.binary == BinaryType::String)) {
		put8(static_cast<uint8_t>(e.binary == BinaryType::Object ? RecordKind::ArraySingleObject
		                                                         : RecordKind::ArraySingleString));
		put32(id);
		put32(a.lengths[0]);
		return writeElements(a, true);
	}
	// Has to precede the array record, whose element type refers to the library by id.
	if (e.binary == BinaryType::Class && !ensureLibrary(e.library))
		return false;
	BinaryArrayType shape = a.lengths.size() > 1 ? BinaryArrayType::Rectangular
	                        : e.isArray()        ? BinaryArrayType::Jagged
	                                             : BinaryArrayType::Single;
	put8(static_cast<uint8_t>(RecordKind::BinaryArray));
	put32(id);
	put8(static_cast<uint8_t>(shape));
	put32(static_cast<int32_t>(a.lengths.size()));
	for (int32_t length : a.lengths)
		put32(length);
	put8(static_cast<uint8_t>(e.binary));
	putMemberType(e);
	if (e.binary == BinaryType::Primitive) {
		for (const Value& v : a.values)
			if (!putPrimitive(e.primitive, v))
				return false;
		return true;
	}
	// Only the single shape merges nulls; jagged and rectangular arrays write one null record per
	// empty element.
	return writeElements(a, shape == BinaryArrayType::Single);
}

bool Encoder::writeTopLevel(uint32_t object)
{
	const Object& o = graph_.objects[object];
	// Already assigned, since an object is looked up before it is queued.
	int32_t id = ids_[object];
	switch (o.kind) {
	// Reached only when the root itself is a string.
	case ObjectKind::String:
		put8(static_cast<uint8_t>(RecordKind::BinaryObjectString));
		put32(id);
		putString(o.text);
		return true;
	case ObjectKind::Class:
		return writeClass(object, id, 0);
	case ObjectKind::Array:
		return writeArray(object, id);
	}
	return fail("an object of unknown kind");
}

bool Encoder::run()
{
	if (graph_.root >= graph_.objects.size())
		return fail("the graph has no root object");
	// The header must name the root by an ordinary id, which a value written in place does not
	// get.
	if (graph_.objects[graph_.root].inlineValue && graph_.objects[graph_.root].kind == ObjectKind::Class)
		return fail("the root object is a value written in place");
	ids_.assign(graph_.objects.size(), 0);
	libraryIds_.assign(graph_.libraries.size(), 0);
	typeMetadata_.assign(graph_.types.size(), kMetadataUnknown);
	planStart_.reserve(graph_.types.size());
	for (const ClassType& t : graph_.types) {
		planStart_.push_back(static_cast<uint32_t>(plans_.size()));
		for (const MemberType& m : t.memberTypes) {
			// Checked for all classes up front, so putMemberType() can index the library table for
			// any class member.
			if (m.binary == BinaryType::Class &&
			    (m.library < 0 || static_cast<std::size_t>(m.library) >= graph_.libraries.size()))
				return fail("member type " + m.className + " names a library the graph does not have");
			plans_.push_back({m.binary, m.primitive});
		}
	}
	// A first guess at the size; room() extends it when needed, and the surplus is cut off at the
	// end.
	out_.resize(graph_.objects.size() * 32 + 256);

	bool isNew;
	// The first lookup, so the root gets id 1. It is queued by hand below, and a later reference
	// back to it finds the id and does not queue it again.
	int32_t rootId = lookUp(graph_.root, isNew);
	put8(static_cast<uint8_t>(RecordKind::Header));
	put32(rootId);
	put32(-1);
	put32(1);
	put32(0);
	queue_.push_back(graph_.root);
	// Goes by index because writing an object can append to the queue, which would invalidate
	// iterators.
	for (std::size_t head = 0; head < queue_.size(); ++head)
		if (!writeTopLevel(queue_[head]))
			return false;
	put8(static_cast<uint8_t>(RecordKind::MessageEnd));
	out_.resize(at_);
	return true;
}

} // namespace

// The encoder writes straight into `result.bytes`, so each failure path clears them and partial
// output is not returned. Exceptions thrown while encoding are turned into errors with offset 0.
WriteResult Writer::write(const Graph& graph, const Limits& limits)
{
	WriteResult result;
	try {
		Encoder encoder(graph, limits, result.bytes);
		if (!encoder.run()) {
			result.error = std::move(encoder.error());
			result.bytes.clear();
		}
	} catch (const std::bad_alloc&) {
		result.bytes.clear();
		result.error = Error{0, "out of memory while encoding"};
	} catch (...) {
		result.bytes.clear();
		result.error = Error{0, "unexpected failure while encoding"};
	}
	return result;
}

} // namespace nrbf
