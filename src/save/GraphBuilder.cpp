/*
 * Turns calls that describe classes, values and collections into numbered objects of one graph. A
 * maker asks classType or memberType for the type record, takes a place through make, fills it,
 * and hands back a Value holding the object's index. Elements of a collection wait on the pending_
 * stack until a From call copies them into an array and pops them. The caches for types, strings,
 * comparers and empty arrays hold indices into graph_, so reset and take must drop those whose
 * targets go. The usual order is declare, build, then graph and reset, or take.
 */
#include "save/GraphBuilder.h"

#include <algorithm>

GraphBuilder::GraphBuilder(std::string gameLibrary) : gameLibrary_(std::move(gameLibrary)) {}

// Building goes on after an error, so a caller can make a whole graph and ask ok() once at the
// end.
void GraphBuilder::fail(std::string message)
{
	if (error_.empty())
		error_ = std::move(message);
}

void GraphBuilder::declare(const std::string& className, NetMembers members)
{
	auto found = declared_.find(className);
	if (found != declared_.end()) {
		// Equal members must leave the types alone: clearing them would add new class records to a
		// kept builder for every repeated declaration.
		if (found->second == members)
			return;
		// The types already made from the old members are made again; the
		// old ones stay in the graph's table, where nothing refers to them.
		types_.clear();
		neverFilledTypes_.clear();
		found->second = std::move(members);
		return;
	}
	declared_.emplace(className, std::move(members));
}

bool GraphBuilder::declares(std::string_view className) const
{
	return declared_.find(className) != declared_.end();
}

// The library record goes into the graph only once a game type needs it, as
// the reference serializer writes it only then.
int32_t GraphBuilder::library()
{
	if (libraryIndex_ < 0)
		libraryIndex_ = graph_.addLibrary(gameLibrary_);
	return libraryIndex_;
}

const nrbf::MemberType& GraphBuilder::memberType(const NetType& type)
{
	if (const nrbf::MemberType* found = memberTypes_.find(type))
		return *found;
	// library() is asked for game types only, since the call itself adds the library record to the
	// graph.
	nrbf::MemberType made = type.memberType(type.isGame() ? library() : -1, gameLibrary_);
	return memberTypes_.insert(type, std::move(made));
}

// Members are described through memberType, which makes no class record, so a class with a member
// of its own type does not recurse. The order in which members are added here is the order in
// which setMembers expects their values.
uint32_t GraphBuilder::classType(const NetType& type, bool withPairs)
{
	// A never-filled dictionary has one member fewer than a filled one of the same type, and both
	// can occur in one graph, so each form has its own record.
	auto& known = type.kind() == NetType::Kind::Dictionary && !withPairs ? neverFilledTypes_ : types_;
	if (const uint32_t* found = known.find(type))
		return *found;

	nrbf::ClassType c;
	c.name = type.name(gameLibrary_);
	auto add = [&](std::string name, const NetType& member) {
		c.memberNames.push_back(std::move(name));
		c.memberTypes.push_back(memberType(member));
	};
	switch (type.kind()) {
	case NetType::Kind::Class:
	case NetType::Kind::Struct:
	case NetType::Kind::Enum: {
		c.library = library();
		if (type.kind() == NetType::Kind::Enum) {
			add("value__", NetType::int32());
			break;
		}
		auto found = declared_.find(type.className());
		if (found == declared_.end()) {
			fail("the class " + type.className() + " was never declared");
			break;
		}
		for (const NetMember& m : found->second)
			add(m.name, m.type);
		break;
	}
	case NetType::Kind::List:
		add("_items", NetType::arrayOf(type.element()));
		add("_size", NetType::int32());
		add("_version", NetType::int32());
		break;
	case NetType::Kind::Dictionary:
		add("Version", NetType::int32());
		add("Comparer", NetType::comparerOf(type.key()));
		add("HashSize", NetType::int32());
		if (withPairs)
			add("KeyValuePairs", NetType::arrayOf(NetType::pairOf(type.key(), type.value())));
		break;
	case NetType::Kind::KeyValuePair:
		add("key", type.key());
		add("value", type.value());
		break;
	case NetType::Kind::Comparer:
		break;
	default:
		fail("a " + type.pattern() + " is not stored as a class");
		break;
	}
	uint32_t index = graph_.addType(std::move(c));
	known.insert(type, index);
	return index;
}

