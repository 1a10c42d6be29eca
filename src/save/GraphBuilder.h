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
//
// A builder can be used again: reset() drops the objects but keeps their
// storage, the declarations and every type made so far. The game saves the
// same shapes over and over, so a kept builder makes its next graph almost
// without allocating.

#include "save/DictionaryShape.h"
#include "save/ListShape.h"
#include "save/NetMember.h"
#include "save/CollectionTypes.h"
#include "save/NetTypeMap.h"

#include "nrbf/Graph.h"

#include <functional>
#include <initializer_list>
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
	bool declares(std::string_view className) const;

	// Objects with identity: begin makes the object and remembers it under
	// `identity` (so a member that leads back to it finds it), finish gives it
	// its member values in declared order.
	std::optional<nrbf::Value> known(const void* identity) const;
	uint32_t begin(const NetType& type, const void* identity = nullptr);
	void finish(uint32_t object, std::vector<nrbf::Value> members);
	void finish(uint32_t object, std::initializer_list<nrbf::Value> members);

	// Values.
	nrbf::Value string(std::string_view text);
	nrbf::Value enumValue(const NetType& type, int32_t value);
	nrbf::Value structValue(const NetType& type, std::vector<nrbf::Value> members);
	nrbf::Value structValue(const NetType& type, std::initializer_list<nrbf::Value> members);
	nrbf::Value defaultValue(const NetType& type);
	nrbf::Value array(const NetType& arrayType, std::vector<int32_t> lengths, std::vector<nrbf::Value> elements);
	nrbf::Value list(const NetType& element, std::vector<nrbf::Value> items, ListShape shape = {});
	nrbf::Value dictionary(const NetType& key, const NetType& value,
		std::vector<std::pair<nrbf::Value, nrbf::Value>> pairs, DictionaryShape shape = {});

	// Collections whose elements are pushed one by one onto the builder's
	// own stack, so that no element vector is made per collection: note
	// mark(), push the elements (a dictionary: key, value, key, value...),
	// and the matching ...From call takes everything pushed since the mark.
	// Collections may nest: an element made between mark and From may use
	// the stack itself, as long as it pops what it pushed.
	std::size_t mark() const { return pending_.size(); }
	void push(nrbf::Value v) { pending_.push_back(v); }
	nrbf::Value arrayFrom(const NetType& arrayType, std::size_t mark);
	nrbf::Value listFrom(const NetType& element, std::size_t mark, ListShape shape = {});
	nrbf::Value dictionaryFrom(const NetType& key, const NetType& value, std::size_t mark, DictionaryShape shape = {});

	// Hands the graph over with its root.
	nrbf::Graph take(nrbf::Value root);
	// The graph built since the last reset, with its root; it stays the
	// builder's and is valid until the next reset.
	const nrbf::Graph& graph(nrbf::Value root);
	// Starts the next graph (see above).
	void reset();

	bool ok() const { return error_.empty(); }
	const std::string& error() const { return error_; }
	const std::string& gameLibrary() const { return gameLibrary_; }

private:
	void fail(std::string message);
	int32_t library();
	const nrbf::MemberType& memberType(const NetType& type);
	uint32_t classType(const NetType& type, bool withPairs = true);
	// A new object of the graph in the next free place; a place used by an
	// earlier graph keeps its vectors' storage.
	uint32_t make(nrbf::ObjectKind kind, uint32_t type = 0, bool inlineValue = false);
	void setMembers(uint32_t object, const nrbf::Value* members, std::size_t count);
	nrbf::Value arrayOf(const nrbf::MemberType& element, std::initializer_list<int32_t> lengths,
		const nrbf::Value* elements, std::size_t count);
	nrbf::Value emptyItems(const NetType& element, const NetType& itemsType);
	uint32_t comparer(const NetType& comparerType);
	// The capacity tail of a list: the default of its element type.
	void padItems(const NetType& element, std::size_t mark, std::size_t capacity);

	nrbf::Graph graph_;
	// Objects of the graph being built; graph_.objects may hold more, left
	// from an earlier graph for their storage.
	std::size_t used_ = 0;
	std::vector<nrbf::Value> pending_;
	std::string gameLibrary_;
	int32_t libraryIndex_ = -1;
	std::string error_;
	std::map<std::string, NetMembers, std::less<>> declared_;
	// Keyed by the type itself: a save makes tens of thousands of values, and
	// building a type's name for each would cost more than the values.
	NetTypeMap<uint32_t> types_;
	NetTypeMap<uint32_t> neverFilledTypes_;
	NetTypeMap<nrbf::MemberType> memberTypes_;
	std::unordered_map<const void*, uint32_t> identities_;
	// The strings made for this graph by their text: an open-addressing
	// table kept between graphs, each place holding a string object's index
	// plus one (0: free) and its text's hash.
	struct StringPlace {
		uint32_t object = 0;
		uint32_t hash = 0;
	};
	std::vector<StringPlace> strings_;
	std::size_t stringCount_ = 0;
	void growStrings();
	CollectionTypes collections_;
	NetTypeMap<uint32_t> comparers_;
	NetTypeMap<uint32_t> emptyItems_;
};
