/*
 * Walks two graphs in step from their roots and stops at the first difference. pair() decides
 * whether two indices may stand for the same object and queues them; run() takes queued pairs one
 * by one, and sameObject() compares their contents, which sends every reference back through
 * pair(). The queue replaces recursion, so a long chain of objects costs heap rather than call
 * stack. Indices are checked in pair() before they are queued, which is why sameObject() can use
 * them directly.
 */
#include "nrbf/compare.h"

#include <vector>

namespace nrbf {

namespace {

class Comparer {
public:
	Comparer(const Graph& a, const Graph& b, std::string* why) : a_(a), b_(b), why_(why) {}

	bool run();

private:
	bool differ(std::string message);
	std::string libraryName(const Graph& g, int32_t library) const;
	bool sameMemberType(const MemberType& x, const MemberType& y) const;
	bool sameType(const ClassType& x, const ClassType& y) const;
	bool pair(uint32_t x, uint32_t y);
	bool sameValue(const Value& x, const Value& y);
	bool sameObject(uint32_t x, uint32_t y);

	const Graph& a_;
	const Graph& b_;
	std::string* why_;
	// Partner of each object of a_ in b_, or -1 while it has none; backward_ is the same map the
	// other way. Signed 64-bit entries keep -1 apart from every uint32_t index.
	std::vector<int64_t> forward_;
	std::vector<int64_t> backward_;
	std::vector<std::pair<uint32_t, uint32_t>> pending_;
	// Pairs taken from the queue so far. With three objects in each graph the limit in run() is 4
	// * 6 + 16 = 40, so the 41st pair ends the comparison.
	std::size_t steps_ = 0;
};

bool Comparer::differ(std::string message)
{
	if (why_)
		*why_ = std::move(message);
	return false;
}

std::string Comparer::libraryName(const Graph& g, int32_t library) const
{
	// An index outside the table gives empty text, so two types without a library match even if
	// their out-of-range indices differ.
	if (library < 0 || static_cast<std::size_t>(library) >= g.libraries.size())
		return {};
	return g.libraries[library];
}

bool Comparer::sameMemberType(const MemberType& x, const MemberType& y) const
{
	return x.binary == y.binary && x.primitive == y.primitive && x.className == y.className &&
	       libraryName(a_, x.library) == libraryName(b_, y.library);
}

bool Comparer::sameType(const ClassType& x, const ClassType& y) const
{
	if (x.name != y.name || libraryName(a_, x.library) != libraryName(b_, y.library) ||
	    x.memberNames != y.memberNames || x.memberTypes.size() != y.memberTypes.size())
		return false;
	for (std::size_t i = 0; i < x.memberTypes.size(); ++i)
		if (!sameMemberType(x.memberTypes[i], y.memberTypes[i]))
			return false;
	return true;
}

bool Comparer::pair(uint32_t x, uint32_t y)
{
	if (x >= a_.objects.size() || y >= b_.objects.size())
		return differ("a value refers to a missing object");
	bool xInline = a_.objects[x].inlineValue && a_.objects[x].kind == ObjectKind::Class;
	bool yInline = b_.objects[y].inlineValue && b_.objects[y].kind == ObjectKind::Class;
	if (xInline != yInline)
		return differ("an object is written in place in one graph only");
	if (xInline) {
		// Values written in place have no identity: compare them as copies.
		pending_.emplace_back(x, y);
		return true;
	}
	// First meeting on both sides: the two become partners for the rest of the walk and are queued
	// this once, which also ends cycles.
	if (forward_[x] < 0 && backward_[y] < 0) {
		forward_[x] = y;
		backward_[y] = x;
		pending_.emplace_back(x, y);
		return true;
	}
	// Both directions must agree. If a holder in one graph refers twice to object 5 and its
	// counterpart refers to 5 and then 6, the second reference finds 5 already matched with 5 and
	// fails.
	if (forward_[x] != y || backward_[y] != x)
		return differ("objects are shared differently (object " + std::to_string(a_.objects[x].id) + ")");
	return true;
}

bool Comparer::sameValue(const Value& x, const Value& y)
{
	if (x.kind != y.kind)
		return differ("a value is of a different kind");
	switch (x.kind) {
	case Value::Kind::Null:
		return true;
	case Value::Kind::Primitive:
		if (x.primitive != y.primitive)
			return differ("a primitive is of a different type");
		// For a decimal, bits is an index into the graph's own decimals table, so equal decimals
		// may have different bits and the entries themselves are compared.
		if (x.primitive == PrimitiveType::Decimal) {
			if (x.bits >= a_.decimals.size() || y.bits >= b_.decimals.size() ||
			    a_.decimals[x.bits] != b_.decimals[y.bits])
				return differ("a decimal differs");
			return true;
		}
		if (x.bits != y.bits)
			return differ("a primitive value differs");
		return true;
	case Value::Kind::Object:
		return pair(x.index(), y.index());
	}
	return true;
}

bool Comparer::sameObject(uint32_t x, uint32_t y)
{
	const Object& p = a_.objects[x];
	const Object& q = b_.objects[y];
	if (p.kind != q.kind)
		return differ("an object is of a different kind");
	switch (p.kind) {
	case ObjectKind::String:
		if (p.text != q.text)
			return differ("a string differs: \"" + p.text + "\" and \"" + q.text + "\"");
		return true;
	case ObjectKind::Class:
		if (p.type >= a_.types.size() || q.type >= b_.types.size())
			return differ("an object names a missing class");
		if (!sameType(a_.types[p.type], b_.types[q.type]))
			return differ("class " + a_.types[p.type].name + " differs from " + b_.types[q.type].name);
		break;
	case ObjectKind::Array:
		if (!sameMemberType(p.element, q.element) || p.lengths != q.lengths)
			return differ("an array's element type or lengths differ");
		break;
	}
	if (p.values.size() != q.values.size())
		return differ("objects hold different numbers of values");
	for (std::size_t i = 0; i < p.values.size(); ++i)
		if (!sameValue(p.values[i], q.values[i]))
			return false;
	return true;
}

bool Comparer::run()
{
	forward_.assign(a_.objects.size(), -1);
	backward_.assign(b_.objects.size(), -1);
	if (!pair(a_.root, b_.root))
		return false;
	while (!pending_.empty()) {
		// Copied out before the pop, since sameObject() may add pairs and make the vector move its
		// storage.
		auto [x, y] = pending_.back();
		pending_.pop_back();
		// Values in place that hold themselves would never end.
		if (++steps_ > 4 * (a_.objects.size() + b_.objects.size()) + 16)
			return differ("the graphs do not end");
		if (!sameObject(x, y))
			return false;
	}
	return true;
}

} // namespace

bool sameGraph(const Graph& a, const Graph& b, std::string* why)
{
	Comparer comparer(a, b, why);
	return comparer.run();
}

} // namespace nrbf
