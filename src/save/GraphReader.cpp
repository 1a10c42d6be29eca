/*
 * Reads typed values out of a graph and checks them against the NetType the caller expects.
 * Objects are passed as indices: object turns a Value into an index once its kind and type name
 * fit, member fetches a named value, and the typed readers build on these two. fail keeps the
 * first error, after which results are not to be relied on, so callers ask ok() after reading. A
 * null reference comes back as nullopt without an error where null is allowed, so nullopt alone
 * does not tell null from failure. Parsed names and successful matches are cached across calls.
 */
#include "save/GraphReader.h"

#include <functional>

namespace {

// More distinct array types than a save has are not remembered: a crafted
// file must not make the look-up slow.
constexpr std::size_t kArrayFits = 64;

// Serves error messages only. The library is cut from the type name to keep the message short, and
// a name that does not parse becomes "an object".
std::string describe(const nrbf::Graph& graph, const nrbf::Value& v)
{
	switch (v.kind) {
	case nrbf::Value::Kind::Null: return "null";
	case nrbf::Value::Kind::Primitive: return nrbf::primitiveName(v.primitive);
	case nrbf::Value::Kind::Object: {
		std::optional<nrbf::TypeName> name = nrbf::TypeName::parse(graph.fullTypeName(v.index()));
		if (!name)
			return "an object";
		name->library.clear();
		name->libraryDetails.clear();
		return name->text();
	}
	}
	return "?";
}

} // namespace

// The tables have one entry per class record and are addressed by an object's type index.
// classNamed_ is separate from classNames_ so that a name that failed to parse is not parsed
// again.
GraphReader::GraphReader(const nrbf::Graph& graph)
	: graph_(graph), classNames_(graph.types.size()), classNamed_(graph.types.size(), false),
	  classFits_(graph.types.size()), nextMember_(graph.types.size(), 0)
{
}

// Returns false so that a check can record its error and give its result in one statement.
bool GraphReader::fail(std::string message)
{
	if (error_.empty())
		error_ = std::move(message);
	return false;
}

// Parsed once per class of the file (every object of a class has its name)
// and once per array type: a save holds tens of thousands of objects of a
// few dozen types.
const nrbf::TypeName* GraphReader::typeName(uint32_t object)
{
	const nrbf::Object& o = graph_.objects[object];
	if (o.kind == nrbf::ObjectKind::Class && o.type < classNames_.size()) {
		if (!classNamed_[o.type]) {
			classNames_[o.type] = nrbf::TypeName::parse(graph_.fullTypeName(object));
			classNamed_[o.type] = true;
		}
		return classNames_[o.type] ? &*classNames_[o.type] : nullptr;
	}
	ArrayKey key{o.element.binary, o.element.primitive, o.element.library, o.lengths.size(), o.element.className};
	// Objects that are not arrays, such as strings, share one key. Its rank is the largest size_t,
	// which no stored array has, so the key cannot meet that of an array.
	if (o.kind != nrbf::ObjectKind::Array)
		key = ArrayKey{nrbf::BinaryType::String, nrbf::PrimitiveType::Null, -1, static_cast<std::size_t>(-1), {}};
	auto found = names_.find(key);
	if (found == names_.end())
		found = names_.emplace(key, nrbf::TypeName::parse(graph_.fullTypeName(object))).first;
	return found->second ? &*found->second : nullptr;
}

// Folds the other fields into the hash of the class name one after another, so that arrays
// differing only in rank or library seldom share a hash.
std::size_t GraphReader::ArrayKeyHash::operator()(const ArrayKey& k) const
{
	std::size_t h = std::hash<std::string_view>()(k.className);
	auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
	mix(static_cast<std::size_t>(k.binary));
	mix(static_cast<std::size_t>(k.primitive));
	mix(static_cast<std::size_t>(k.library));
	mix(k.rank);
	return h;
}

// A pattern that does not parse is stored as nullopt, so it is tried once and then fits no object.
const std::optional<nrbf::TypeName>& GraphReader::patternOf(const NetType& type)
{
	if (const std::optional<nrbf::TypeName>* found = patterns_.find(type))
		return *found;
	return patterns_.insert(type, nrbf::TypeName::parse(type.pattern()));
}

