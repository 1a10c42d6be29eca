/*
 * Builds type descriptions and derives from them the names and member declarations a save file
 * carries. The makers fill a description and pass it through one function that hashes and freezes
 * it, so a type does not change afterwards. Naming then recurses through the type arguments,
 * either with each argument's library for writing or without libraries for matching. Equality and
 * hashing walk the same fields, which caches keyed by type rely on.
 */
#include "save/NetType.h"

#include <functional>

const NetType::Data& NetType::objectData()
{
	// Built on first use, so a type constant at file scope can hash an object element during
	// start-up, whatever order the files are initialised in.
	static const Data data = [] {
		Data d;
		d.hash = computeHash(d);
		return d;
	}();
	return data;
}

NetType NetType::made(Data d)
{
	// The hash has to be worked out before the description becomes const, and after its arguments
	// are in place.
	d.hash = computeHash(d);
	NetType t;
	t.data_ = std::make_shared<const Data>(std::move(d));
	return t;
}

NetType NetType::of(nrbf::PrimitiveType primitive)
{
	Data d;
	d.kind = Kind::Primitive;
	d.primitive = primitive;
	return made(std::move(d));
}

NetType NetType::string()
{
	Data d;
	d.kind = Kind::String;
	return made(std::move(d));
}

NetType NetType::object()
{
	return NetType();
}

NetType NetType::gameClass(std::string name)
{
	Data d;
	d.kind = Kind::Class;
	d.name = std::move(name);
	return made(std::move(d));
}

NetType NetType::gameStruct(std::string name)
{
	Data d;
	d.kind = Kind::Struct;
	d.name = std::move(name);
	return made(std::move(d));
}

NetType NetType::gameEnum(std::string name)
{
	Data d;
	d.kind = Kind::Enum;
	d.name = std::move(name);
	return made(std::move(d));
}

NetType NetType::arrayOf(NetType element, int rank)
{
	Data d;
	d.kind = Kind::Array;
	// A rank below 1 becomes 1, because nameWith turns rank - 1 into an unsigned count of commas
	// and a negative one would wrap to a huge length.
	d.rank = rank < 1 ? 1 : rank;
	d.arguments.push_back(std::move(element));
	return made(std::move(d));
}

NetType NetType::listOf(NetType element)
{
	Data d;
	d.kind = Kind::List;
	d.name = "System.Collections.Generic.List`1";
	d.arguments.push_back(std::move(element));
	return made(std::move(d));
}

NetType NetType::dictionaryOf(NetType key, NetType value)
{
	Data d;
	d.kind = Kind::Dictionary;
	d.name = "System.Collections.Generic.Dictionary`2";
	d.arguments.push_back(std::move(key));
	d.arguments.push_back(std::move(value));
	return made(std::move(d));
}

NetType NetType::pairOf(NetType key, NetType value)
{
	Data d;
	d.kind = Kind::KeyValuePair;
	d.name = "System.Collections.Generic.KeyValuePair`2";
	d.arguments.push_back(std::move(key));
	d.arguments.push_back(std::move(value));
	return made(std::move(d));
}

// The runtime picks the default comparer by the key's kind: enumerations get
// their own, everything the game uses as a key otherwise the generic one.
NetType NetType::comparerOf(NetType key)
{
	Data d;
	d.kind = Kind::Comparer;
	// The key's kind is read here, before the key is moved into the arguments below.
	d.name = key.kind() == Kind::Enum ? "System.Collections.Generic.EnumEqualityComparer`1"
	                                  : "System.Collections.Generic.GenericEqualityComparer`1";
	d.arguments.push_back(std::move(key));
	return made(std::move(d));
}

bool NetType::isValueType() const
{
	Kind k = kind();
	return k == Kind::Primitive || k == Kind::Struct || k == Kind::Enum || k == Kind::KeyValuePair;
}

bool NetType::isGame() const
{
	Kind k = kind();
	// Only arrays look inside: Row[][] belongs to the game if Row does, while a list of Row stays
	// in the runtime's library and names the game's library only within its brackets.
	if (k == Kind::Array)
		return element().isGame();
	return k == Kind::Class || k == Kind::Struct || k == Kind::Enum;
}

