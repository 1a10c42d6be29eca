/*
 * Decodes a byte span into a graph, one record at a time and without recursion. After the header,
 * `run` loops: while a frame is on the stack, `readSlot` fills the next slot of the object on top,
 * and otherwise the next record is read as a top-level one. Class records and arrays of
 * non-primitive elements push a frame for the contents that follow them. References are only noted
 * on the way and are filled in by `resolve` once the end record is reached. A failed step stores
 * the error and returns false up through its callers, and `Reader::read` then drops the partial
 * graph.
 */
#include "nrbf/Reader.h"

#include "nrbf/IdMap.h"
#include "nrbf/RecordKind.h"
#include "nrbf/utf8.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace nrbf {

namespace {

// An object whose member or element records are still to come. Objects
// written in place nest inside their holder; the reader keeps its own stack
// of these instead of recursing, so nesting depth costs no machine stack.
struct Frame {
	// An index rather than a pointer, because `graph_.objects` can reallocate while the frame
	// waits on the stack.
	uint32_t object;
	// The slot to fill next; the object is complete when this reaches `end`.
	uint32_t next;
	uint32_t end;
	bool isClass;
};

// A reference may name an object that comes later in the stream, so its slot is noted here and
// filled by `resolve`. The offset is that of the reference record, for an error found long after
// it was read.
struct PendingReference {
	uint32_t object;
	uint32_t slot;
	int32_t id;
	std::size_t offset;
};

// Good for one `run`. It keeps the byte pointer and references to the limits and the graph, so the
// caller must keep those alive until decoding ends.
class Decoder {
public:
	Decoder(std::span<const uint8_t> bytes, const Limits& limits, Graph& graph)
		: data_(bytes.data()), size_(bytes.size()), limits_(limits), graph_(graph)
	{
	}

	bool run();
	Error& error() { return error_; }

private:
	bool fail(std::size_t offset, std::string message);
	bool need(std::size_t count);
	std::size_t remaining() const { return size_ - pos_; }

	bool readByte(uint8_t& out);
	bool readInt32(int32_t& out);
	bool readString(std::string& out);
	bool readPrimitive(PrimitiveType type, Value& out);
	bool readPrimitiveCode(uint8_t& out);

	bool readHeader();
	bool readLibrary();
	bool readClass(uint8_t kind, bool inlineValue, uint32_t& index);
	bool readMemberTypes(ClassType& type);
	bool readAdditionalInfo(MemberType& member);
	bool readStringObject(uint32_t& index);
	bool readArray(uint8_t kind, uint32_t& index);
	bool readPrimitiveElements(Object& array, PrimitiveType type, std::size_t count);
	bool newObject(int32_t id, ObjectKind kind, bool inlineValue, uint32_t& index);
	bool reserveSlots(std::size_t count);
	bool pushFrame(uint32_t object, bool isClass);
	bool readSlot(Frame& frame);
	bool resolve();

	const uint8_t* data_;
	std::size_t size_;
	// Moves only past bytes already checked to be there, so it never exceeds `size_` and
	// `remaining()` cannot wrap.
	std::size_t pos_ = 0;
	const Limits& limits_;
	Graph& graph_;
	Error error_;

