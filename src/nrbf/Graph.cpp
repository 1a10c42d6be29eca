/*
 * Appends libraries, types and objects to the graph's vectors and returns each new entry's
 * position, which is the index other entries use to name it. The add functions store what they are
 * given, while the lookups answer null or an empty string when the object index is out of range.
 * Pointers that `classOf` and `member` return point into those vectors, so a later add may leave
 * them dangling; keep indices instead.
 */
#include "nrbf/Graph.h"

namespace nrbf {

int32_t Graph::addLibrary(std::string name)
{
	libraries.push_back(std::move(name));
	return static_cast<int32_t>(libraries.size() - 1);
}

uint32_t Graph::addType(ClassType type)
{
	types.push_back(std::move(type));
	return static_cast<uint32_t>(types.size() - 1);
}

uint32_t Graph::addString(std::string text)
{
	// Built in place: an object is large, and a save makes tens of thousands.
	Object& o = objects.emplace_back();
	o.kind = ObjectKind::String;
	o.text = std::move(text);
	return static_cast<uint32_t>(objects.size() - 1);
}

uint32_t Graph::addClass(uint32_t type, std::vector<Value> members, bool inlineValue)
{
	Object& o = objects.emplace_back();
	o.kind = ObjectKind::Class;
	o.type = type;
	o.inlineValue = inlineValue;
	o.values = std::move(members);
	return static_cast<uint32_t>(objects.size() - 1);
}

// `elements` is flat with the last index fastest, so lengths {2, 3} go with six values; the caller
// keeps the two in step.
uint32_t Graph::addArray(MemberType element, std::vector<int32_t> lengths, std::vector<Value> elements)
{
	Object& o = objects.emplace_back();
	o.kind = ObjectKind::Array;
	o.element = std::move(element);
	o.lengths = std::move(lengths);
	o.values = std::move(elements);
	return static_cast<uint32_t>(objects.size() - 1);
}

const ClassType* Graph::classOf(uint32_t object) const
{
	if (object >= objects.size() || objects[object].kind != ObjectKind::Class || objects[object].type >= types.size())
		return nullptr;
	return &types[objects[object].type];
}

const Value* Graph::member(uint32_t object, std::string_view name) const
{
	const ClassType* t = classOf(object);
	if (!t)
		return nullptr;
	int i = t->memberIndex(name);
	// A class built through `addClass` may hold fewer values than its type has names, so the index
	// is checked against the values too.
	if (i < 0 || static_cast<std::size_t>(i) >= objects[object].values.size())
		return nullptr;
	return &objects[object].values[static_cast<std::size_t>(i)];
}

static std::string elementTypeName(const Graph& g, const MemberType& m)
{
	switch (m.binary) {
	case BinaryType::Primitive: return primitiveName(m.primitive);
	case BinaryType::String: return "System.String";
	case BinaryType::Object: return "System.Object";
	case BinaryType::SystemClass: return m.className;
	case BinaryType::Class:
		if (m.library >= 0 && static_cast<std::size_t>(m.library) < g.libraries.size())
			return m.className + ", " + g.libraries[m.library];
		return m.className;
	case BinaryType::ObjectArray: return "System.Object[]";
	case BinaryType::StringArray: return "System.String[]";
	case BinaryType::PrimitiveArray: return std::string(primitiveName(m.primitive)) + "[]";
	}
	return "?";
}

std::string Graph::fullTypeName(uint32_t object) const
{
	if (object >= objects.size())
		return {};
	const Object& o = objects[object];
	switch (o.kind) {
	case ObjectKind::String:
		return "System.String";
	case ObjectKind::Class: {
		const ClassType* t = classOf(object);
		if (!t)
			return {};
		if (t->library >= 0 && static_cast<std::size_t>(t->library) < libraries.size())
			return t->name + ", " + libraries[t->library];
		return t->name;
	}
	case ObjectKind::Array: {
		std::string name = elementTypeName(*this, o.element);
		// The library, if any, follows the whole array type name.
		std::string library;
		if (o.element.binary == BinaryType::Class) {
			// The search starts past the class name because a generic name can itself contain a
			// comma and a space. An element named "N.Cell, Lib" with two lengths is cut into
			// "N.Cell" and ", Lib", then becomes "N.Cell[,], Lib".
			std::size_t comma = name.find(", ", o.element.className.size());
			if (comma != std::string::npos) {
				library = name.substr(comma);
				name.resize(comma);
			}
		}
		name += '[';
		for (std::size_t i = 1; i < o.lengths.size(); ++i)
			name += ',';
		name += ']';
		return name + library;
	}
	}
	return {};
}

} // namespace nrbf