// Names are matched once per class and asked type; after that a class, or
// an array of an element type seen before, is known to fit.
bool GraphReader::nameFits(uint32_t object, const NetType& type)
{
	const nrbf::Object& o = graph_.objects[object];
	bool isClass = o.kind == nrbf::ObjectKind::Class && o.type < classFits_.size();
	bool isArray = o.kind == nrbf::ObjectKind::Array;
	ArrayKey key{o.element.binary, o.element.primitive, o.element.library, o.lengths.size(), o.element.className};
	// Only the type that fitted last is kept per class. Asking one class for two types in turn
	// still gives the right answer but matches the names each time.
	if (isClass && classFits_[o.type] && *classFits_[o.type] == type)
		return true;
	if (isArray)
		for (const ArrayFit& fit : arrayFits_)
			if (fit.type == type && fit.key == key)
				return true;
	const std::optional<nrbf::TypeName>& pattern = patternOf(type);
	const nrbf::TypeName* name = pattern ? typeName(object) : nullptr;
	if (!name || !name->matches(*pattern))
		return false;
	if (isClass)
		classFits_[o.type] = type;
	else if (isArray && arrayFits_.size() < kArrayFits)
		arrayFits_.push_back({type, key});
	return true;
}

std::string GraphReader::className(uint32_t object) const
{
	const nrbf::ClassType* c = graph_.classOf(object);
	return c ? c->name : std::string();
}

// Gives "Class.member" for messages. For a generic class only the parsed name is used, without its
// type arguments.
std::string GraphReader::where(uint32_t object, std::string_view member) const
{
	std::string owner = className(object);
	if (std::optional<nrbf::TypeName> name = nrbf::TypeName::parse(owner); name && !name->arguments.empty())
		owner = name->name;
	return owner + "." + std::string(member);
}

// Null gives nullopt without an error, so callers for which null is wrong, such as asEnum and
// asStruct, test for it first. The index is held against the number of objects before it is used,
// because it comes from the graph's data.
std::optional<uint32_t> GraphReader::object(const nrbf::Value& v, const NetType& type, std::string_view where)
{
	if (v.isNull())
		return std::nullopt;
	if (!v.isObject() || v.index() >= graph_.objects.size()) {
		fail(std::string(where) + ": holds " + describe(graph_, v) + ", not " + type.pattern());
		return std::nullopt;
	}
	uint32_t index = v.index();
	const nrbf::Object& o = graph_.objects[index];
	bool fits = false;
	switch (type.kind()) {
	case NetType::Kind::Object: fits = true; break;
	case NetType::Kind::String: fits = o.kind == nrbf::ObjectKind::String; break;
	case NetType::Kind::Primitive: fits = false; break;
	case NetType::Kind::Array:
		// Kind and rank are settled before the name. The fall-through then shares the name check
		// with the remaining types, which need a class object instead of an array.
		fits = o.kind == nrbf::ObjectKind::Array && o.lengths.size() == static_cast<std::size_t>(type.rank());
		[[fallthrough]];
	default:
		if (type.kind() != NetType::Kind::Array)
			fits = o.kind == nrbf::ObjectKind::Class;
		if (fits)
			fits = nameFits(index, type);
		break;
	}
	if (!fits) {
		fail(std::string(where) + ": holds " + describe(graph_, v) + ", not " + type.pattern());
		return std::nullopt;
	}
	return index;
}

bool GraphReader::has(uint32_t object, std::string_view name) const
{
	const nrbf::ClassType* c = graph_.classOf(object);
	return c && c->memberIndex(name) >= 0;
}

// nextMember_ guesses that members are read in stored order: after member 2 of a class it tries
// member 3, and memberIndex searches only when the guess is wrong. The guess is shared by all
// objects of the class. A missing name, or an object with fewer values than its class has names,
// is an error and gives null.
nrbf::Value GraphReader::member(uint32_t object, std::string_view name)
{
	const nrbf::ClassType* c = graph_.classOf(object);
	int i = -1;
	if (c) {
		uint32_t type = graph_.objects[object].type;
		uint32_t* next = type < nextMember_.size() ? &nextMember_[type] : nullptr;
		if (next && *next < c->memberNames.size() && c->memberNames[*next] == name)
			i = static_cast<int>(*next);
		else
			i = c->memberIndex(name);
		if (next && i >= 0)
			*next = static_cast<uint32_t>(i) + 1;
	}
	if (i < 0 || static_cast<std::size_t>(i) >= graph_.objects[object].values.size()) {
		fail(where(object, name) + ": missing");
		return nrbf::Value::null();
	}
	return graph_.objects[object].values[static_cast<std::size_t>(i)];
}