	IdMap ids_;
	// Kept apart from `ids_`, so a library and an object may carry the same number. No dense range
	// is set, so these ids go to the hash table.
	IdMap libraries_;
	std::vector<Frame> stack_;
	std::vector<PendingReference> references_;
	// Running totals over the whole stream. Neither passes its limit, which keeps the subtractions
	// `limit - total` in the checks from wrapping.
	std::size_t slots_ = 0;
	std::size_t metadataMembers_ = 0;
	int32_t rootId_ = 0;
};

bool Decoder::fail(std::size_t offset, std::string message)
{
	error_.offset = offset;
	error_.message = std::move(message);
	return false;
}

bool Decoder::need(std::size_t count)
{
	if (remaining() < count)
		return fail(pos_, "the file ends in the middle of a record");
	return true;
}

bool Decoder::readByte(uint8_t& out)
{
	if (!need(1))
		return false;
	out = data_[pos_++];
	return true;
}

// The copy works at any alignment but keeps the host's byte order, so this relies on a
// little-endian host to match the format.
bool Decoder::readInt32(int32_t& out)
{
	if (!need(4))
		return false;
	uint32_t v;
	std::memcpy(&v, data_ + pos_, 4);
	out = static_cast<int32_t>(v);
	pos_ += 4;
	return true;
}

bool Decoder::readString(std::string& out)
{
	// The length is a 7-bit varint of at most five bytes whose value fits
	// in 31 bits.
	std::size_t start = pos_;
	uint32_t length = 0;
	for (int i = 0;; ++i) {
		uint8_t b;
		if (!readByte(b))
			return false;
		// Four bytes give 28 bits, so the fifth may add three at most. The test also refuses a
		// continuation bit there, which ends the loop before a shift could reach 35. A normal
		// prefix of AC 02 gives 0x2C + (2 << 7) = 300.
		if (i == 4 && b > 0x07)
			return fail(start, "a string length prefix is longer than five bytes or too large");
		length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
		if (!(b & 0x80))
			break;
	}
	// Checked before the copy, so a false length cannot cause a large allocation.
	if (length > remaining())
		return fail(start, "a string is " + std::to_string(length) + " bytes long but only " +
		                       std::to_string(remaining()) + " bytes remain");
	if (!isValidUtf8(data_ + pos_, length))
		return fail(pos_, "a string is not valid UTF-8");
	out.assign(reinterpret_cast<const char*>(data_ + pos_), length);
	pos_ += length;
	return true;
}

bool Decoder::readPrimitiveCode(uint8_t& out)
{
	std::size_t at = pos_;
	if (!readByte(out))
		return false;
	if (!isValuePrimitive(out))
		return fail(at, "primitive type code " + std::to_string(out) + " is not a value type");
	return true;
}

// Leaves each value in the 64-bit `bits`: signed integers sign-extended, unsigned ones
// zero-extended, a Single as its raw bit pattern, a Char as its code point and a Decimal as an
// index into `graph_.decimals`. The byte FF thus becomes 255 as a Byte but 64 one bits as an
// SByte.
bool Decoder::readPrimitive(PrimitiveType type, Value& out)
{
	out.kind = Value::Kind::Primitive;
	out.primitive = type;
	if (type == PrimitiveType::Char) {
		uint32_t cp;
		std::size_t n = decodeUtf8(data_ + pos_, remaining(), cp);
		// A zero covers both bad bytes and no bytes. In the second case `need(1)` is sure to fail
		// and supplies the message about the file's end.
		if (n == 0)
			return remaining() == 0 ? need(1) : fail(pos_, "a character is not valid UTF-8");
		pos_ += n;
		out.bits = cp;
		return true;
	}
	if (type == PrimitiveType::Decimal) {
		std::size_t at = pos_;
		std::string text;
		if (!readString(text))
			return false;
		// A decimal is written as its invariant text; anything else in that
		// place would only surprise whoever parses it later.
		if (text.empty() || text.size() > 64 ||
		    text.find_first_not_of("0123456789.-+Ee") != std::string::npos)
			return fail(at, "a decimal value is not a number");
		// Taken before the push, so the size is the index the text is about to get.
		out.bits = graph_.decimals.size();
		graph_.decimals.push_back(std::move(text));
		return true;
	}
	std::size_t width = primitiveWidth(type);
	if (!need(width))
		return false;
	const uint8_t* p = data_ + pos_;
	pos_ += width;
	switch (type) {
	case PrimitiveType::Boolean:
	case PrimitiveType::Byte:
		out.bits = p[0];
		break;
	case PrimitiveType::SByte:
		out.bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(p[0])));
		break;
	case PrimitiveType::Int16: {
		int16_t v;
		std::memcpy(&v, p, 2);
		out.bits = static_cast<uint64_t>(static_cast<int64_t>(v));
		break;
	}
	case PrimitiveType::UInt16: {
		uint16_t v;
		std::memcpy(&v, p, 2);
		out.bits = v;
		break;
	}
	case PrimitiveType::Int32: {
		int32_t v;
		std::memcpy(&v, p, 4);
		out.bits = static_cast<uint64_t>(static_cast<int64_t>(v));
		break;
	}
	case PrimitiveType::UInt32:
	case PrimitiveType::Single: {
		uint32_t v;
		std::memcpy(&v, p, 4);
		out.bits = v;
		break;
	}
	// The other value types are kept as eight raw bytes.
	default: {
		uint64_t v;
		std::memcpy(&v, p, 8);
		out.bits = v;
		break;
	}
	}
	return true;
}