// Wipes what an earlier graph left in the place; clear() keeps the vectors' capacity. Growing
// graph_.objects can move the objects, so take a reference to one only after the last make call,
// and pass indices around. An array's element type is not reset here; the array makers set it.
uint32_t GraphBuilder::make(nrbf::ObjectKind kind, uint32_t type, bool inlineValue)
{
	uint32_t index = static_cast<uint32_t>(used_++);
	if (index == graph_.objects.size())
		graph_.objects.emplace_back();
	nrbf::Object& o = graph_.objects[index];
	o.kind = kind;
	o.inlineValue = inlineValue;
	o.id = 0;
	o.type = type;
	o.text.clear();
	o.lengths.clear();
	o.values.clear();
	return index;
}

// Values are matched to members by position. On a wrong count they are still stored, so ok() must
// be asked before the graph is used.
void GraphBuilder::setMembers(uint32_t object, const nrbf::Value* members, std::size_t count)
{
	nrbf::Object& o = graph_.objects.at(object);
	const nrbf::ClassType& c = graph_.types.at(o.type);
	if (count != c.memberNames.size())
		fail(c.name + " was given " + std::to_string(count) + " members, not " + std::to_string(c.memberNames.size()));
	o.values.assign(members, members + count);
}

// An object is known from begin on, before finish gives it values, which lets a cycle close. A
// null identity is never found.
std::optional<nrbf::Value> GraphBuilder::known(const void* identity) const
{
	if (!identity)
		return std::nullopt;
	auto found = identities_.find(identity);
	if (found == identities_.end())
		return std::nullopt;
	return nrbf::Value::object(found->second);
}

// The same identity passed twice makes a second object, and later look-ups find that one, so ask
// known first.
uint32_t GraphBuilder::begin(const NetType& type, const void* identity)
{
	uint32_t object = make(nrbf::ObjectKind::Class, classType(type));
	if (identity)
		identities_[identity] = object;
	return object;
}

void GraphBuilder::finish(uint32_t object, std::vector<nrbf::Value> members)
{
	setMembers(object, members.data(), members.size());
}

void GraphBuilder::finish(uint32_t object, std::initializer_list<nrbf::Value> members)
{
	setMembers(object, members.begin(), members.size());
}

// The size starts at 1024 and doubles, so it stays a power of two and `hash & mask` is the hash
// modulo the size. Every used place has to move, because its position depends on the mask.
void GraphBuilder::growStrings()
{
	std::vector<StringPlace> old = std::move(strings_);
	strings_.assign(old.empty() ? 1024 : old.size() * 2, StringPlace{});
	std::size_t mask = strings_.size() - 1;
	for (const StringPlace& place : old) {
		if (place.object == 0)
			continue;
		std::size_t i = place.hash & mask;
		while (strings_[i].object != 0)
			i = (i + 1) & mask;
		strings_[i] = place;
	}
}

nrbf::Value GraphBuilder::string(std::string_view text)
{
	// At least half the places stay free, so the probe below ends at the text or at a free place.
	// With 1024 places the 512th string still fits, as 512 * 2 is not above 1024; the next call
	// grows the table, even if its text is already there.
	if ((stringCount_ + 1) * 2 > strings_.size())
		growStrings();
	auto hash = static_cast<uint32_t>(std::hash<std::string_view>()(text));
	std::size_t mask = strings_.size() - 1;
	for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
		StringPlace& place = strings_[i];
		if (place.object == 0) {
			// make may move the objects but leaves strings_ alone, so `place` stays valid while
			// the text is reached by index.
			uint32_t object = make(nrbf::ObjectKind::String);
			graph_.objects[object].text.assign(text);
			place = {object + 1, hash};
			++stringCount_;
			return nrbf::Value::object(object);
		}
		if (place.hash == hash && graph_.objects[place.object - 1].text == text)
			return nrbf::Value::object(place.object - 1);
	}
}

nrbf::Value GraphBuilder::enumValue(const NetType& type, int32_t value)
{
	uint32_t object = make(nrbf::ObjectKind::Class, classType(type), true);
	nrbf::Value member = nrbf::Value::int32(value);
	setMembers(object, &member, 1);
	return nrbf::Value::object(object);
}

nrbf::Value GraphBuilder::structValue(const NetType& type, std::vector<nrbf::Value> members)
{
	uint32_t object = make(nrbf::ObjectKind::Class, classType(type), true);
	setMembers(object, members.data(), members.size());
	return nrbf::Value::object(object);
}

nrbf::Value GraphBuilder::structValue(const NetType& type, std::initializer_list<nrbf::Value> members)
{
	uint32_t object = make(nrbf::ObjectKind::Class, classType(type), true);
	setMembers(object, members.begin(), members.size());
	return nrbf::Value::object(object);
}

