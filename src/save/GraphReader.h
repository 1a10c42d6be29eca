#pragma once

// Reads the game's data back out of a decoded save graph by member name,
// checking every stored shape on the way: a class's name (whatever library
// the file names), a member that must be there, a primitive of the declared
// width, an enumeration's nested value, a list's or dictionary's inner
// members. The first problem is kept as a plain error naming the class and
// the member ("Hero.level: holds System.String, not System.Int32"); every
// later call returns a default, so a reader runs to its end and the caller
// asks ok() once.
//
// Objects with identity are recalled by their index in the graph: the caller
// remembers what it made for an index, and a second holder of the same
// object gets the same thing back.

#include "save/DictionaryShape.h"
#include "save/ListShape.h"
#include "save/NetType.h"
#include "save/CollectionTypes.h"
#include "save/NetTypeMap.h"

#include "nrbf/Graph.h"
#include "nrbf/TypeName.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

class GraphReader {
public:
	explicit GraphReader(const nrbf::Graph& graph);

	bool ok() const { return error_.empty(); }
	const std::string& error() const { return error_; }
	// Keeps `message` as the error if there is none yet; returns false.
	bool fail(std::string message);
	const nrbf::Graph& graph() const { return graph_; }

	// The object a value refers to, of the given type; nullopt for a null
	// value (no error) or a mismatch (error set).
	std::optional<uint32_t> object(const nrbf::Value& v, const NetType& type, std::string_view where);
	// The class name of an object, without its library.
	std::string className(uint32_t object) const;

	// Members by name.
	nrbf::Value member(uint32_t object, std::string_view name);
	bool has(uint32_t object, std::string_view name) const;
	int32_t int32(uint32_t object, std::string_view name);
	int64_t int64(uint32_t object, std::string_view name);
	bool boolean(uint32_t object, std::string_view name);
	float single(uint32_t object, std::string_view name);
	std::optional<std::string> string(uint32_t object, std::string_view name);
	int32_t enumValue(uint32_t object, std::string_view name, const NetType& type);

	// Values.
	int32_t asInt32(const nrbf::Value& v, std::string_view where);
	int64_t asInt64(const nrbf::Value& v, std::string_view where);
	bool asBoolean(const nrbf::Value& v, std::string_view where);
	float asSingle(const nrbf::Value& v, std::string_view where);
	std::optional<std::string> asString(const nrbf::Value& v, std::string_view where);
	int32_t asEnum(const nrbf::Value& v, const NetType& type, std::string_view where);
	// A struct held in place: the object of its members.
	std::optional<uint32_t> asStruct(const nrbf::Value& v, const NetType& type, std::string_view where);

	// Collections; nullopt for a null value or a mismatch. The elements are
	// the stored values, for the caller to read with the functions above.
	// The ...Of forms give a view into the graph instead of a copy.
	std::optional<std::span<const nrbf::Value>> arrayOf(const nrbf::Value& v, const NetType& arrayType,
		std::string_view where, std::span<const int32_t>* lengths = nullptr);
	std::optional<std::span<const nrbf::Value>> listOf(
		const nrbf::Value& v, const NetType& element, std::string_view where, ListShape* shape = nullptr);
	std::optional<std::vector<nrbf::Value>> array(
		const nrbf::Value& v, const NetType& arrayType, std::string_view where, std::vector<int32_t>* lengths = nullptr);
	std::optional<std::vector<nrbf::Value>> list(
		const nrbf::Value& v, const NetType& element, std::string_view where, ListShape* shape = nullptr);
	std::optional<std::vector<std::pair<nrbf::Value, nrbf::Value>>> dictionary(const nrbf::Value& v, const NetType& key,
		const NetType& value, std::string_view where, DictionaryShape* shape = nullptr);

	// Identity.
	template <class T>
	T* recall(uint32_t object) const;
	template <class T>
	void remember(uint32_t object, T* made);

private:
	std::string where(uint32_t object, std::string_view member) const;
	bool primitive(const nrbf::Value& v, nrbf::PrimitiveType type, std::string_view where);
	bool primitiveMember(uint32_t object, std::string_view name, nrbf::PrimitiveType type, nrbf::Value& v);
	const nrbf::TypeName* typeName(uint32_t object);
	bool nameFits(uint32_t object, const NetType& type);
	const std::optional<nrbf::TypeName>& patternOf(const NetType& type);
	// The member's value when it is a primitive of that type.
	const nrbf::Value* primitiveAt(uint32_t object, std::size_t member, nrbf::PrimitiveType type) const;

	const nrbf::Graph& graph_;
	std::string error_;
	// The stored names by class type, and by full name for arrays; the
	// patterns they are matched against by the type asked for.
	std::vector<std::optional<nrbf::TypeName>> classNames_;
	std::vector<bool> classNamed_;
	// Per class type, the last type its name was found to fit: a file holds
	// thousands of objects of a class, all asked for as the same type, and
	// comparing a type with a copy of itself is immediate.
	std::vector<std::optional<NetType>> classFits_;
	// Arrays are keyed by what makes up their name, so that a look-up builds
	// no text; the class name is a view into the graph, which outlives this.
	struct ArrayKey {
		nrbf::BinaryType binary;
		nrbf::PrimitiveType primitive;
		int32_t library;
		std::size_t rank;
		std::string_view className;
		bool operator==(const ArrayKey&) const = default;
	};
	struct ArrayKeyHash {
		std::size_t operator()(const ArrayKey& k) const;
	};
	std::unordered_map<ArrayKey, std::optional<nrbf::TypeName>, ArrayKeyHash> names_;
	// The array types found to fit, a few dozen at most.
	struct ArrayFit {
		NetType type;
		ArrayKey key;
	};
	std::vector<ArrayFit> arrayFits_;
	NetTypeMap<std::optional<nrbf::TypeName>> patterns_;
	// By object index, laid out at the first remember: shared objects are a
	// few hundred look-ups a save, each one a plain index.
	struct Made {
		void* pointer = nullptr;
		std::type_index type = std::type_index(typeid(void));
	};
	std::vector<Made> made_;
	CollectionTypes collections_;
	// Per class type, the member after the one read last: readers take a
	// class's members in their stored order, so the next name asked for is
	// nearly always there and the linear search is skipped.
	std::vector<uint32_t> nextMember_;
};

template <class T>
T* GraphReader::recall(uint32_t object) const
{
	if (object >= made_.size() || !made_[object].pointer || made_[object].type != std::type_index(typeid(T)))
		return nullptr;
	return static_cast<T*>(made_[object].pointer);
}

template <class T>
void GraphReader::remember(uint32_t object, T* made)
{
	if (made_.size() <= object)
		made_.resize(std::max<std::size_t>(graph_.objects.size(), object + 1));
	made_[object] = Made{made, std::type_index(typeid(T))};
}
