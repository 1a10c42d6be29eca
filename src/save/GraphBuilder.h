#pragma once

// Builds the object graph of a save from the game's own data, in the stored
// shapes the reference serializer gives them: game classes with their members
// in declared order (own fields, then the base class's), structs and
// enumerations in place, List<T> with its backing array and counters,
// Dictionary<K,V> with its counters, comparer and pairs, arrays of any rank.
//
// Objects with identity are made once per identity (a pointer of the caller's
// choosing) and referred to from every later holder. Strings are immutable, so
// equal texts are made once. The runtime's shared singletons stay shared: the
// comparer of every dictionary with the same key type, and the empty backing
// array of every list of the same element type that never held anything.
//
// A misuse (an undeclared class, a member count that does not match) is kept
// as the first error; the graph is then not to be written.

#include "save/DictionaryShape.h"
#include "save/ListShape.h"
#include "save/NetMember.h"

#include "nrbf/Graph.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class GraphBuilder {
public:
	explicit GraphBuilder(std::string gameLibrary = std::string(NetType::kGameLibrary));

	// The stored members of a game class or struct. Every class and struct
	// must be declared before an object of it is made.
	void declare(const std::string& className, NetMembers members);

	// Objects with identity: begin makes the object and remembers it under
	// `identity` (so a member that leads back to it finds it), finish gives it
	// its member values in declared order.
	std::optional<nrbf::Value> known(const void* identity) const;
	uint32_t begin(const NetType& type, const void* identity = nullptr);
	void finish(uint32_t object, std::vector<nrbf::Value> members);

	// Values.
	nrbf::Value string(std::string_view text);
	nrbf::Value enumValue(const NetType& type, int32_t value);
	nrbf::Value structValue(const NetType& type, std::vector<nrbf::Value> members);
	nrbf::Value defaultValue(const NetType& type);
	nrbf::Value array(const NetType& arrayType, std::vector<int32_t> lengths, std::vector<nrbf::Value> elements);
	nrbf::Value list(const NetType& element, std::vector<nrbf::Value> items, ListShape shape = {});
	nrbf::Value dictionary(const NetType& key, const NetType& value,
		std::vector<std::pair<nrbf::Value, nrbf::Value>> pairs, DictionaryShape shape = {});

	// Hands the graph over with its root.
	nrbf::Graph take(nrbf::Value root);

	bool ok() const { return error_.empty(); }
	const std::string& error() const { return error_; }
	const std::string& gameLibrary() const { return gameLibrary_; }

private:
	void fail(std::string message);
	int32_t library();
	nrbf::MemberType memberType(const NetType& type);
	uint32_t classType(const NetType& type, bool withPairs = true);

	nrbf::Graph graph_;
	std::string gameLibrary_;
	int32_t libraryIndex_ = -1;
	std::string error_;
	std::map<std::string, NetMembers> declared_;
	// Keyed by the type itself: a save makes tens of thousands of values, and
	// building a type's name for each would cost more than the values.
	std::unordered_map<NetType, uint32_t, NetType::Hash> types_;
	std::unordered_map<NetType, uint32_t, NetType::Hash> neverFilledTypes_;
	std::unordered_map<NetType, nrbf::MemberType, NetType::Hash> memberTypes_;
	std::unordered_map<const void*, uint32_t> identities_;
	struct TextHash {
		using is_transparent = void;
		std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
	};
	std::unordered_map<std::string, uint32_t, TextHash, std::equal_to<>> strings_;
	// The runtime types a collection of a given element, key or value brings
	// with it, made once per builder.
	struct ListTypes {
		NetType list;
		NetType items;
	};
	struct DictionaryTypes {
		NetType dictionary;
		NetType comparer;
		NetType pair;
		NetType pairs;
	};
	const ListTypes& listTypes(const NetType& element);
	const DictionaryTypes& dictionaryTypes(const NetType& key, const NetType& value);
	std::unordered_map<NetType, ListTypes, NetType::Hash> listTypes_;
	std::unordered_map<NetType, std::unordered_map<NetType, DictionaryTypes, NetType::Hash>, NetType::Hash>
		dictionaryTypes_;
	std::unordered_map<NetType, uint32_t, NetType::Hash> comparers_;
	std::unordered_map<NetType, uint32_t, NetType::Hash> emptyItems_;
};