// The type must match exactly: an Int32 where an Int64 is asked for is an error and is not
// widened.
bool GraphReader::primitive(const nrbf::Value& v, nrbf::PrimitiveType type, std::string_view where)
{
	if (v.kind == nrbf::Value::Kind::Primitive && v.primitive == type)
		return true;
	return fail(std::string(where) + ": holds " + describe(graph_, v) + ", not " + nrbf::primitiveName(type));
}

// A mismatch gives 0, which looks like a stored 0; only ok() tells them apart. The other primitive
// readers do the same with their own zero or false.
int32_t GraphReader::asInt32(const nrbf::Value& v, std::string_view where)
{
	return primitive(v, nrbf::PrimitiveType::Int32, where) ? static_cast<int32_t>(v.asInt64()) : 0;
}

int64_t GraphReader::asInt64(const nrbf::Value& v, std::string_view where)
{
	return primitive(v, nrbf::PrimitiveType::Int64, where) ? v.asInt64() : 0;
}

bool GraphReader::asBoolean(const nrbf::Value& v, std::string_view where)
{
	return primitive(v, nrbf::PrimitiveType::Boolean, where) && v.bits != 0;
}

float GraphReader::asSingle(const nrbf::Value& v, std::string_view where)
{
	return primitive(v, nrbf::PrimitiveType::Single, where) ? v.asSingle() : 0.0f;
}

std::optional<std::string> GraphReader::asString(const nrbf::Value& v, std::string_view where)
{
	std::optional<uint32_t> o = object(v, NetType::string(), where);
	if (!o)
		return std::nullopt;
	return graph_.objects[*o].text;
}

int32_t GraphReader::asEnum(const nrbf::Value& v, const NetType& type, std::string_view where)
{
	// An enumeration cannot be null, and object would let null pass without an error.
	if (v.isNull()) {
		fail(std::string(where) + ": holds null, not " + type.pattern());
		return 0;
	}
	std::optional<uint32_t> o = object(v, type, where);
	if (!o)
		return 0;
	nrbf::Value value = member(*o, "value__");
	if (value.kind == nrbf::Value::Kind::Primitive && value.primitive == nrbf::PrimitiveType::Int32)
		return static_cast<int32_t>(value.asInt64());
	return asInt32(value, std::string(where) + ".value__");
}

std::optional<uint32_t> GraphReader::asStruct(const nrbf::Value& v, const NetType& type, std::string_view where)
{
	if (v.isNull()) {
		fail(std::string(where) + ": holds null, not " + type.pattern());
		return std::nullopt;
	}
	return object(v, type, where);
}

// The member's place is named only when something is wrong: reading a save
// reads tens of thousands of members.
bool GraphReader::primitiveMember(uint32_t object, std::string_view name, nrbf::PrimitiveType type, nrbf::Value& v)
{
	v = member(object, name);
	if (v.kind == nrbf::Value::Kind::Primitive && v.primitive == type)
		return true;
	// If the member is missing, member has already recorded that, and fail drops the second
	// message made here.
	return primitive(v, type, where(object, name));
}

int32_t GraphReader::int32(uint32_t object, std::string_view name)
{
	nrbf::Value v;
	return primitiveMember(object, name, nrbf::PrimitiveType::Int32, v) ? static_cast<int32_t>(v.asInt64()) : 0;
}

int64_t GraphReader::int64(uint32_t object, std::string_view name)
{
	nrbf::Value v;
	return primitiveMember(object, name, nrbf::PrimitiveType::Int64, v) ? v.asInt64() : 0;
}

bool GraphReader::boolean(uint32_t object, std::string_view name)
{
	nrbf::Value v;
	return primitiveMember(object, name, nrbf::PrimitiveType::Boolean, v) && v.bits != 0;
}

