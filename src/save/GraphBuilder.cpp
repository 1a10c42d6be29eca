#include "save/GraphBuilder.h"

namespace {

// The size of the last graph built: the next save is about as big, and
// growing the object table by doubling would copy every object several times.
std::size_t lastObjects = 0;

} // namespace

GraphBuilder::GraphBuilder(std::string gameLibrary) : gameLibrary_(std::move(gameLibrary))
{
	graph_.objects.reserve(lastObjects + lastObjects / 8);
}

void GraphBuilder::fail(std::string message)
{
	if (error_.empty())
		error_ = std::move(message);
}

void GraphBuilder::declare(const std::string& className, NetMembers members)
{
	declared_[className] = std::move(members);
}

// The library record goes into the graph only once a game type needs it, as
// the reference serializer writes it only then.
int32_t GraphBuilder::library()
{
	if (libraryIndex_ < 0)
		libraryIndex_ = graph_.addLibrary(gameLibrary_);
	return libraryIndex_;
}

nrbf::MemberType GraphBuilder::memberType(const NetType& type)
{
	if (auto found = memberTypes_.find(type); found != memberTypes_.end())
		return found->second;
	nrbf::MemberType made = type.memberType(type.isGame() ? library() : -1, gameLibrary_);
	memberTypes_.emplace(type, made);
	return made;
}

uint32_t GraphBuilder::classType(const NetType& type, bool withPairs)
{
	auto& known = type.kind() == NetType::Kind::Dictionary && !withPairs ? neverFilledTypes_ : types_;
	if (auto found = known.find(type); found != known.end())
		return found->second;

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
	known.emplace(type, index);
	return index;
}

std::optional<nrbf::Value> GraphBuilder::known(const void* identity) const
{
	if (!identity)
		return std::nullopt;
	auto found = identities_.find(identity);
	if (found == identities_.end())
		return std::nullopt;
	return nrbf::Value::object(found->second);
}

uint32_t GraphBuilder::begin(const NetType& type, const void* identity)
{
	uint32_t object = graph_.addClass(classType(type), {});
	if (identity)
		identities_[identity] = object;
	return object;
}

void GraphBuilder::finish(uint32_t object, std::vector<nrbf::Value> members)
{
	nrbf::Object& o = graph_.objects.at(object);
	const nrbf::ClassType& c = graph_.types.at(o.type);
	if (members.size() != c.memberNames.size())
		fail(c.name + " was given " + std::to_string(members.size()) + " members, not " +
			std::to_string(c.memberNames.size()));
	o.values = std::move(members);
}

nrbf::Value GraphBuilder::string(std::string_view text)
{
	if (auto found = strings_.find(text); found != strings_.end())
		return nrbf::Value::object(found->second);
	std::string key(text);
	uint32_t object = graph_.addString(key);
	strings_.emplace(std::move(key), object);
	return nrbf::Value::object(object);
}

nrbf::Value GraphBuilder::enumValue(const NetType& type, int32_t value)
{
	return nrbf::Value::object(graph_.addClass(classType(type), {nrbf::Value::int32(value)}, true));
}

nrbf::Value GraphBuilder::structValue(const NetType& type, std::vector<nrbf::Value> members)
{
	uint32_t object = graph_.addClass(classType(type), {}, true);
	finish(object, std::move(members));
	return nrbf::Value::object(object);
}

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
	return nrbf::Value::object(graph_.addArray(memberType(arrayType.element()), std::move(lengths), std::move(elements)));
}

const GraphBuilder::ListTypes& GraphBuilder::listTypes(const NetType& element)
{
	auto found = listTypes_.find(element);
	if (found == listTypes_.end())
		found = listTypes_.emplace(element, ListTypes{NetType::listOf(element), NetType::arrayOf(element)}).first;
	return found->second;
}

const GraphBuilder::DictionaryTypes& GraphBuilder::dictionaryTypes(const NetType& key, const NetType& value)
{
	auto& byValue = dictionaryTypes_[key];
	auto found = byValue.find(value);
	if (found == byValue.end()) {
		NetType pair = NetType::pairOf(key, value);
		NetType pairs = NetType::arrayOf(pair);
		found = byValue
		            .emplace(value, DictionaryTypes{NetType::dictionaryOf(key, value), NetType::comparerOf(key),
		                                std::move(pair), std::move(pairs)})
		            .first;
	}
	return found->second;
}

nrbf::Value GraphBuilder::list(const NetType& element, std::vector<nrbf::Value> items, ListShape shape)
{
	int32_t size = static_cast<int32_t>(items.size());
	ListShape s = shape.resolved(size);
	const ListTypes& types = listTypes(element);
	uint32_t type = classType(types.list);
	nrbf::Value backing;
	if (s.capacity == 0) {
		// Every list that never held anything shares the runtime's one empty
		// array of its element type.
		auto found = emptyItems_.find(element);
		if (found == emptyItems_.end()) {
			backing = array(types.items, {0}, {});
			emptyItems_.emplace(element, backing.index());
		} else {
			backing = nrbf::Value::object(found->second);
		}
	} else {
		items.reserve(static_cast<std::size_t>(s.capacity));
		while (items.size() < static_cast<std::size_t>(s.capacity))
			items.push_back(defaultValue(element));
		backing = array(types.items, {s.capacity}, std::move(items));
	}
	return nrbf::Value::object(graph_.addClass(type, {backing, nrbf::Value::int32(size), nrbf::Value::int32(s.version)}));
}

nrbf::Value GraphBuilder::dictionary(const NetType& key, const NetType& value,
	std::vector<std::pair<nrbf::Value, nrbf::Value>> pairs, DictionaryShape shape)
{
	int32_t count = static_cast<int32_t>(pairs.size());
	DictionaryShape s = shape.resolved(count);
	bool withPairs = s.hashSize > 0;
	const DictionaryTypes& types = dictionaryTypes(key, value);
	uint32_t type = classType(types.dictionary, withPairs);

	// One object stands for the runtime's default comparer of the key type.
	const NetType& comparerType = types.comparer;
	auto found = comparers_.find(comparerType);
	uint32_t comparer;
	if (found == comparers_.end()) {
		comparer = graph_.addClass(classType(comparerType), {});
		comparers_.emplace(comparerType, comparer);
	} else {
		comparer = found->second;
	}

	std::vector<nrbf::Value> members = {
		nrbf::Value::int32(s.version), nrbf::Value::object(comparer), nrbf::Value::int32(s.hashSize)};
	if (withPairs) {
		std::vector<nrbf::Value> elements;
		elements.reserve(pairs.size());
		for (auto& [k, v] : pairs)
			elements.push_back(structValue(types.pair, {k, v}));
		members.push_back(array(types.pairs, {count}, std::move(elements)));
	} else if (count > 0) {
		fail("a dictionary with pairs was given no buckets");
	}
	return nrbf::Value::object(graph_.addClass(type, std::move(members)));
}

nrbf::Graph GraphBuilder::take(nrbf::Value root)
{
	if (!root.isObject())
		fail("the root of a graph must be an object");
	graph_.root = root.index();
	lastObjects = graph_.objects.size();
	nrbf::Graph out = std::move(graph_);
	graph_ = nrbf::Graph();
	libraryIndex_ = -1;
	types_.clear();
	neverFilledTypes_.clear();
	memberTypes_.clear();
	listTypes_.clear();
	dictionaryTypes_.clear();
	identities_.clear();
	strings_.clear();
	comparers_.clear();
	emptyItems_.clear();
	return out;
}