// The record is 17 bytes: the kind at 0, the root id at 1, the header id at 5, and the version's
// two halves at 9 and 13. The error offsets below, and those for the root in `resolve`, come from
// this layout.
bool Decoder::readHeader()
{
	std::size_t at = pos_;
	uint8_t kind;
	if (!readByte(kind))
		return false;
	if (kind != 0)
		return fail(at, "the file does not start with a header record");
	int32_t headerId, major, minor;
	if (!readInt32(rootId_) || !readInt32(headerId) || !readInt32(major) || !readInt32(minor))
		return false;
	if (major != 1 || minor != 0)
		return fail(at + 9, "format version " + std::to_string(major) + "." + std::to_string(minor) +
		                        " is not 1.0");
	if (rootId_ == 0)
		return fail(at + 1, "the root object id is 0");
	return true;
}

bool Decoder::readLibrary()
{
	std::size_t at = pos_;
	int32_t id;
	std::string name;
	if (!readInt32(id) || !readString(name))
		return false;
	if (id == 0)
		return fail(at, "a library has id 0");
	if (name.empty())
		return fail(at, "a library has no name");
	if (graph_.libraries.size() >= limits_.maxObjects)
		return fail(at, "the file defines too many libraries");
	// The id is entered before the name is stored, while the current size is still the index the
	// name will get.
	if (!libraries_.insert(id, static_cast<uint32_t>(graph_.libraries.size())))
		return fail(at, "library id " + std::to_string(id) + " is defined twice");
	graph_.libraries.push_back(std::move(name));
	return true;
}

// Callers set `pos_` back to the id's own offset first, since errors here are reported at `pos_`,
// and restore it afterwards. The new entry may reallocate `graph_.objects`, so a pointer or
// reference to an object taken before this call must not be used after it.
bool Decoder::newObject(int32_t id, ObjectKind kind, bool inlineValue, uint32_t& index)
{
	if (id == 0)
		return fail(pos_, "an object has id 0");
	if (graph_.objects.size() >= limits_.maxObjects)
		return fail(pos_, "the file holds more than " + std::to_string(limits_.maxObjects) + " objects");
	index = static_cast<uint32_t>(graph_.objects.size());
	if (!ids_.insert(id, index))
		return fail(pos_, "object id " + std::to_string(id) + " is used twice");
	Object& o = graph_.objects.emplace_back();
	o.kind = kind;
	o.id = id;
	o.inlineValue = inlineValue;
	return true;
}

bool Decoder::reserveSlots(std::size_t count)
{
	// Compared by subtraction, so a huge count cannot wrap a sum. With a limit of 4194304 and
	// 4194300 slots used, a count of 4 passes and 5 is refused. Callers do this before sizing the
	// object's values.
	if (count > limits_.maxSlots - slots_)
		return fail(pos_, "the file holds more than " + std::to_string(limits_.maxSlots) +
		                      " members and elements in all");
	slots_ += count;
	return true;
}

bool Decoder::readAdditionalInfo(MemberType& m)
{
	switch (m.binary) {
	case BinaryType::Primitive:
	case BinaryType::PrimitiveArray: {
		uint8_t code;
		if (!readPrimitiveCode(code))
			return false;
		m.primitive = static_cast<PrimitiveType>(code);
		return true;
	}
	case BinaryType::SystemClass:
		if (!readString(m.className))
			return false;
		if (m.className.empty())
			return fail(pos_, "a member's class has no name");
		return true;
	case BinaryType::Class: {
		if (!readString(m.className))
			return false;
		if (m.className.empty())
			return fail(pos_, "a member's class has no name");
		std::size_t at = pos_;
		int32_t library;
		if (!readInt32(library))
			return false;
		// The member keeps the index into `graph_.libraries`, not the file's id, so the library
		// record has to come first.
		const uint32_t* found = libraries_.find(library);
		if (!found)
			return fail(at, "library id " + std::to_string(library) + " is used before it is defined");
		m.library = static_cast<int32_t>(*found);
		return true;
	}
	default:
		return true;
	}
}