// Gives what a zeroed field of the type holds: 0 for primitives and enumerations, a struct with
// each member defaulted in turn, null for the other kinds. A declared struct of an int32 and a
// string gives {0, null}.
nrbf::Value GraphBuilder::defaultValue(const NetType& type)
{
	switch (type.kind()) {
	case NetType::Kind::Primitive: return nrbf::Value::raw(type.primitive(), 0);
	case NetType::Kind::Enum: return enumValue(type, 0);
	case NetType::Kind::Struct: {
		std::vector<nrbf::Value> members;
		if (auto found = declared_.find(type.className()); found != declared_.end()) {
			NetMembers copy = found->second;
			for (const NetMember& m : copy)
				members.push_back(defaultValue(m.type));
		}
		return structValue(type, std::move(members));
	}
	case NetType::Kind::KeyValuePair:
		return structValue(type, {defaultValue(type.key()), defaultValue(type.value())});
	default: return nrbf::Value::null();
	}
}

nrbf::Value GraphBuilder::arrayOf(
	const nrbf::MemberType& element, std::initializer_list<int32_t> lengths, const nrbf::Value* elements, std::size_t count)
{
	uint32_t object = make(nrbf::ObjectKind::Array);
	nrbf::Object& o = graph_.objects[object];
	o.element = element;
	o.lengths.assign(lengths);
	o.values.assign(elements, elements + count);
	return nrbf::Value::object(object);
}

// Elements come as one flat run whose length must be the product of the lengths: {2, 3} wants 6. A
// wrong rank gives null and makes no object; a wrong element count records the error and still
// makes the array.
nrbf::Value GraphBuilder::array(const NetType& arrayType, std::vector<int32_t> lengths, std::vector<nrbf::Value> elements)
{
	if (arrayType.kind() != NetType::Kind::Array || lengths.size() != static_cast<std::size_t>(arrayType.rank())) {
		fail("an array of " + arrayType.pattern() + " was given the wrong number of lengths");
		return nrbf::Value::null();
	}
	std::size_t count = 1;
	for (int32_t length : lengths)
		count *= static_cast<std::size_t>(length < 0 ? 0 : length);
	if (count != elements.size())
		fail("an array of " + arrayType.pattern() + " was given a wrong number of elements");
	const nrbf::MemberType& element = memberType(arrayType.element());
	uint32_t object = make(nrbf::ObjectKind::Array);
	nrbf::Object& o = graph_.objects[object];
	o.element = element;
	o.lengths = std::move(lengths);
	o.values = std::move(elements);
	return nrbf::Value::object(object);
}

nrbf::Value GraphBuilder::arrayFrom(const NetType& arrayType, std::size_t mark)
{
	std::size_t count = pending_.size() - mark;
	nrbf::Value made;
	if (arrayType.kind() != NetType::Kind::Array || arrayType.rank() != 1)
		fail("an array of " + arrayType.pattern() + " was given the wrong number of lengths");
	else
		made = arrayOf(memberType(arrayType.element()), {static_cast<int32_t>(count)}, pending_.data() + mark, count);
	// Popped on failure too, so that an enclosing collection finds only its own elements above its
	// mark.
	pending_.resize(mark);
	return made;
}

// Every list that never held anything shares the runtime's one empty array
// of its element type.
nrbf::Value GraphBuilder::emptyItems(const NetType& element, const NetType& itemsType)
{
	if (const uint32_t* found = emptyItems_.find(element))
		return nrbf::Value::object(*found);
	nrbf::Value backing = arrayOf(memberType(itemsType.element()), {0}, nullptr, 0);
	emptyItems_.insert(element, backing.index());
	return backing;
}

// Each spare place gets a default of its own, so a list of structs gets a separate object for
// each.
void GraphBuilder::padItems(const NetType& element, std::size_t mark, std::size_t capacity)
{
	while (pending_.size() - mark < capacity)
		pending_.push_back(defaultValue(element));
}

nrbf::Value GraphBuilder::list(const NetType& element, std::vector<nrbf::Value> items, ListShape shape)
{
	std::size_t mark = pending_.size();
	pending_.insert(pending_.end(), items.begin(), items.end());
	return listFrom(element, mark, shape);
}

nrbf::Value GraphBuilder::listFrom(const NetType& element, std::size_t mark, ListShape shape)
{
	// Counted before padItems pushes the spare places, or _size would include them. Three items at
	// capacity 4 give four places in _items, the last a default, and a _size of 3.
	int32_t size = static_cast<int32_t>(pending_.size() - mark);
	ListShape s = shape.resolved(size);
	const CollectionTypes::List& types = collections_.list(element);
	uint32_t type = classType(types.list);
	nrbf::Value backing;
	if (s.capacity == 0) {
		backing = emptyItems(element, types.items);
	} else {
		padItems(element, mark, static_cast<std::size_t>(s.capacity));
		std::size_t count = pending_.size() - mark;
		backing = arrayOf(memberType(element), {s.capacity}, pending_.data() + mark, count);
	}
	pending_.resize(mark);
	uint32_t object = make(nrbf::ObjectKind::Class, type);
	const nrbf::Value members[] = {backing, nrbf::Value::int32(size), nrbf::Value::int32(s.version)};
	setMembers(object, members, 3);
	return nrbf::Value::object(object);
}

