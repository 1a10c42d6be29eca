#pragma once

// The record kinds of the binary object-graph format, by their wire code.

#include <cstdint>

namespace nrbf {

enum class RecordKind : uint8_t {
	Header = 0,
	ClassWithId = 1,
	SystemClassWithMembers = 2,
	ClassWithMembers = 3,
	SystemClassWithMembersAndTypes = 4,
	ClassWithMembersAndTypes = 5,
	BinaryObjectString = 6,
	BinaryArray = 7,
	MemberPrimitiveTyped = 8,
	MemberReference = 9,
	ObjectNull = 10,
	MessageEnd = 11,
	BinaryLibrary = 12,
	ObjectNullMultiple256 = 13,
	ObjectNullMultiple = 14,
	ArraySinglePrimitive = 15,
	ArraySingleObject = 16,
	ArraySingleString = 17,
	MethodCall = 21,
	MethodReturn = 22,
};

enum class BinaryArrayType : uint8_t {
	Single = 0,
	Jagged = 1,
	Rectangular = 2,
	SingleOffset = 3,
	JaggedOffset = 4,
	RectangularOffset = 5,
};

// "class with members and types (5)", for messages.
const char* recordKindName(uint8_t code);

} // namespace nrbf