// The stream holds the code bytes of all members first and then the extra information of those
// that have some, hence two passes. For a primitive, a string and a named class that is three
// codes, then a primitive code, then a class name with its library id; the string adds nothing.
bool Decoder::readMemberTypes(ClassType& type)
{
	std::size_t count = type.memberNames.size();
	// Covers the whole first loop, which reads `data_` directly.
	if (!need(count))
		return false;
	type.memberTypes.resize(count);
	for (std::size_t i = 0; i < count; ++i) {
		uint8_t code = data_[pos_];
		if (code > 7)
			return fail(pos_, "member type code " + std::to_string(code) + " is unknown");
		type.memberTypes[i].binary = static_cast<BinaryType>(code);
		++pos_;
	}
	for (std::size_t i = 0; i < count; ++i)
		if (!readAdditionalInfo(type.memberTypes[i]))
			return false;
	return true;
}

// Reads a class record up to its member values and creates the object with no values yet. The
// caller must follow with `pushFrame`, which sizes the values and has the members read.
bool Decoder::readClass(uint8_t kind, bool inlineValue, uint32_t& index)
{
	// The caller has already taken the kind byte, so this is the start of the record and the id
	// lies one byte on.
	std::size_t at = pos_ - 1;
	int32_t id;
	if (!readInt32(id))
		return false;
	uint32_t typeIndex;
	if (kind == static_cast<uint8_t>(RecordKind::ClassWithId)) {
		int32_t metadataId;
		std::size_t metaAt = pos_;
		if (!readInt32(metadataId))
			return false;
		// The id names an earlier object of the same class, whose type index is shared, so no
		// second `ClassType` is made.
		const uint32_t* found = ids_.find(metadataId);
		if (!found || graph_.objects[*found].kind != ObjectKind::Class)
			return fail(metaAt, "object id " + std::to_string(metadataId) +
			                        " named for its class metadata is not an earlier class record");
		typeIndex = graph_.objects[*found].type;
	} else {
		ClassType type;
		int32_t memberCount;
		if (!readString(type.name))
			return false;
		if (type.name.empty())
			return fail(at, "a class has no name");
		std::size_t countAt = pos_;
		if (!readInt32(memberCount))
			return false;
		// A member takes at least two bytes, one for the length prefix of its name and one for its
		// type code. With 10 bytes left a claim of 5 members can pass and 6 cannot, which bounds
		// the resize below by the input.
		if (memberCount < 0 || static_cast<std::size_t>(memberCount) > limits_.maxMembers ||
		    static_cast<std::size_t>(memberCount) * 2 > remaining())
			return fail(countAt, "a class claims " + std::to_string(memberCount) + " members");
		if (static_cast<std::size_t>(memberCount) > limits_.maxMetadataMembers - metadataMembers_)
			return fail(countAt, "the file's class metadata lists more than " +
			                         std::to_string(limits_.maxMetadataMembers) + " members in all");
		metadataMembers_ += static_cast<std::size_t>(memberCount);
		type.memberNames.resize(static_cast<std::size_t>(memberCount));
		for (std::string& name : type.memberNames)
			if (!readString(name))
				return false;
		if (!readMemberTypes(type))
			return false;
		if (kind == static_cast<uint8_t>(RecordKind::ClassWithMembersAndTypes)) {
			std::size_t libAt = pos_;
			int32_t library;
			if (!readInt32(library))
				return false;
			const uint32_t* found = libraries_.find(library);
			if (!found)
				return fail(libAt, "library id " + std::to_string(library) + " is used before it is defined");
			type.library = static_cast<int32_t>(*found);
		}
		if (graph_.types.size() >= limits_.maxObjects)
			return fail(at, "the file defines too many classes");
		typeIndex = static_cast<uint32_t>(graph_.types.size());
		graph_.types.push_back(std::move(type));
	}
	std::size_t members = graph_.types[typeIndex].memberNames.size();
	// Counted for each object, not each type: a nine-byte `ClassWithId` record can call for as
	// many values as the largest class in the file.
	if (!reserveSlots(members))
		return false;
	// Point errors about the id at the id.
	std::size_t after = pos_;
	pos_ = at + 1;
	if (!newObject(id, ObjectKind::Class, inlineValue, index))
		return false;
	pos_ = after;
	graph_.objects[index].type = typeIndex;
	return true;
}