// One object stands for the runtime's default comparer of the key type.
uint32_t GraphBuilder::comparer(const NetType& comparerType)
{
	if (const uint32_t* found = comparers_.find(comparerType))
		return *found;
	uint32_t made = make(nrbf::ObjectKind::Class, classType(comparerType));
	setMembers(made, nullptr, 0);
	comparers_.insert(comparerType, made);
	return made;
}

nrbf::Value GraphBuilder::dictionary(const NetType& key, const NetType& value,
	std::vector<std::pair<nrbf::Value, nrbf::Value>> pairs, DictionaryShape shape)
{
	std::size_t mark = pending_.size();
	for (const auto& [k, v] : pairs) {
		pending_.push_back(k);
		pending_.push_back(v);
	}
	return dictionaryFrom(key, value, mark, shape);
}

// The shape is settled first, since the bucket count chooses the class record. Four pairs with the
// default shape give Version 4 and HashSize 7; no pairs give 0 for both and no KeyValuePairs
// member. No pairs with a given HashSize of 7 store an empty pairs array.
nrbf::Value GraphBuilder::dictionaryFrom(const NetType& key, const NetType& value, std::size_t mark, DictionaryShape shape)
{
	int32_t count = static_cast<int32_t>((pending_.size() - mark) / 2);
	DictionaryShape s = shape.resolved(count);
	bool withPairs = s.hashSize > 0;
	const CollectionTypes::Dictionary& types = collections_.dictionary(key, value);
	uint32_t type = classType(types.dictionary, withPairs);
	uint32_t comparerObject = comparer(types.comparer);

	nrbf::Value pairsValue;
	if (withPairs) {
		// Each pair becomes a struct in place; the structs take the places of
		// the keys on the stack, which are read before they are written over.
		uint32_t pairType = classType(types.pair);
		// Counted from the mark, pair i is read from places 2i and 2i + 1 and written to place i,
		// so writing never overtakes reading: i = 2 reads 4 and 5 and writes 2.
		for (int32_t i = 0; i < count; ++i) {
			uint32_t pair = make(nrbf::ObjectKind::Class, pairType, true);
			setMembers(pair, pending_.data() + mark + 2 * static_cast<std::size_t>(i), 2);
			pending_[mark + static_cast<std::size_t>(i)] = nrbf::Value::object(pair);
		}
		pairsValue = arrayOf(memberType(types.pair), {count}, pending_.data() + mark, static_cast<std::size_t>(count));
	} else if (count > 0) {
		fail("a dictionary with pairs was given no buckets");
	}
	pending_.resize(mark);
	uint32_t object = make(nrbf::ObjectKind::Class, type);
	const nrbf::Value members[] = {nrbf::Value::int32(s.version), nrbf::Value::object(comparerObject),
		nrbf::Value::int32(s.hashSize), pairsValue};
	setMembers(object, members, withPairs ? 4 : 3);
	return nrbf::Value::object(object);
}

const nrbf::Graph& GraphBuilder::graph(nrbf::Value root)
{
	if (!root.isObject())
		fail("the root of a graph must be an object");
	graph_.root = root.index();
	// Drops the places left from a longer earlier graph, which would otherwise be handed over as
	// part of this one.
	graph_.objects.resize(used_);
	return graph_;
}

// Object indices start from 0 again, so every map that holds them is emptied. The type caches and
// libraryIndex_ stay valid because the graph keeps its type and library tables.
void GraphBuilder::reset()
{
	used_ = 0;
	pending_.clear();
	graph_.decimals.clear();
	graph_.root = 0;
	error_.clear();
	identities_.clear();
	std::fill(strings_.begin(), strings_.end(), StringPlace{});
	stringCount_ = 0;
	comparers_.clear();
	emptyItems_.clear();
}

// The type and library tables leave with the graph, so their cached indices are dropped along with
// the object indices. The declarations stay and serve the next graph.
nrbf::Graph GraphBuilder::take(nrbf::Value root)
{
	graph(root);
	nrbf::Graph out = std::move(graph_);
	graph_ = nrbf::Graph();
	used_ = 0;
	libraryIndex_ = -1;
	types_.clear();
	neverFilledTypes_.clear();
	memberTypes_.clear();
	collections_.clear();
	identities_.clear();
	strings_.clear();
	stringCount_ = 0;
	comparers_.clear();
	emptyItems_.clear();
	pending_.clear();
	return out;
}