float GraphReader::single(uint32_t object, std::string_view name)
{
	nrbf::Value v;
	return primitiveMember(object, name, nrbf::PrimitiveType::Single, v) ? v.asSingle() : 0.0f;
}

std::optional<std::string> GraphReader::string(uint32_t object, std::string_view name)
{
	nrbf::Value v = member(object, name);
	// Stops after any earlier error, not only one from this member, so a null left by a failed
	// read is not taken for a stored null.
	if (!ok())
		return std::nullopt;
	// A string returns here without the text of its place being built. asString handles the rest:
	// null, which is no error, and wrong kinds, which are.
	if (v.isObject() && v.index() < graph_.objects.size() && graph_.objects[v.index()].kind == nrbf::ObjectKind::String)
		return graph_.objects[v.index()].text;
	return asString(v, where(object, name));
}

int32_t GraphReader::enumValue(uint32_t object, std::string_view name, const NetType& type)
{
	nrbf::Value v = member(object, name);
	if (!ok())
		return 0;
	// Named only on a mismatch, as above.
	if (v.isObject() && v.index() < graph_.objects.size() && graph_.objects[v.index()].kind == nrbf::ObjectKind::Class) {
		// nameFits and has record no error. On a mismatch control goes on to asEnum, which repeats
		// the checks and records the error with the member's place.
		if (nameFits(v.index(), type) && has(v.index(), "value__")) {
			nrbf::Value value = member(v.index(), "value__");
			if (value.kind == nrbf::Value::Kind::Primitive && value.primitive == nrbf::PrimitiveType::Int32)
				return static_cast<int32_t>(value.asInt64());
		}
	}
	return asEnum(v, type, where(object, name));
}

// Reads by position and records no error: a position past the end or a value of another type gives
// nullptr, and the caller decides what that means. The pointer leads into the graph's own values.
const nrbf::Value* GraphReader::primitiveAt(uint32_t object, std::size_t member, nrbf::PrimitiveType type) const
{
	const nrbf::Object& o = graph_.objects[object];
	if (member >= o.values.size())
		return nullptr;
	const nrbf::Value& v = o.values[member];
	return v.kind == nrbf::Value::Kind::Primitive && v.primitive == type ? &v : nullptr;
}

// Gives a view of the graph's own elements without copying them, so it is valid only as long as
// they are. `lengths` is written only on success; a null array gives nullopt and no error.
std::optional<std::span<const nrbf::Value>> GraphReader::arrayOf(
	const nrbf::Value& v, const NetType& arrayType, std::string_view where, std::span<const int32_t>* lengths)
{
	std::optional<uint32_t> o = object(v, arrayType, where);
	if (!o)
		return std::nullopt;
	const nrbf::Object& a = graph_.objects[*o];
	if (lengths)
		*lengths = a.lengths;
	return std::span<const nrbf::Value>(a.values);
}

// Copies what arrayOf views, so the result does not depend on the graph's storage.
std::optional<std::vector<nrbf::Value>> GraphReader::array(
	const nrbf::Value& v, const NetType& arrayType, std::string_view where, std::vector<int32_t>* lengths)
{
	std::span<const int32_t> stored;
	std::optional<std::span<const nrbf::Value>> elements = arrayOf(v, arrayType, where, &stored);
	if (!elements)
		return std::nullopt;
	if (lengths)
		lengths->assign(stored.begin(), stored.end());
	return std::vector<nrbf::Value>(elements->begin(), elements->end());
}

