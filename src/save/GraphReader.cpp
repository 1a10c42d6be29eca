#include "save/GraphReader.h"

#include <functional>

namespace {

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

GraphReader::GraphReader(const nrbf::Graph& graph) : graph_(graph), nextMember_(graph.types.size(), 0) {}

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
	if (o.kind == nrbf::ObjectKind::Class) {
		auto found = classNames_.find(o.type);
		if (found == classNames_.end())
			found = classNames_.emplace(o.type, nrbf::TypeName::parse(graph_.fullTypeName(object))).first;
		return found->second ? &*found->second : nullptr;
	}
	ArrayKey key{o.element.binary, o.element.primitive, o.element.library, o.lengths.size(), o.element.className};
	if (o.kind != nrbf::ObjectKind::Array)
		key = ArrayKey{nrbf::BinaryType::String, nrbf::PrimitiveType::Null, -1, static_cast<std::size_t>(-1), {}};
	auto found = names_.find(key);
	if (found == names_.end())
		found = names_.emplace(key, nrbf::TypeName::parse(graph_.fullTypeName(object))).first;
	return found->second ? &*found->second : nullptr;
}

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

bool GraphReader::nameFits(uint32_t object, const NetType& type)
{
	const nrbf::TypeName* name = typeName(object);
	if (!name)
		return false;
	auto found = patterns_.find(type);
	if (found == patterns_.end())
		found = patterns_.emplace(type, nrbf::TypeName::parse(type.pattern())).first;
	return found->second && name->matches(*found->second);
}

std::string GraphReader::className(uint32_t object) const
{
	const nrbf::ClassType* c = graph_.classOf(object);
	return c ? c->name : std::string();
}

std::string GraphReader::where(uint32_t object, std::string_view member) const
{
	std::string owner = className(object);
	if (std::optional<nrbf::TypeName> name = nrbf::TypeName::parse(owner); name && !name->arguments.empty())
		owner = name->name;
	return owner + "." + std::string(member);
}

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

bool GraphReader::primitive(const nrbf::Value& v, nrbf::PrimitiveType type, std::string_view where)
{
	if (v.kind == nrbf::Value::Kind::Primitive && v.primitive == type)
		return true;
	return fail(std::string(where) + ": holds " + describe(graph_, v) + ", not " + nrbf::primitiveName(type));
}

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
	return asString(member(object, name), where(object, name));
}

int32_t GraphReader::enumValue(uint32_t object, std::string_view name, const NetType& type)
{
	nrbf::Value v = member(object, name);
	if (!ok())
		return 0;
	// Named only on a mismatch, as above.
	if (v.isObject() && v.index() < graph_.objects.size() && graph_.objects[v.index()].kind == nrbf::ObjectKind::Class) {
		if (nameFits(v.index(), type) && has(v.index(), "value__")) {
			nrbf::Value value = member(v.index(), "value__");
			if (value.kind == nrbf::Value::Kind::Primitive && value.primitive == nrbf::PrimitiveType::Int32)
				return static_cast<int32_t>(value.asInt64());
		}
	}
	return asEnum(v, type, where(object, name));
}

std::optional<std::vector<nrbf::Value>> GraphReader::array(
	const nrbf::Value& v, const NetType& arrayType, std::string_view where, std::vector<int32_t>* lengths)
{
	std::optional<uint32_t> o = object(v, arrayType, where);
	if (!o)
		return std::nullopt;
	const nrbf::Object& a = graph_.objects[*o];
	if (lengths)
		*lengths = a.lengths;
	return a.values;
}

std::optional<std::vector<nrbf::Value>> GraphReader::list(
	const nrbf::Value& v, const NetType& element, std::string_view where, ListShape* shape)
{
	std::optional<uint32_t> o = object(v, NetType::listOf(element), where);
	if (!o)
		return std::nullopt;
	std::string at(where);
	std::optional<std::vector<nrbf::Value>> items = array(member(*o, "_items"), NetType::arrayOf(element), at + "._items");
	int32_t size = asInt32(member(*o, "_size"), at + "._size");
	int32_t version = asInt32(member(*o, "_version"), at + "._version");
	if (!ok())
		return std::nullopt;
	if (!items) {
		fail(at + "._items: holds null");
		return std::nullopt;
	}
	if (size < 0 || static_cast<std::size_t>(size) > items->size()) {
		fail(at + "._size: " + std::to_string(size) + " items in an array of " + std::to_string(items->size()));
		return std::nullopt;
	}
	if (shape)
		*shape = ListShape{static_cast<int32_t>(items->size()), version};
	items->resize(static_cast<std::size_t>(size));
	return items;
}

std::optional<std::vector<std::pair<nrbf::Value, nrbf::Value>>> GraphReader::dictionary(
	const nrbf::Value& v, const NetType& key, const NetType& value, std::string_view where, DictionaryShape* shape)
{
	std::optional<uint32_t> o = object(v, NetType::dictionaryOf(key, value), where);
	if (!o)
		return std::nullopt;
	std::string at(where);
	int32_t version = asInt32(member(*o, "Version"), at + ".Version");
	int32_t hashSize = asInt32(member(*o, "HashSize"), at + ".HashSize");
	member(*o, "Comparer");
	std::vector<std::pair<nrbf::Value, nrbf::Value>> pairs;
	if (has(*o, "KeyValuePairs")) {
		NetType pairType = NetType::pairOf(key, value);
		std::optional<std::vector<nrbf::Value>> elements =
			array(member(*o, "KeyValuePairs"), NetType::arrayOf(pairType), at + ".KeyValuePairs");
		if (elements) {
			pairs.reserve(elements->size());
			for (const nrbf::Value& e : *elements) {
				std::optional<uint32_t> pair = asStruct(e, pairType, at + ".KeyValuePairs");
				if (!pair)
					break;
				pairs.emplace_back(member(*pair, "key"), member(*pair, "value"));
			}
		}
	}
	if (!ok())
		return std::nullopt;
	if (shape)
		*shape = DictionaryShape{version, hashSize};
	return pairs;
}
