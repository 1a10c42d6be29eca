#pragma once

// One object of the graph: a class instance, a string or an array. An object
// written in place inside its holder (a struct, an enum value, a table row
// held by value) is an inline value: it has no identity and nothing may refer
// to it. Every other object is stored once and referred to from each holder.

#include "nrbf/MemberType.h"
#include "nrbf/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nrbf {

enum class ObjectKind : uint8_t { Class, String, Array };

struct Object {
	ObjectKind kind = ObjectKind::Class;
	bool inlineValue = false;
	// The id the file gave it (0 for an object built in code); the writer
	// numbers objects afresh.
	int32_t id = 0;
	// Class: index into `Graph::types`.
	uint32_t type = 0;
	// String: its text, UTF-8.
	std::string text;
	// Array: element type and one length per dimension.
	MemberType element;
	std::vector<int32_t> lengths;
	// Class: one value per member, in member order. Array: the elements,
	// last index fastest.
	std::vector<Value> values;
};

} // namespace nrbf
