/*
 * Converts a Model to an object graph and back. read looks at the root's kind and class name and
 * fills the matching part of the model; write finds the part that is filled and builds the graph
 * from it, after declaring the class layouts. The small helpers come in pairs, one for each
 * direction, and pass list and dictionary shapes along with the contents. Rows and units keep
 * their identity: writers ask the builder whether a pointer is known, readers ask the reader to
 * recall an object, and both register an object before going into its members.
 */
#include "FixtureShapes.h"

namespace fixture {

namespace {

const NetType kKind = NetType::gameEnum("Kind");
const NetType kSlot = NetType::gameEnum("Slot");
const NetType kCell = NetType::gameStruct("Cell");
const NetType kRow = NetType::gameClass("Row");
const NetType kUnit = NetType::gameClass("Unit");
// Has no declare call below; it serves as the element type of Root's list, whose entries are
// RecordA or RecordB objects.
const NetType kIRecord = NetType::gameClass("IRecord");
const NetType kRecordA = NetType::gameClass("RecordA");
const NetType kRecordB = NetType::gameClass("RecordB");
const NetType kInts = NetType::arrayOf(NetType::int32());
const NetType kIntGrid = NetType::arrayOf(NetType::int32(), 2);
const NetType kFloatGrid = NetType::arrayOf(NetType::single(), 2);
const NetType kKinds = NetType::arrayOf(kKind);

// Gives the builder each class's member names, types and order. The writers below hand finish bare
// values without names, so a member moved here must move in the matching finish call too, and the
// readers must ask for the same name.
void declare(GraphBuilder& b)
{
	b.declare("Cell", {{"x", NetType::int32()}, {"y", NetType::single()}, {"label", NetType::string()}});
	b.declare("Row", {{"id", NetType::int32()}, {"name", NetType::string()}, {"cost", kInts}, {"kind", kKind}});
	// The base class members baseKind and state come after the class's own, and unit passes them
	// last for that reason.
	b.declare("Unit", {{"id", NetType::int32()}, {"info", kRow}, {"cell", kCell}, {"title", NetType::string()},
		{"reward", kIntGrid}, {"kinds", kKinds}, {"alive", NetType::boolean()}, {"big", NetType::int64()},
		{"friends", NetType::listOf(kUnit)}, {"baseKind", kKind}, {"state", NetType::int32()}});
	b.declare("Lists", {{"rows", NetType::listOf(kRow)}, {"cells", NetType::listOf(kCell)},
		{"kinds", NetType::listOf(kKind)}, {"strings", NetType::listOf(NetType::string())},
		{"intArrays", NetType::listOf(kInts)}, {"empty", NetType::listOf(kUnit)},
		{"ints", NetType::listOf(NetType::int32())}});
	NetType intRow = NetType::dictionaryOf(NetType::int32(), kRow);
	NetType kindFloat = NetType::dictionaryOf(kKind, NetType::single());
	b.declare("Dicts", {{"never", intRow}, {"filled", intRow}, {"cleared", intRow}, {"byKind", kindFloat},
		{"byKindNever", kindFloat}, {"byKindCleared", kindFloat},
		{"grids", NetType::dictionaryOf(kKind, kFloatGrid)}, {"slots", NetType::dictionaryOf(kSlot, kUnit)},
		{"chapters", NetType::dictionaryOf(NetType::int32(), NetType::listOf(kRow))}});
	b.declare("RecordA", {{"units", NetType::dictionaryOf(NetType::int32(), kUnit)}, {"working", NetType::listOf(kUnit)},
		{"count", NetType::int32()}});
	b.declare("RecordB", {{"slots", NetType::dictionaryOf(kSlot, kUnit)}, {"boss", kUnit},
		{"cells", NetType::arrayOf(kCell)}, {"flag", NetType::boolean()}});
	b.declare("Root", {{"saves", NetType::listOf(kIRecord)}});
}

// Writing.

nrbf::Value text(GraphBuilder& b, const std::optional<std::string>& s)
{
	return s ? b.string(*s) : nrbf::Value::null();
}

// A missing vector becomes null and an empty one an array of length 0. For {5, 7} the lengths are
// {2} and the elements 5 and 7.
nrbf::Value ints(GraphBuilder& b, const std::optional<std::vector<int32_t>>& v)
{
	if (!v)
		return nrbf::Value::null();
	std::vector<nrbf::Value> e;
	for (int32_t i : *v)
		e.push_back(nrbf::Value::int32(i));
	return b.array(kInts, {static_cast<int32_t>(v->size())}, std::move(e));
}

// Cells are stored flat beside their lengths, so a 2 by 3 grid has lengths {2, 3} and six cells.
// Nothing here compares the two, so whoever fills a Grid must keep the product of the lengths
// equal to the cell count.
template <class T, class Make>
nrbf::Value grid(GraphBuilder& b, const NetType& type, const std::optional<Grid<T>>& g, Make make)
{
	if (!g)
		return nrbf::Value::null();
	std::vector<nrbf::Value> e;
	for (T v : g->cells)
		e.push_back(make(v));
	return b.array(type, g->lengths, std::move(e));
}

// A struct is a value without identity, so there is no lookup for a known pointer here: two equal
// cells are written out twice.
nrbf::Value cell(GraphBuilder& b, const Cell& c)
{
	return b.structValue(kCell, {nrbf::Value::int32(c.x), nrbf::Value::single(c.y), text(b, c.label)});
}

nrbf::Value row(GraphBuilder& b, const Row* r)
{
	if (!r)
		return nrbf::Value::null();
	// A row reached a second time yields the value of the object already made, so two units
	// sharing one Row still share it in the graph.
	if (auto known = b.known(r))
		return *known;
	uint32_t o = b.begin(kRow, r);
	b.finish(o, {nrbf::Value::int32(r->id), text(b, r->name), ints(b, r->cost), b.enumValue(kKind, r->kind)});
	return nrbf::Value::object(o);
}

// The shape goes to the builder with the items because the items alone don't describe the stored
// list; readList takes it from the reader.
template <class T, class Make>
nrbf::Value list(GraphBuilder& b, const NetType& element, const List<T>& l, Make make)
{
	std::vector<nrbf::Value> items;
	for (const T& v : l.items)
		items.push_back(make(v));
	return b.list(element, std::move(items), l.shape);
}

template <class K, class V, class MakeKey, class MakeValue>
nrbf::Value dict(GraphBuilder& b, const NetType& key, const NetType& value, const Dict<K, V>& d, MakeKey makeKey,
	MakeValue makeValue)
{
	std::vector<std::pair<nrbf::Value, nrbf::Value>> pairs;
	for (const auto& [k, v] : d.pairs) {
		// The key is made in a statement of its own: C++ leaves the order of function arguments
		// open, and both makers may call the builder, so this fixes key before value.
		nrbf::Value kv = makeKey(k);
		pairs.emplace_back(kv, makeValue(v));
	}
	return b.dictionary(key, value, std::move(pairs), d.shape);
}

// Writes a unit and, through friends, whatever units it reaches. The order of the local variables
// sets which builder call runs first, while the list given to finish sets which member gets which
// value; kinds is built before info yet stands sixth in finish.
nrbf::Value unit(GraphBuilder& b, const Unit* u)
{
	if (!u)
		return nrbf::Value::null();
	if (auto known = b.known(u))
		return *known;
	// begin comes before the friends are written. If A lists B and B lists A, the second visit to
	// A finds it known and returns its value; registered later, the two would call each other
	// without end.
	uint32_t o = b.begin(kUnit, u);
	std::optional<std::vector<int32_t>> kinds = u->kinds;
	nrbf::Value kindsValue = nrbf::Value::null();
	// An empty kinds still becomes an array of length 0; null is kept for a missing one.
	if (kinds) {
		std::vector<nrbf::Value> e;
		for (int32_t k : *kinds)
			e.push_back(b.enumValue(kKind, k));
		kindsValue = b.array(kKinds, {static_cast<int32_t>(kinds->size())}, std::move(e));
	}
	nrbf::Value info = row(b, u->info);
	nrbf::Value c = cell(b, u->cell);
	nrbf::Value title = text(b, u->title);
	nrbf::Value reward = grid(b, kIntGrid, u->reward, nrbf::Value::int32);
	nrbf::Value friends = u->friends ? list(b, kUnit, *u->friends, [&](const Unit* f) { return unit(b, f); })
	                                 : nrbf::Value::null();
	b.finish(o, {nrbf::Value::int32(u->id), info, c, title, reward, kindsValue, nrbf::Value::boolean(u->alive),
		nrbf::Value::int64(u->big), friends, b.enumValue(kKind, u->baseKind), nrbf::Value::int32(u->state)});
	return nrbf::Value::object(o);
}

// The key type decides how the stored integer is written: key 3 becomes the Slot enum value 3
// under kSlot and a plain int32 3 otherwise. readUnits makes the same choice when reading.
nrbf::Value units(GraphBuilder& b, const NetType& key, const Dict<int32_t, Unit*>& d)
{
	return dict(
		b, key, kUnit, d,
		[&](int32_t k) { return key == kSlot ? b.enumValue(kSlot, k) : nrbf::Value::int32(k); },
		[&](const Unit* u) { return unit(b, u); });
}

nrbf::Value writeLists(GraphBuilder& b, const Lists& l)
{
	// begin gets no pointer, since this object is the root and nothing in the model points back to
	// it.
	uint32_t o = b.begin(NetType::gameClass("Lists"));
	// A braced list is evaluated from left to right, so the seven lists are built in the order in
	// which declare names them.
	b.finish(o, {list(b, kRow, l.rows, [&](const Row* r) { return row(b, r); }),
		list(b, kCell, l.cells, [&](const Cell& c) { return cell(b, c); }),
		list(b, kKind, l.kinds, [&](int32_t k) { return b.enumValue(kKind, k); }),
		list(b, NetType::string(), l.strings, [&](const std::optional<std::string>& s) { return text(b, s); }),
		list(b, kInts, l.intArrays, [&](const std::optional<std::vector<int32_t>>& v) { return ints(b, v); }),
		list(b, kUnit, l.empty, [&](const Unit* u) { return unit(b, u); }),
		list(b, NetType::int32(), l.ints, [&](int32_t i) { return nrbf::Value::int32(i); })});
	return nrbf::Value::object(o);
}

nrbf::Value writeDicts(GraphBuilder& b, const Dicts& d)
{
	uint32_t o = b.begin(NetType::gameClass("Dicts"));
	auto intKey = [](int32_t k) { return nrbf::Value::int32(k); };
	auto kindKey = [&](int32_t k) { return b.enumValue(kKind, k); };
	auto rowValue = [&](const Row* r) { return row(b, r); };
	auto floatValue = [](float f) { return nrbf::Value::single(f); };
	// Filled by position: three dictionaries with row values, three with float values, then grids,
	// slots and chapters. That is the order declared for Dicts, so a push moved here would put its
	// value under another member's name.
	std::vector<nrbf::Value> m;
	for (const auto* x : {&d.never, &d.filled, &d.cleared})
		m.push_back(dict(b, NetType::int32(), kRow, *x, intKey, rowValue));
	for (const auto* x : {&d.byKind, &d.byKindNever, &d.byKindCleared})
		m.push_back(dict(b, kKind, NetType::single(), *x, kindKey, floatValue));
	m.push_back(dict(b, kKind, kFloatGrid, d.grids, kindKey,
		[&](const std::optional<Grid<float>>& g) { return grid(b, kFloatGrid, g, nrbf::Value::single); }));
	m.push_back(units(b, kSlot, d.slots));
	// A chapter without a list is written as null, one with an empty list as a list without items.
	m.push_back(dict(b, NetType::int32(), NetType::listOf(kRow), d.chapters, intKey,
		[&](const std::optional<List<Row*>>& l) { return l ? list(b, kRow, *l, rowValue) : nrbf::Value::null(); }));
	b.finish(o, std::move(m));
	return nrbf::Value::object(o);
}

// The pointer must not be null, as it is read without a test. Units that stand in both the
// dictionary and the working list become one object, because unit looks them up by address.
nrbf::Value writeRecordA(GraphBuilder& b, const RecordA* a)
{
	if (auto known = b.known(a))
		return *known;
	uint32_t o = b.begin(kRecordA, a);
	nrbf::Value u = units(b, NetType::int32(), a->units);
	nrbf::Value w = list(b, kUnit, a->working, [&](const Unit* x) { return unit(b, x); });
	b.finish(o, {u, w, nrbf::Value::int32(a->count)});
	return nrbf::Value::object(o);
}

// Takes a pointer that must not be null: write comes here when a pair has no RecordA, so such a
// pair needs its second half set. readRoot fills pairs that way.
nrbf::Value writeRecordB(GraphBuilder& b, const RecordB* r)
{
	if (auto known = b.known(r))
		return *known;
	uint32_t o = b.begin(kRecordB, r);
	nrbf::Value slots = units(b, kSlot, r->slots);
	nrbf::Value boss = unit(b, r->boss);
	nrbf::Value cells = nrbf::Value::null();
	// As with the other optional arrays, missing cells give null and an empty vector gives an
	// array of length 0.
	if (r->cells) {
		std::vector<nrbf::Value> e;
		for (const Cell& c : *r->cells)
			e.push_back(cell(b, c));
		cells = b.array(NetType::arrayOf(kCell), {static_cast<int32_t>(r->cells->size())}, std::move(e));
	}
	b.finish(o, {slots, boss, cells, nrbf::Value::boolean(r->flag)});
	return nrbf::Value::object(o);
}

// Reading.

std::optional<std::vector<int32_t>> readInts(GraphReader& r, const nrbf::Value& v, const std::string& where)
{
	// When the reader yields no elements the result is nullopt, which ints turns back into null;
	// an empty array gives an empty vector instead.
	auto e = r.array(v, kInts, where);
	if (!e)
		return std::nullopt;
	std::vector<int32_t> out;
	for (const nrbf::Value& x : *e)
		out.push_back(r.asInt32(x, where));
	return out;
}

// The reverse of grid: the reader fills the lengths through the pointer and the elements are
// appended in the order it returns them, so the flat layout goes back unchanged.
template <class T, class Take>
std::optional<Grid<T>> readGrid(GraphReader& r, const NetType& type, const nrbf::Value& v, const std::string& where, Take take)
{
	Grid<T> g;
	auto e = r.array(v, type, where, &g.lengths);
	if (!e)
		return std::nullopt;
	for (const nrbf::Value& x : *e)
		g.cells.push_back(take(x));
	return g;
}

Cell readCell(GraphReader& r, const nrbf::Value& v)
{
	Cell c;
	// If the value yields no struct, the cell keeps its defaults: x and y 0, no label.
	if (auto o = r.asStruct(v, kCell, "Cell")) {
		c.x = r.int32(*o, "x");
		c.y = r.single(*o, "y");
		c.label = r.string(*o, "label");
	}
	return c;
}

Row* readRow(GraphReader& r, Model& m, const nrbf::Value& v, const std::string& where)
{
	auto o = r.object(v, kRow, where);
	if (!o)
		return nullptr;
	// An object read before gives the same Row pointer again, which is what lets row see the
	// sharing when the model is written.
	if (Row* known = r.recall<Row>(*o))
		return known;
	// rows is a deque, so adding at the end leaves the addresses of earlier rows valid. In a
	// vector, growth would leave dangling the pointers held by units, lists and the reader.
	Row& row = m.rows.emplace_back();
	r.remember(*o, &row);
	row.id = r.int32(*o, "id");
	row.name = r.string(*o, "name");
	row.cost = readInts(r, r.member(*o, "cost"), "Row.cost");
	row.kind = r.enumValue(*o, "kind", kKind);
	return &row;
}

// T appears in no parameter type, so callers must name it. Without a list the result is nullopt
// and the shape is dropped with it; otherwise take turns each stored value into an item, in order.
template <class T, class Take>
std::optional<List<T>> readList(GraphReader& r, const NetType& element, const nrbf::Value& v, const std::string& where, Take take)
{
	List<T> l;
	auto items = r.list(v, element, where, &l.shape);
	if (!items)
		return std::nullopt;
	for (const nrbf::Value& x : *items)
		l.items.push_back(take(x));
	return l;
}

template <class K, class V, class TakeKey, class TakeValue>
Dict<K, V> readDict(GraphReader& r, const NetType& key, const NetType& value, const nrbf::Value& v,
	const std::string& where, TakeKey takeKey, TakeValue takeValue)
{
	Dict<K, V> d;
	// The result is not optional, unlike a list's: when the reader gives no pairs, the dictionary
	// comes back empty with the shape as the reader left it, and dict hands that shape to the
	// builder.
	if (auto pairs = r.dictionary(v, key, value, where, &d.shape))
		for (const auto& [k, x] : *pairs)
			d.pairs.emplace_back(takeKey(k), takeValue(x));
	return d;
}

// Reads a unit once per stored object and returns the same pointer on later references. A null
// object gives nullptr, which unit writes back as null.
Unit* readUnit(GraphReader& r, Model& m, const nrbf::Value& v, const std::string& where)
{
	auto o = r.object(v, kUnit, where);
	if (!o)
		return nullptr;
	if (Unit* known = r.recall<Unit>(*o))
		return known;
	Unit& u = m.units.emplace_back();
	// Remembered before its members are read, so a friend that points back here ends the
	// recursion. That friend gets a pointer to a unit still being filled, so it may keep the
	// address but not rely on the members yet. The reference u outlives the nested reads because a
	// deque doesn't move its elements when it grows at the end.
	r.remember(*o, &u);
	u.id = r.int32(*o, "id");
	u.info = readRow(r, m, r.member(*o, "info"), "Unit.info");
	u.cell = readCell(r, r.member(*o, "cell"));
	u.title = r.string(*o, "title");
	u.reward = readGrid<int32_t>(r, kIntGrid, r.member(*o, "reward"), "Unit.reward",
		[&](const nrbf::Value& x) { return r.asInt32(x, "Unit.reward"); });
	if (auto kinds = r.array(r.member(*o, "kinds"), kKinds, "Unit.kinds")) {
		// Set before the loop, so an array without elements is still present and is not written
		// back as null.
		u.kinds.emplace();
		for (const nrbf::Value& k : *kinds)
			u.kinds->push_back(r.asEnum(k, kKind, "Unit.kinds"));
	}
	u.alive = r.boolean(*o, "alive");
	u.big = r.int64(*o, "big");
	u.friends = readList<Unit*>(r, kUnit, r.member(*o, "friends"), "Unit.friends",
		[&](const nrbf::Value& x) { return readUnit(r, m, x, "Unit.friends"); });
	u.baseKind = r.enumValue(*o, "baseKind", kKind);
	u.state = r.int32(*o, "state");
	return &u;
}

// The mirror of units. Both key kinds end up as int32_t in the model, so the caller must pass the
// same key type here as when writing.
Dict<int32_t, Unit*> readUnits(GraphReader& r, Model& m, const NetType& key, const nrbf::Value& v, const std::string& where)
{
	return readDict<int32_t, Unit*>(
		r, key, kUnit, v, where,
		[&](const nrbf::Value& k) { return key == kSlot ? r.asEnum(k, kSlot, where) : r.asInt32(k, where); },
		[&](const nrbf::Value& x) { return readUnit(r, m, x, where); });
}

void readLists(GraphReader& r, Model& m, uint32_t o)
{
	// Creating the part also marks which fixture this is, since write picks its branch by which
	// optional is set.
	Lists& l = m.lists.emplace();
	auto rowFn = [&](const nrbf::Value& x) { return readRow(r, m, x, "Lists.rows"); };
	// The members of Lists are not optional, so a list that yields nothing becomes one without
	// items and with a default shape.
	l.rows = readList<Row*>(r, kRow, r.member(o, "rows"), "Lists.rows", rowFn).value_or(List<Row*>{});
	l.cells = readList<Cell>(r, kCell, r.member(o, "cells"), "Lists.cells", [&](const nrbf::Value& x) {
		return readCell(r, x);
	}).value_or(List<Cell>{});
	l.kinds = readList<int32_t>(r, kKind, r.member(o, "kinds"), "Lists.kinds", [&](const nrbf::Value& x) {
		return r.asEnum(x, kKind, "Lists.kinds");
	}).value_or(List<int32_t>{});
	l.strings = readList<std::optional<std::string>>(r, NetType::string(), r.member(o, "strings"), "Lists.strings",
		[&](const nrbf::Value& x) { return r.asString(x, "Lists.strings"); })
	                .value_or(List<std::optional<std::string>>{});
	l.intArrays = readList<std::optional<std::vector<int32_t>>>(r, kInts, r.member(o, "intArrays"), "Lists.intArrays",
		[&](const nrbf::Value& x) { return readInts(r, x, "Lists.intArrays"); })
	                  .value_or(List<std::optional<std::vector<int32_t>>>{});
	l.empty = readList<Unit*>(r, kUnit, r.member(o, "empty"), "Lists.empty", [&](const nrbf::Value& x) {
		return readUnit(r, m, x, "Lists.empty");
	}).value_or(List<Unit*>{});
	l.ints = readList<int32_t>(r, NetType::int32(), r.member(o, "ints"), "Lists.ints", [&](const nrbf::Value& x) {
		return r.asInt32(x, "Lists.ints");
	}).value_or(List<int32_t>{});
}

void readDicts(GraphReader& r, Model& m, uint32_t o)
{
	// As in readLists, the emplace makes write choose this part. Dictionaries of the same type are
	// read by identical calls; what tells them apart afterwards is their pairs and shape.
	Dicts& d = m.dicts.emplace();
	auto intKey = [&](const nrbf::Value& k) { return r.asInt32(k, "Dicts"); };
	auto kindKey = [&](const nrbf::Value& k) { return r.asEnum(k, kKind, "Dicts"); };
	auto rowValue = [&](const nrbf::Value& x) { return readRow(r, m, x, "Dicts"); };
	auto floatValue = [&](const nrbf::Value& x) { return r.asSingle(x, "Dicts"); };
	d.never = readDict<int32_t, Row*>(r, NetType::int32(), kRow, r.member(o, "never"), "Dicts.never", intKey, rowValue);
	d.filled = readDict<int32_t, Row*>(r, NetType::int32(), kRow, r.member(o, "filled"), "Dicts.filled", intKey, rowValue);
	d.cleared = readDict<int32_t, Row*>(r, NetType::int32(), kRow, r.member(o, "cleared"), "Dicts.cleared", intKey, rowValue);
	d.byKind = readDict<int32_t, float>(r, kKind, NetType::single(), r.member(o, "byKind"), "Dicts.byKind", kindKey, floatValue);
	d.byKindNever = readDict<int32_t, float>(
		r, kKind, NetType::single(), r.member(o, "byKindNever"), "Dicts.byKindNever", kindKey, floatValue);
	d.byKindCleared = readDict<int32_t, float>(
		r, kKind, NetType::single(), r.member(o, "byKindCleared"), "Dicts.byKindCleared", kindKey, floatValue);
	// A value that yields no grid stays in the dictionary as nullopt under its key, so the pair is
	// not lost and is written back with null.
	d.grids = readDict<int32_t, std::optional<Grid<float>>>(r, kKind, kFloatGrid, r.member(o, "grids"), "Dicts.grids",
		kindKey, [&](const nrbf::Value& x) {
			return readGrid<float>(r, kFloatGrid, x, "Dicts.grids", floatValue);
		});
	d.slots = readUnits(r, m, kSlot, r.member(o, "slots"), "Dicts.slots");
	d.chapters = readDict<int32_t, std::optional<List<Row*>>>(r, NetType::int32(), NetType::listOf(kRow),
		r.member(o, "chapters"), "Dicts.chapters", intKey,
		[&](const nrbf::Value& x) { return readList<Row*>(r, kRow, x, "Dicts.chapters", rowValue); });
}

void readRoot(GraphReader& r, Model& m, uint32_t o)
{
	Root& root = m.root.emplace();
	// The list is read here without readList, so its shape goes straight into the model.
	auto items = r.list(r.member(o, "saves"), kIRecord, "Root.saves", &root.saves.shape);
	if (!items)
		return;
	for (const nrbf::Value& v : *items) {
		// Asked for as a plain object, since the entry's class is not known yet; the class name
		// then picks the branch.
		auto record = r.object(v, NetType::object(), "Root.saves");
		if (!record)
			continue;
		if (r.className(*record) == "RecordA") {
			RecordA& a = m.recordsA.emplace_back();
			a.units = readUnits(r, m, NetType::int32(), r.member(*record, "units"), "RecordA.units");
			a.working = readList<Unit*>(r, kUnit, r.member(*record, "working"), "RecordA.working",
				[&](const nrbf::Value& x) { return readUnit(r, m, x, "RecordA.working"); }).value_or(List<Unit*>{});
			a.count = r.int32(*record, "count");
			// One half of each pair is set and the other null, which is how write tells the two
			// record types apart. The address stays valid while more records are added, as
			// recordsA is a deque.
			root.saves.items.emplace_back(&a, nullptr);
		} else if (r.className(*record) == "RecordB") {
			RecordB& b = m.recordsB.emplace_back();
			b.slots = readUnits(r, m, kSlot, r.member(*record, "slots"), "RecordB.slots");
			b.boss = readUnit(r, m, r.member(*record, "boss"), "RecordB.boss");
			if (auto cells = r.array(r.member(*record, "cells"), NetType::arrayOf(kCell), "RecordB.cells")) {
				b.cells.emplace();
				for (const nrbf::Value& c : *cells)
					b.cells->push_back(readCell(r, c));
			}
			b.flag = r.boolean(*record, "flag");
			root.saves.items.emplace_back(nullptr, &b);
		} else {
			r.fail("Root.saves: an unknown record " + r.className(*record));
		}
	}
}

} // namespace

// Fills the model from the graph, choosing the reader by the root: an array goes to holder and
// holderArray, an object by its class name. An unknown name is reported as a failure.
bool read(const nrbf::Graph& graph, Model& model, std::string& error)
{
	GraphReader r(graph);
	nrbf::Value root = nrbf::Value::object(graph.root);
	const nrbf::Object& o = graph.objects.at(graph.root);
	if (o.kind == nrbf::ObjectKind::Array) {
		// shared.bin: object[] { unit, unit, unit, Unit[] }.
		auto e = r.array(root, NetType::arrayOf(NetType::object()), "root");
		// A unit referenced several times in the root, or again in the inner array, gives one
		// pointer each time through recall, so the sharing can be checked and written back.
		for (std::size_t i = 0; e && i < 3; ++i)
			model.holder.push_back(readUnit(r, model, (*e)[i], "root"));
		if (e && e->size() == 4)
			if (auto units = r.array((*e)[3], NetType::arrayOf(kUnit), "root[3]"))
				for (const nrbf::Value& u : *units)
					model.holderArray.push_back(readUnit(r, model, u, "root[3]"));
	} else {
		std::string name = r.className(graph.root);
		if (name == "Lists")
			readLists(r, model, graph.root);
		else if (name == "Dicts")
			readDicts(r, model, graph.root);
		else if (name == "Root")
			readRoot(r, model, graph.root);
		else if (name == "Unit")
			model.unit = readUnit(r, model, root, "root");
		else
			r.fail("an unknown root " + name);
	}
	// The outcome is asked for once, at the end, so after false the model may be partly filled and
	// should not be used.
	error = r.error();
	return r.ok();
}

// Builds the graph from the first part that is set, in the order lists, dicts, root, unit; with
// none set it writes the holder array. A model is meant to carry one part, as read leaves it.
nrbf::Graph write(const Model& model, std::string& error)
{
	GraphBuilder b;
	// Must come before the writers, whose objects are laid out by these declarations.
	declare(b);
	nrbf::Value root;
	if (model.lists) {
		root = writeLists(b, *model.lists);
	} else if (model.dicts) {
		root = writeDicts(b, *model.dicts);
	} else if (model.root) {
		uint32_t o = b.begin(NetType::gameClass("Root"));
		nrbf::Value saves = list(b, kIRecord, model.root->saves, [&](const std::pair<RecordA*, RecordB*>& p) {
			return p.first ? writeRecordA(b, p.first) : writeRecordB(b, p.second);
		});
		b.finish(o, {saves});
		root = nrbf::Value::object(o);
	} else if (model.unit) {
		root = unit(b, model.unit);
	} else {
		// The outer length is fixed at 4: three units from holder plus the inner array. holder
		// must therefore have three entries, null ones included.
		std::vector<nrbf::Value> elements;
		for (const Unit* u : model.holder)
			elements.push_back(unit(b, u));
		std::vector<nrbf::Value> inner;
		for (const Unit* u : model.holderArray)
			inner.push_back(unit(b, u));
		// Taken before the call because C++ doesn't fix the order of arguments: the move could
		// empty inner before its size was read.
		int32_t innerLength = static_cast<int32_t>(inner.size());
		elements.push_back(b.array(NetType::arrayOf(kUnit), {innerLength}, std::move(inner)));
		root = b.array(NetType::arrayOf(NetType::object()), {4}, std::move(elements));
	}
	nrbf::Graph out = b.take(root);
	// Copied after take, so it covers the whole build. The graph is returned in either case, and
	// the caller must look at error before using it.
	error = b.error();
	return out;
}

} // namespace fixture
