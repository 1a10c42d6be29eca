#pragma once

// A decoded object graph: the libraries and class metadata the file named,
// every object it holds and which one is the root. Objects refer to each
// other by index, so an object reachable from several holders is one object.
// Built by the reader, or in code through the add functions, and written by
// the writer.

#include "nrbf/ClassType.h"
#include "nrbf/Object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nrbf {

struct Graph {
	std::vector<std::string> libraries;
	std::vector<ClassType> types;
	std::vector<Object> objects;
	// Decimal values as the text the file holds them in.
	std::vector<std::string> decimals;
	uint32_t root = 0;

	// Building in code.
	int32_t addLibrary(std::string name);
	uint32_t addType(ClassType type);
	uint32_t addString(std::string text);
	uint32_t addClass(uint32_t type, std::vector<Value> members, bool inlineValue = false);
	uint32_t addArray(MemberType element, std::vector<int32_t> lengths, std::vector<Value> elements);

	// Looking at objects.
	const ClassType* classOf(uint32_t object) const;
	// The value of a class object's member, or null when the object is no
	// class or has no member of that name.
	const Value* member(uint32_t object, std::string_view name) const;
	// The type's full name with its library, as a type-name parser takes it.
	std::string fullTypeName(uint32_t object) const;
};

} // namespace nrbf
