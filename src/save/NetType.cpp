#include "save/NetType.h"

#include <functional>

NetType NetType::of(nrbf::PrimitiveType primitive)
{
	NetType t;
	t.kind_ = Kind::Primitive;
	t.primitive_ = primitive;
	t.hash_ = t.computeHash();
	return t;
}

NetType NetType::string()
{
	NetType t;
	t.kind_ = Kind::String;
	t.hash_ = t.computeHash();
	return t;
}

NetType NetType::object()
{
	NetType t;
	t.hash_ = t.computeHash();
	return t;
}

NetType NetType::gameClass(std::string name)
{
	NetType t;
	t.kind_ = Kind::Class;
	t.name_ = std::move(name);
	t.hash_ = t.computeHash();
	return t;
}

NetType NetType::gameStruct(std::string name)
{
	NetType t = gameClass(std::move(name));
	t.kind_ = Kind::Struct;
	t.hash_ = t.computeHash();
	return t;
}

NetType NetType::gameEnum(std::string name)
{
	NetType t = gameClass(std::move(name));
	t.kind_ = Kind::Enum;
	t.hash_ = t.computeHash();
	return t;
}

NetType NetType::arrayOf(NetType element, int rank)
{
	NetType t;
	t.kind_ = Kind::Array;
	t.rank_ = rank < 1 ? 1 : rank;
	t.arguments_.push_back(std::move(element));
	t.hash_ = t.computeHash();
	return t;
}

NetType NetType::listOf(NetType element)
{
	NetType t;
	t.kind_ = Kind::List;
	t.name_ = "System.Collections.Generic.List`1";
	t.arguments_.push_back(std::move(element));
	t.hash_ = t.computeHash();
	return t;
}

NetType NetType::dictionaryOf(NetType key, NetType value)
{
	NetType t;
	t.kind_ = Kind::Dictionary;
	t.name_ = "System.Collections.Generic.Dictionary`2";
	t.arguments_.push_back(std::move(key));
	t.arguments_.push_back(std::move(value));
	t.hash_ = t.computeHash();
	return t;
}

NetType NetType::pairOf(NetType key, NetType value)
{
	NetType t = dictionaryOf(std::move(key), std::move(value));
	t.kind_ = Kind::KeyValuePair;
	t.name_ = "System.Collections.Generic.KeyValuePair`2";
	t.hash_ = t.computeHash();
	return t;
}

// The runtime picks the default comparer by the key's kind: enumerations get
// their own, everything the game uses as a key otherwise the generic one.
NetType NetType::comparerOf(NetType key)
{
	NetType t;
	t.kind_ = Kind::Comparer;
	t.name_ = key.kind() == Kind::Enum ? "System.Collections.Generic.EnumEqualityComparer`1"
	                                   : "System.Collections.Generic.GenericEqualityComparer`1";
	t.arguments_.push_back(std::move(key));
	t.hash_ = t.computeHash();
	return t;
}

bool NetType::isValueType() const
{
	return kind_ == Kind::Primitive || kind_ == Kind::Struct || kind_ == Kind::Enum || kind_ == Kind::KeyValuePair;
}

bool NetType::isGame() const
{
	if (kind_ == Kind::Array)
		return element().isGame();
	return kind_ == Kind::Class || kind_ == Kind::Struct || kind_ == Kind::Enum;
}

std::string NetType::argumentText(std::string_view gameLibrary, bool libraries) const
{
	std::string out = "[";
	for (std::size_t i = 0; i < arguments_.size(); ++i) {
		if (i)
			out += ',';
		out += '[';
		out += libraries ? arguments_[i].qualifiedName(gameLibrary) : arguments_[i].pattern();
		out += ']';
	}
	return out + "]";
}

std::string NetType::nameWith(std::string_view gameLibrary, bool libraries) const
{
	switch (kind_) {
	case Kind::Primitive: return nrbf::primitiveName(primitive_);
	case Kind::String: return "System.String";
	case Kind::Object: return "System.Object";
	case Kind::Class:
	case Kind::Struct:
	case Kind::Enum: return name_;
	case Kind::Array: {
		std::string suffix = "[";
		suffix.append(static_cast<std::size_t>(rank_ - 1), ',');
		suffix += ']';
		return element().nameWith(gameLibrary, libraries) + suffix;
	}
	case Kind::List:
	case Kind::Dictionary:
	case Kind::KeyValuePair:
	case Kind::Comparer: return name_ + argumentText(gameLibrary, libraries);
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
	switch (kind_) {
	case Kind::Primitive: return MemberType::of(primitive_);
	case Kind::String: return MemberType::string();
	case Kind::Object: return MemberType::object();
	case Kind::Array:
		if (rank_ == 1 && element().kind() == Kind::Primitive)
			return MemberType::primitiveArray(element().primitive());
		if (rank_ == 1 && element().kind() == Kind::String)
			return {nrbf::BinaryType::StringArray, nrbf::PrimitiveType::Null, {}, -1};
		if (rank_ == 1 && element().kind() == Kind::Object)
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
	return kind_ == other.kind_ && primitive_ == other.primitive_ && rank_ == other.rank_ && name_ == other.name_ &&
		arguments_ == other.arguments_;
}

std::size_t NetType::computeHash() const
{
	std::size_t h = std::hash<std::string>()(name_);
	auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
	mix(static_cast<std::size_t>(kind_));
	mix(static_cast<std::size_t>(primitive_));
	mix(static_cast<std::size_t>(rank_));
	for (const NetType& argument : arguments_)
		mix(argument.hash());
	return h;
}