// A string gets an identity even when it stands inside a holder, so later references to it are
// accepted.
bool Decoder::readStringObject(uint32_t& index)
{
	std::size_t at = pos_;
	int32_t id;
	if (!readInt32(id))
		return false;
	std::size_t after = pos_;
	pos_ = at;
	if (!newObject(id, ObjectKind::String, false, index))
		return false;
	// Back past the id, to where the text starts.
	pos_ = after;
	return readString(graph_.objects[index].text);
}

// Reads elements that follow one another as bare values with no records between them, so no frame
// is needed and the array is complete on return.
bool Decoder::readPrimitiveElements(Object& array, PrimitiveType type, std::size_t count)
{
	std::size_t width = primitiveWidth(type);
	// Char and Decimal take at least one byte each.
	if (count > remaining() / (width ? width : 1))
		return fail(pos_, "an array of " + std::to_string(count) + " elements does not fit in the " +
		                      std::to_string(remaining()) + " bytes left");
	array.values.resize(count);
	if (type == PrimitiveType::Int32) {
		// The common case in a save, decoded without the per-value switch.
		const uint8_t* p = data_ + pos_;
		for (std::size_t i = 0; i < count; ++i) {
			int32_t v;
			std::memcpy(&v, p + 4 * i, 4);
			array.values[i] = Value::int32(v);
		}
		pos_ += 4 * count;
		return true;
	}
	for (std::size_t i = 0; i < count; ++i)
		if (!readPrimitive(type, array.values[i]))
			return false;
	return true;
}

