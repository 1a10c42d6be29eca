/*
 * Maps each primitive code to the name the .NET runtime gives that type, as string literals that
 * live for the whole program and that the caller must not free.
 */
#include "nrbf/primitive.h"

namespace nrbf {

const char* primitiveName(PrimitiveType type)
{
	switch (type) {
	case PrimitiveType::Boolean: return "System.Boolean";
	case PrimitiveType::Byte: return "System.Byte";
	case PrimitiveType::Char: return "System.Char";
	case PrimitiveType::Decimal: return "System.Decimal";
	case PrimitiveType::Double: return "System.Double";
	case PrimitiveType::Int16: return "System.Int16";
	case PrimitiveType::Int32: return "System.Int32";
	case PrimitiveType::Int64: return "System.Int64";
	case PrimitiveType::SByte: return "System.SByte";
	case PrimitiveType::Single: return "System.Single";
	case PrimitiveType::TimeSpan: return "System.TimeSpan";
	case PrimitiveType::DateTime: return "System.DateTime";
	case PrimitiveType::UInt16: return "System.UInt16";
	case PrimitiveType::UInt32: return "System.UInt32";
	case PrimitiveType::UInt64: return "System.UInt64";
	case PrimitiveType::Null: return "System.Null";
	case PrimitiveType::String: return "System.String";
	}
	// Reached only by a value that matches no enumerator, such as 4 cast to PrimitiveType; the
	// caller still gets printable text and not a null pointer.
	return "?";
}

} // namespace nrbf
