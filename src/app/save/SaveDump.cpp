/*
 * Walks a decoded save graph and builds a JSON tree from it. value() prints primitives in place
 * and sends references to object(), which answers with a short reference and queues the target;
 * toJson then prints each queued object through body(), which calls value() again for its
 * contents. The seen_ flags, one per object, keep shared and circular references from being queued
 * twice.
 */
#include "app/save/SaveDump.h"

#include "nrbf/utf8.h"

#include <cmath>

using nlohmann::ordered_json;
using namespace nrbf;

SaveDump::SaveDump(const Graph& graph) : graph_(graph), seen_(graph.objects.size(), false) {}

ordered_json SaveDump::toJson(const Graph& graph)
{
	SaveDump dump(graph);
	ordered_json out;
	// Printing the root reference is what puts the first entry in the queue. The loop below reads
	// the queue's size afresh each turn, because body() appends to it.
	out["root"] = dump.value(Value::object(graph.root), false);
	out["libraries"] = graph.libraries;
	ordered_json objects = ordered_json::array();
	// Breadth first from the root, like the file itself, so a long chain of
	// objects never turns into deep nesting.
	for (std::size_t head = 0; head < dump.queue_.size(); ++head)
		objects.push_back(dump.body(dump.queue_[head]));
	out["objects"] = std::move(objects);
	return out;
}

ordered_json SaveDump::primitive(const Value& v)
{
	switch (v.primitive) {
	case PrimitiveType::Boolean:
		return v.bits != 0;
	case PrimitiveType::Byte:
	case PrimitiveType::UInt16:
	case PrimitiveType::UInt32:
	case PrimitiveType::UInt64:
		return v.bits;
	case PrimitiveType::Single:
	case PrimitiveType::Double: {
		double d = v.primitive == PrimitiveType::Single ? v.asSingle() : v.asDouble();
		// JSON has no numbers for these, so they are written as text.
		if (std::isnan(d))
			return "NaN";
		if (std::isinf(d))
			return d > 0 ? "Infinity" : "-Infinity";
		return d;
	}
	case PrimitiveType::Char: {
		uint8_t buffer[4];
		std::size_t n = 0;
		// Surrogates and values above 0x10FFFF have no UTF-8 form; they leave n at 0 and give an
		// empty string.
		if (v.bits <= 0x10FFFF && !(v.bits >= 0xD800 && v.bits <= 0xDFFF))
			appendUtf8(static_cast<uint32_t>(v.bits), buffer, n);
		return std::string(reinterpret_cast<const char*>(buffer), n);
	}
	case PrimitiveType::Decimal:
		// For a decimal, bits is an index into the graph's list of decimal texts, not the number
		// itself.
		return v.bits < graph_.decimals.size() ? graph_.decimals[v.bits] : std::string();
	default:
		return v.asInt64();
	}
}

ordered_json SaveDump::value(const Value& v, bool boxed)
{
	switch (v.kind) {
	case Value::Kind::Null:
		return nullptr;
	case Value::Kind::Primitive:
		// These three would read as a plain string or integer, and a boxed value's type is not
		// given by its holder's declaration, so the type name is printed beside the value.
		if (boxed || v.primitive == PrimitiveType::Decimal || v.primitive == PrimitiveType::DateTime ||
		    v.primitive == PrimitiveType::TimeSpan)
			return ordered_json{{"$type", primitiveName(v.primitive)}, {"value", primitive(v)}};
		return primitive(v);
	case Value::Kind::Object:
		return object(v.index());
	}
	return nullptr;
}

ordered_json SaveDump::object(uint32_t index)
{
	if (index >= graph_.objects.size())
		return nullptr;
	const Object& o = graph_.objects[index];
	// An inline class value belongs to its holder, so it is expanded here and neither marked as
	// seen nor queued.
	if (o.inlineValue && o.kind == ObjectKind::Class)
		return body(index);
	if (seen_[index])
		return ordered_json{{"$ref", o.id}};
	seen_[index] = true;
	// A string is printed in full where it is first met and never queued; later uses get the $ref.
	if (o.kind == ObjectKind::String)
		return ordered_json{{"$id", o.id}, {"$string", o.text}};
	queue_.push_back(index);
	return ordered_json{{"$ref", o.id}};
}

ordered_json SaveDump::body(uint32_t index)
{
	const Object& o = graph_.objects[index];
	ordered_json out;
	out["$id"] = o.id;
	out["$type"] = graph_.fullTypeName(index);
	if (o.kind == ObjectKind::Array) {
		out["lengths"] = o.lengths;
		ordered_json items = ordered_json::array();
		// An array of plain objects can hold a different primitive type in each slot, so its
		// primitives are printed with their types.
		bool boxed = o.element.binary == BinaryType::Object;
		for (const Value& v : o.values)
			items.push_back(value(v, boxed));
		out["items"] = std::move(items);
		return out;
	}
	const ClassType* type = graph_.classOf(index);
	ordered_json members = ordered_json::object();
	// Members are matched to names and types by position; an object without a class type prints an
	// empty member list.
	for (std::size_t i = 0; type && i < o.values.size(); ++i) {
		bool boxed = type->memberTypes[i].binary == BinaryType::Object;
		members[type->memberNames[i]] = value(o.values[i], boxed);
	}
	out["members"] = std::move(members);
	return out;
}
