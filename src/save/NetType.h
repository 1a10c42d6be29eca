#pragma once

// The .NET type a stored value is declared as, as far as the save file needs
// to know it: a primitive, a string, any object, one of the game's classes,
// structs or enumerations, an array of some rank, or one of the runtime's
// generic collections. It gives the names the reference serializer writes
// (with the game's library name from one setting) and the patterns a reader
// matches against whatever library name the file carries.
//
// A type is an immutable description shared by its copies: copying one is a
// reference count, and comparing a type with a copy of itself (the common
// case when a cache is keyed by type) stops at the shared description.

#include "nrbf/MemberType.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class NetType {
public:
	enum class Kind : uint8_t { Primitive, String, Object, Class, Struct, Enum, Array, List, Dictionary, KeyValuePair, Comparer };

	// The runtime's own library, as the reference serializer names it.
	static constexpr std::string_view kRuntimeLibrary =
		"mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
	// The game's library, unless a builder is given another.
	static constexpr std::string_view kGameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

	// Makers.
	static NetType of(nrbf::PrimitiveType primitive);
	static NetType int32() { return of(nrbf::PrimitiveType::Int32); }
	static NetType int64() { return of(nrbf::PrimitiveType::Int64); }
	static NetType boolean() { return of(nrbf::PrimitiveType::Boolean); }
	static NetType single() { return of(nrbf::PrimitiveType::Single); }
	static NetType string();
	static NetType object();
	static NetType gameClass(std::string name);
	static NetType gameStruct(std::string name);
	static NetType gameEnum(std::string name);
	static NetType arrayOf(NetType element, int rank = 1);
	static NetType listOf(NetType element);
	static NetType dictionaryOf(NetType key, NetType value);
	// The pair a dictionary stores, and the comparer it holds for its key.
	static NetType pairOf(NetType key, NetType value);
	static NetType comparerOf(NetType key);

	Kind kind() const { return data().kind; }
	nrbf::PrimitiveType primitive() const { return data().primitive; }
	const std::string& className() const { return data().name; }
	int rank() const { return data().rank; }
	// Element of an array or list; key and value of a dictionary or pair.
	const NetType& element() const { return data().arguments.at(0); }
	const NetType& key() const { return data().arguments.at(0); }
	const NetType& value() const { return data().arguments.at(1); }

	// Written in place inside its holder rather than as an object of its own.
	bool isValueType() const;
	// Lives in the game's library (an array: its innermost element does).
	bool isGame() const;

	// The name as written, without the library ("System.Int32[,]", "Row[]",
	// "System.Collections.Generic.List`1[[Row, <game library>]]").
	std::string name(std::string_view gameLibrary) const;
	// The name followed by its library.
	std::string qualifiedName(std::string_view gameLibrary) const;
	// A name without any library, to match a file's name by its parts.
	std::string pattern() const;
	// How a class member of this type is declared in the file's metadata.
	nrbf::MemberType memberType(int32_t gameLibraryIndex, std::string_view gameLibrary) const;

	bool operator==(const NetType& other) const;
	// The shared description: types of one identity are equal (equal types
	// made apart have different ones). Stable while any copy lives.
	const void* identity() const { return data_.get(); }
	// Consistent with ==, for keying caches by type without building names;
	// worked out once when the type is made.
	std::size_t hash() const { return data().hash; }
	struct Hash {
		std::size_t operator()(const NetType& t) const { return t.hash(); }
	};

private:
	struct Data {
		Kind kind = Kind::Object;
		nrbf::PrimitiveType primitive = nrbf::PrimitiveType::Null;
		std::string name;
		int rank = 1;
		std::vector<NetType> arguments;
		std::size_t hash = 0;
	};

	// A default type (any object) has no description of its own.
	static const Data& objectData();
	const Data& data() const { return data_ ? *data_ : objectData(); }
	static NetType made(Data d);
	std::string nameWith(std::string_view gameLibrary, bool libraries) const;
	static std::size_t computeHash(const Data& d);
	std::string argumentText(std::string_view gameLibrary, bool libraries) const;

	std::shared_ptr<const Data> data_;
};