// The inner members are named only when one is wrong; a save holds hundreds
// of lists and dictionaries.
std::optional<std::span<const nrbf::Value>> GraphReader::listOf(
	const nrbf::Value& v, const NetType& element, std::string_view where, ListShape* shape)
{
	const CollectionTypes::List& types = collections_.list(element);
	std::optional<uint32_t> o = object(v, types.list, where);
	if (!o)
		return std::nullopt;
	std::optional<std::span<const nrbf::Value>> items;
	nrbf::Value backing = member(*o, "_items");
	// Each check runs only while no error is held, so the first broken member is the one the
	// message names.
	if (ok())
		items = arrayOf(backing, types.items, std::string(where) + "._items");
	nrbf::Value sizeValue = member(*o, "_size");
	int32_t size = 0;
	if (ok())
		size = sizeValue.kind == nrbf::Value::Kind::Primitive && sizeValue.primitive == nrbf::PrimitiveType::Int32
			? static_cast<int32_t>(sizeValue.asInt64())
			: asInt32(sizeValue, std::string(where) + "._size");
	nrbf::Value versionValue = member(*o, "_version");
	int32_t version = 0;
	if (ok())
		version = versionValue.kind == nrbf::Value::Kind::Primitive && versionValue.primitive == nrbf::PrimitiveType::Int32
			? static_cast<int32_t>(versionValue.asInt64())
			: asInt32(versionValue, std::string(where) + "._version");
	if (!ok())
		return std::nullopt;
	std::string_view at = where;
	// With no error held, items is empty only when _items is null, which arrayOf accepts but a
	// list cannot have.
	if (!items) {
		fail(std::string(at) + "._items: holds null");
		return std::nullopt;
	}
	// first() below requires a size within the array. With four stored items, a _size of 3 gives a
	// view of three and a shape that keeps the array length 4, while 5 or -1 is an error.
	if (size < 0 || static_cast<std::size_t>(size) > items->size()) {
		fail(std::string(at) + "._size: " + std::to_string(size) + " items in an array of " + std::to_string(items->size()));
		return std::nullopt;
	}
	if (shape)
		*shape = ListShape{static_cast<int32_t>(items->size()), version};
	return items->first(static_cast<std::size_t>(size));
}

std::optional<std::vector<nrbf::Value>> GraphReader::list(
	const nrbf::Value& v, const NetType& element, std::string_view where, ListShape* shape)
{
	std::optional<std::span<const nrbf::Value>> items = listOf(v, element, where, shape);
	if (!items)
		return std::nullopt;
	return std::vector<nrbf::Value>(items->begin(), items->end());
}

// Returns the pairs in stored order and compares no keys, so duplicates are kept. A null
// dictionary gives nullopt without an error, an empty one gives an empty vector.
std::optional<std::vector<std::pair<nrbf::Value, nrbf::Value>>> GraphReader::dictionary(
	const nrbf::Value& v, const NetType& key, const NetType& value, std::string_view where, DictionaryShape* shape)
{
	const CollectionTypes::Dictionary& types = collections_.dictionary(key, value);
	std::optional<uint32_t> o = object(v, types.dictionary, where);
	if (!o)
		return std::nullopt;
	auto int32At = [&](std::string_view name) {
		nrbf::Value x = member(*o, name);
		if (!ok())
			return 0;
		if (x.kind == nrbf::Value::Kind::Primitive && x.primitive == nrbf::PrimitiveType::Int32)
			return static_cast<int32_t>(x.asInt64());
		return asInt32(x, std::string(where) + "." + std::string(name));
	};
	int32_t version = int32At("Version");
	int32_t hashSize = int32At("HashSize");
	// Read only so that a missing Comparer is an error; its value is not used.
	member(*o, "Comparer");
	std::vector<std::pair<nrbf::Value, nrbf::Value>> pairs;
	// A dictionary that never held anything is stored without this member, so its absence leaves
	// the pairs empty and is no error.
	if (ok() && has(*o, "KeyValuePairs")) {
		std::string at = std::string(where) + ".KeyValuePairs";
		std::optional<std::span<const nrbf::Value>> elements = arrayOf(member(*o, "KeyValuePairs"), types.pairs, at);
		if (elements) {
			pairs.reserve(elements->size());
			for (const nrbf::Value& e : *elements) {
				std::optional<uint32_t> pair = asStruct(e, types.pair, at);
				// Either asStruct has recorded an error by now, so the pairs read so far are
				// thrown away below.
				if (!pair)
					break;
				pairs.emplace_back(member(*pair, "key"), member(*pair, "value"));
			}
		}
	}
	if (!ok())
		return std::nullopt;
	// The bucket count is handed on as stored, without being held against the number of pairs.
	// DictionaryShape::resolved replaces one that is too small when the shape is used to build
	// again.
	if (shape)
		*shape = DictionaryShape{version, hashSize};
	return pairs;
}