// Reads an array record of any kind. Primitive elements are decoded here; for other types a frame
// is pushed and `run` has the elements read afterwards. Since that push can move the stack, a
// caller must not use a reference into `stack_` after this returns.
bool Decoder::readArray(uint8_t kind, uint32_t& index)
{
	std::size_t at = pos_;
	int32_t id;
	if (!readInt32(id))
		return false;
	MemberType element;
	std::vector<int32_t> lengths;
	uint8_t arrayType = 0;
	// Right for the three single-dimension kinds, where the length follows the four-byte id; a
	// `BinaryArray` sets its own.
	std::size_t lengthsAt = at + 4;
	if (kind == static_cast<uint8_t>(RecordKind::BinaryArray)) {
		std::size_t typeAt = pos_;
		if (!readByte(arrayType))
			return false;
		if (arrayType > 5)
			return fail(typeAt, "array shape " + std::to_string(arrayType) + " is unknown");
		if (arrayType >= 3)
			return fail(typeAt, "arrays with lower bounds are not supported");
		int32_t rank;
		std::size_t rankAt = pos_;
		if (!readInt32(rank))
			return false;
		// Shape 2 is the only one accepted here with more than one dimension.
		if (rank < 1 || static_cast<std::size_t>(rank) > limits_.maxRank ||
		    (arrayType != 2 && rank != 1))
			return fail(rankAt, "an array has rank " + std::to_string(rank));
		// One check for all the lengths, so the loop below can ignore what `readInt32` returns.
		if (!need(4 * static_cast<std::size_t>(rank)))
			return false;
		lengthsAt = pos_;
		lengths.resize(static_cast<std::size_t>(rank));
		for (int32_t& length : lengths)
			readInt32(length);
		uint8_t code;
		std::size_t elemAt = pos_;
		if (!readByte(code))
			return false;
		if (code > 7)
			return fail(elemAt, "element type code " + std::to_string(code) + " is unknown");
		element.binary = static_cast<BinaryType>(code);
		if (!readAdditionalInfo(element))
			return false;
	} else {
		int32_t length;
		if (!readInt32(length))
			return false;
		lengths.push_back(length);
		if (kind == static_cast<uint8_t>(RecordKind::ArraySinglePrimitive)) {
			uint8_t code;
			if (!readPrimitiveCode(code))
				return false;
			element = MemberType::of(static_cast<PrimitiveType>(code));
		} else if (kind == static_cast<uint8_t>(RecordKind::ArraySingleObject)) {
			element = MemberType::object();
		} else {
			element = MemberType::string();
		}
	}
	// The total is checked after each factor, so with the default limit the next product is below
	// 2^22 * 2^31 and fits in 64 bits. Lengths {2, 3, 4} go through 2 and 6 to 24. A zero makes
	// the total 0, but the lengths after it are still checked for a negative.
	uint64_t count = 1;
	for (int32_t length : lengths) {
		if (length < 0)
			return fail(lengthsAt, "an array has a negative length");
		count *= static_cast<uint64_t>(length);
		if (count > limits_.maxArrayLength)
			return fail(lengthsAt, "an array has more than " + std::to_string(limits_.maxArrayLength) + " elements");
	}
	if (!reserveSlots(count))
		return false;
	std::size_t after = pos_;
	pos_ = at;
	if (!newObject(id, ObjectKind::Array, false, index))
		return false;
	pos_ = after;
	// Taken after `newObject`, and no object is added before this function returns, so the
	// reference stays good.
	Object& array = graph_.objects[index];
	array.element = std::move(element);
	array.lengths = std::move(lengths);
	if (array.element.binary == BinaryType::Primitive)
		return readPrimitiveElements(array, array.element.primitive, count);
	array.values.resize(count);
	// Only single-dimension arrays of objects, strings and classes compress
	// runs of nulls; the others write every null on its own, but reading a
	// run there is harmless, so accept it everywhere.
	return pushFrame(index, false);
}

// Queues an object's slots for reading. An array arrives with its values already sized, whereas a
// class gets one value for each member name of its type here.
bool Decoder::pushFrame(uint32_t object, bool isClass)
{
	uint32_t end = static_cast<uint32_t>(graph_.objects[object].values.size());
	if (isClass) {
		graph_.objects[object].values.resize(graph_.types[graph_.objects[object].type].memberNames.size());
		end = static_cast<uint32_t>(graph_.objects[object].values.size());
	}
	// An object without slots is already complete, so it takes no frame and does not count towards
	// the depth.
	if (end == 0)
		return true;
	if (stack_.size() >= limits_.maxDepth)
		return fail(pos_, "objects are nested more than " + std::to_string(limits_.maxDepth) + " deep");
	stack_.push_back({object, 0, end, isClass});
	return true;
}