std::string NetType::argumentText(std::string_view gameLibrary, bool libraries) const
{
	const std::vector<NetType>& arguments = data().arguments;
	std::string out = "[";
	for (std::size_t i = 0; i < arguments.size(); ++i) {
		if (i)
			out += ',';
		out += '[';
		// For a list of int32 the argument is "[[System.Int32, mscorlib, ...]]" with libraries and
		// "[[System.Int32]]" without.
		out += libraries ? arguments[i].qualifiedName(gameLibrary) : arguments[i].pattern();
		out += ']';
	}
	return out + "]";
}

std::string NetType::nameWith(std::string_view gameLibrary, bool libraries) const
{
	const Data& d = data();
	switch (d.kind) {
	case Kind::Primitive: return nrbf::primitiveName(d.primitive);
	case Kind::String: return "System.String";
	case Kind::Object: return "System.Object";
	case Kind::Class:
	case Kind::Struct:
	case Kind::Enum: return d.name;
	case Kind::Array: {
		std::string suffix = "[";
		suffix.append(static_cast<std::size_t>(d.rank - 1), ',');
		suffix += ']';
		// The element's own suffix comes first: a rank 1 array of rank 2 int32 arrays is
		// "System.Int32[,][]".
		return element().nameWith(gameLibrary, libraries) + suffix;
	}
	case Kind::List:
	case Kind::Dictionary:
	case Kind::KeyValuePair:
	case Kind::Comparer: return d.name + argumentText(gameLibrary, libraries);
	}
	return {};
}

std::string NetType::name(std::string_view gameLibrary) const
{
	return nameWith(gameLibrary, true);
}

std::string NetType::qualifiedName(std::string_view gameLibrary) const
{
	return name(gameLibrary) + ", " + std::string(isGame() ? gameLibrary : kRuntimeLibrary);
}

std::string NetType::pattern() const
{
	return nameWith({}, false);
}

nrbf::MemberType NetType::memberType(int32_t gameLibraryIndex, std::string_view gameLibrary) const
{
	using nrbf::MemberType;
	const Data& d = data();
	switch (d.kind) {
	case Kind::Primitive: return MemberType::of(d.primitive);
	case Kind::String: return MemberType::string();
	case Kind::Object: return MemberType::object();
	case Kind::Array:
		// Only one-dimensional arrays of primitives, strings or objects have a binary type of
		// their own. The rest are declared by class name below, so a rank 2 int32 array becomes
		// the system class "System.Int32[,]".
		if (d.rank == 1 && element().kind() == Kind::Primitive)
			return MemberType::primitiveArray(element().primitive());
		if (d.rank == 1 && element().kind() == Kind::String)
			return {nrbf::BinaryType::StringArray, nrbf::PrimitiveType::Null, {}, -1};
		if (d.rank == 1 && element().kind() == Kind::Object)
			return {nrbf::BinaryType::ObjectArray, nrbf::PrimitiveType::Null, {}, -1};
		break;
	default: break;
	}
	if (isGame())
		return MemberType::userClass(name(gameLibrary), gameLibraryIndex);
	return MemberType::systemClass(name(gameLibrary));
}

bool NetType::operator==(const NetType& other) const
{
	// Also settles two default types, whose pointers are both null.
	if (data_ == other.data_)
		return true;
	const Data& a = data();
	const Data& b = other.data();
	// The stored hash comes first, so unequal types are mostly told apart before any string or
	// argument is compared.
	return a.hash == b.hash && a.kind == b.kind && a.primitive == b.primitive && a.rank == b.rank && a.name == b.name &&
		a.arguments == b.arguments;
}

std::size_t NetType::computeHash(const Data& d)
{
	std::size_t h = std::hash<std::string>()(d.name);
	// Mixing depends on order, so a dictionary's key and value types are not interchangeable. A
	// field added here must also be compared in operator==, or equal types could hash apart.
	auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
	mix(static_cast<std::size_t>(d.kind));
	mix(static_cast<std::size_t>(d.primitive));
	mix(static_cast<std::size_t>(d.rank));
	for (const NetType& argument : d.arguments)
		mix(argument.hash());
	return h;
}
