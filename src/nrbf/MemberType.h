#pragma once

// What a class member or array element is declared to hold, as the format's
// member type information says it: a primitive of some width, a string, any
// object, a class of the runtime's library or of a named library, or an array
// of one of those.

#include "nrbf/primitive.h"

#include <cstdint>
#include <string>

namespace nrbf {

struct MemberType {
	BinaryType binary = BinaryType::Object;
	// For Primitive and PrimitiveArray.
	PrimitiveType primitive = PrimitiveType::Null;
	// For SystemClass and Class: the type's name as written.
	std::string className;
	// For Class: index into `Graph::libraries`.
	int32_t library = -1;

	static MemberType of(PrimitiveType p) { return {BinaryType::Primitive, p, {}, -1}; }
	static MemberType string() { return {BinaryType::String, PrimitiveType::Null, {}, -1}; }
	static MemberType object() { return {BinaryType::Object, PrimitiveType::Null, {}, -1}; }
	static MemberType systemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), -1}; }
	static MemberType userClass(std::string name, int32_t library) { return {BinaryType::Class, PrimitiveType::Null, std::move(name), library}; }
	static MemberType primitiveArray(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, -1}; }

	// True when the declared type is itself an array, which makes an array
	// of it jagged.
	bool isArray() const;

	bool operator==(const MemberType&) const = default;
};

} // namespace nrbf