// Makes one step on the top frame: a run of primitive members or a single record. Each case that
// settles a slot must advance `frameRef.next`, or the following record would land in the same
// slot.
bool Decoder::readSlot(Frame& frameRef)
{
	// `frameRef` may move when a frame is pushed; keep what is needed.
	Frame frame = frameRef;
	// Good only until an object is added. The cases below that create one look the holder up again
	// by index.
	Object* holder = &graph_.objects[frame.object];
	if (frame.isClass) {
		// Primitive members carry no record of their own; a class's run of
		// them is read in one go.
		const std::vector<MemberType>& types = graph_.types[holder->type].memberTypes;
		uint32_t next = frame.next;
		while (next < frame.end && types[next].binary == BinaryType::Primitive) {
			if (!readPrimitive(types[next].primitive, holder->values[next]))
				return false;
			++next;
		}
		// Returns to `run` after a run of primitives, so that a finished frame is popped before
		// another record is read. For members int, int, string the first call moves `next` from 0
		// to 2 and the second reads the string's record.
		if (next != frame.next) {
			frameRef.next = next;
			return true;
		}
	}
	std::size_t at = pos_;
	uint8_t kind;
	if (!readByte(kind))
		return false;
	switch (static_cast<RecordKind>(kind)) {
	case RecordKind::BinaryLibrary:
		// A library record comes just before the first record that needs it,
		// even in the middle of an object.
		return readLibrary();
	case RecordKind::ObjectNull:
		holder->values[frame.next] = Value::null();
		++frameRef.next;
		return true;
	case RecordKind::ObjectNullMultiple256:
	case RecordKind::ObjectNullMultiple: {
		if (frame.isClass)
			return fail(at, "a null run stands among a class's members");
		uint32_t count;
		if (kind == static_cast<uint8_t>(RecordKind::ObjectNullMultiple256)) {
			uint8_t b;
			if (!readByte(b))
				return false;
			count = b;
		} else {
			int32_t c;
			if (!readInt32(c))
				return false;
			if (c < 0)
				return fail(at, "a null run has a negative length");
			count = static_cast<uint32_t>(c);
		}
		if (count == 0)
			return fail(at, "a null run is empty");
		// Keeps `next` from passing `end`. With 10 elements and `next` at 7, a run of 3 ends the
		// array and one of 4 is refused.
		if (count > frame.end - frame.next)
			return fail(at, "a null run of " + std::to_string(count) + " is longer than the " +
			                    std::to_string(frame.end - frame.next) + " elements left in its array");
		// The skipped slots keep the default value they got when the array was sized.
		frameRef.next += count;
		return true;
	}
	case RecordKind::MemberReference: {
		int32_t id;
		if (!readInt32(id))
			return false;
		if (id == 0)
			return fail(at, "a reference to object id 0");
		// The object 0 stored next is a placeholder that `resolve` overwrites, so the slot means
		// nothing until then.
		references_.push_back({frame.object, frame.next, id, at});
		holder->values[frame.next] = Value::object(0);
		++frameRef.next;
		return true;
	}
	// A primitive in a slot not declared as one brings its own type code.
	case RecordKind::MemberPrimitiveTyped: {
		uint8_t code;
		if (!readPrimitiveCode(code))
			return false;
		Value v;
		if (!readPrimitive(static_cast<PrimitiveType>(code), v))
			return false;
		holder->values[frame.next] = v;
		++frameRef.next;
		return true;
	}
	case RecordKind::BinaryObjectString: {
		uint32_t index;
		if (!readStringObject(index))
			return false;
		// Reading the string added an object, so `holder` may be stale by now.
		graph_.objects[frame.object].values[frame.next] = Value::object(index);
		++frameRef.next;
		return true;
	}
	case RecordKind::ClassWithId:
	case RecordKind::SystemClassWithMembersAndTypes:
	case RecordKind::ClassWithMembersAndTypes: {
		uint32_t index;
		// A class record met inside a holder is an inline value, which `resolve` will not let a
		// reference name.
		if (!readClass(kind, true, index))
			return false;
		graph_.objects[frame.object].values[frame.next] = Value::object(index);
		// Must come before `pushFrame`, which can reallocate the stack and leave `frameRef`
		// dangling. The new frame is then read to its end before the holder's next slot.
		++frameRef.next;
		return pushFrame(index, true);
	}
	case RecordKind::BinaryArray:
	case RecordKind::ArraySinglePrimitive:
	case RecordKind::ArraySingleObject:
	case RecordKind::ArraySingleString: {
		uint32_t index;
		// Advanced ahead of `readArray` because that may push a frame and invalidate `frameRef`.
		// The slot to fill is still known from the copy in `frame`.
		++frameRef.next;
		if (!readArray(kind, index))
			return false;
		graph_.objects[frame.object].values[frame.next] = Value::object(index);
		return true;
	}
	default:
		return fail(at, std::string("record kind ") + recordKindName(kind) + " is not accepted inside an object");
	}
}

