#pragma once

// The codes the binary object-graph format uses to say what a member or an
// array element holds, and the fixed width of each primitive on the wire.
// Shared by the record model, the reader and the writer.

#include <cstddef>
#include <cstdint>

namespace nrbf {

enum class PrimitiveType : uint8_t {
	Boolean = 1,
	Byte = 2,
	Char = 3,
	Decimal = 5,
	Double = 6,
	Int16 = 7,
	Int32 = 8,
	Int64 = 9,
	SByte = 10,
	Single = 11,
	TimeSpan = 12,
	DateTime = 13,
	UInt16 = 14,
	UInt32 = 15,
	UInt64 = 16,
	Null = 17,
	String = 18,
};

enum class BinaryType : uint8_t {
	Primitive = 0,
	String = 1,
	Object = 2,
	SystemClass = 3,
	Class = 4,
	ObjectArray = 5,
	StringArray = 6,
	PrimitiveArray = 7,
};

// True for the codes a primitive member, element or boxed value may carry
// (not Null or String, which only appear in method-call records).
constexpr bool isValuePrimitive(uint8_t code);

// Bytes on the wire; 0 for Char and Decimal, whose width varies.
constexpr std::size_t primitiveWidth(PrimitiveType type);

// The runtime's own name, "System.Int32".
const char* primitiveName(PrimitiveType type);

// Defined here: the reader and writer ask for every value they touch.
constexpr bool isValuePrimitive(uint8_t code)
{
	return code >= 1 && code <= 16 && code != 4;
}

constexpr std::size_t primitiveWidth(PrimitiveType type)
{
	switch (type) {
	case PrimitiveType::Boolean:
	case PrimitiveType::Byte:
	case PrimitiveType::SByte:
		return 1;
	case PrimitiveType::Int16:
	case PrimitiveType::UInt16:
		return 2;
	case PrimitiveType::Int32:
	case PrimitiveType::UInt32:
	case PrimitiveType::Single:
		return 4;
	case PrimitiveType::Int64:
	case PrimitiveType::UInt64:
	case PrimitiveType::Double:
	case PrimitiveType::TimeSpan:
	case PrimitiveType::DateTime:
		return 8;
	default:
		return 0;
	}
}

} // namespace nrbf