// Runs once the whole stream is read, so a reference to a later object resolves like one to an
// earlier object. If id 7 was the third object created, a slot waiting for it gets index 2.
bool Decoder::resolve()
{
	for (const PendingReference& r : references_) {
		const uint32_t* found = ids_.find(r.id);
		if (!found)
			return fail(r.offset, "a reference to object id " + std::to_string(r.id) +
			                          ", which the file never defines");
		// An inline value belongs to one holder, so a second way to reach it is refused.
		if (graph_.objects[*found].inlineValue)
			return fail(r.offset, "a reference to object id " + std::to_string(r.id) +
			                          ", which is written in place and cannot be shared");
		graph_.objects[r.object].values[r.slot] = Value::object(*found);
	}
	const uint32_t* root = ids_.find(rootId_);
	if (!root)
		return fail(1, "the root object id " + std::to_string(rootId_) + " is never defined");
	if (graph_.objects[*root].inlineValue)
		return fail(1, "the root object is written in place");
	graph_.root = *root;
	return true;
}

bool Decoder::run()
{
	if (size_ > limits_.maxFileBytes)
		return fail(0, "the file is " + std::to_string(size_) + " bytes; the limit is " +
		                   std::to_string(limits_.maxFileBytes));
	// An object record takes at least five bytes, and the serializer's ids
	// stay below its record count (a few more for repeated references).
	ids_.setDenseRange(size_ / 4 + 64);
	// Room for one object per 16 bytes as a first guess: a file of 1600 bytes reserves 116. More
	// objects just make the vector grow.
	graph_.objects.reserve(std::min(size_ / 16 + 16, limits_.maxObjects));
	if (!readHeader())
		return false;
	for (;;) {
		if (!stack_.empty()) {
			Frame& top = stack_.back();
			// Popping here, then looping, also finishes holders whose last slot was the object
			// just completed.
			if (top.next >= top.end) {
				stack_.pop_back();
				continue;
			}
			if (!readSlot(top))
				return false;
			continue;
		}
		std::size_t at = pos_;
		// Reached only with an empty stack; a file that ends inside an object is caught when
		// `readSlot` reads its next byte.
		if (remaining() == 0)
			return fail(at, "the file ends before its end-of-message record");
		uint8_t kind = data_[pos_++];
		uint32_t index;
		switch (static_cast<RecordKind>(kind)) {
		// Accepted only between top-level objects, so no object is half read when `resolve` runs.
		case RecordKind::MessageEnd:
			if (remaining() != 0)
				return fail(pos_, std::to_string(remaining()) + " bytes follow the end-of-message record");
			return resolve();
		case RecordKind::BinaryLibrary:
			if (!readLibrary())
				return false;
			break;
		case RecordKind::ClassWithId:
		case RecordKind::SystemClassWithMembersAndTypes:
		case RecordKind::ClassWithMembersAndTypes:
			// A top-level class is not inline, so references may name it and it may be the root.
			if (!readClass(kind, false, index) || !pushFrame(index, true))
				return false;
			break;
		case RecordKind::BinaryObjectString:
			if (!readStringObject(index))
				return false;
			break;
		case RecordKind::BinaryArray:
		case RecordKind::ArraySinglePrimitive:
		case RecordKind::ArraySingleObject:
		case RecordKind::ArraySingleString:
			// Pushes its own frame where one is needed, unlike `readClass`.
			if (!readArray(kind, index))
				return false;
			break;
		default:
			return fail(at, std::string("record kind ") + recordKindName(kind) + " is refused");
		}
	}
}

} // namespace

// The boundary that turns a failure into an error value: on a refusal or an exception the graph is
// replaced by an empty one, so a caller never sees half-decoded objects.
ReadResult Reader::read(std::span<const uint8_t> bytes, const Limits& limits)
{
	ReadResult result;
	try {
		Decoder decoder(bytes, limits, result.graph);
		if (!decoder.run()) {
			// Moved out while the decoder is still alive, as the error is its own member.
			result.error = std::move(decoder.error());
			result.graph = Graph{};
		}
	} catch (const std::bad_alloc&) {
		result.graph = Graph{};
		result.error = Error{0, "out of memory while decoding"};
	} catch (...) {
		// Catches what is not a `bad_alloc`, such as a `std::length_error` from a container, so
		// that nothing is thrown to the caller.
		result.graph = Graph{};
		result.error = Error{0, "unexpected failure while decoding"};
	}
	return result;
}

} // namespace nrbf
