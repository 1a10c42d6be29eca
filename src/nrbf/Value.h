#pragma once

// One slot of the object graph: a class member or an array element. It holds
// nothing (a null record), a primitive (its raw bits, widened to 64), or an
// object of the graph by index. Primitives keep their exact wire type so that
// a value written back has the width it was read with.

#include "nrbf/primitive.h"

#include <cstdint>
#include <cstring>

namespace nrbf {

struct Value {
	enum class Kind : uint8_t { Null, Primitive, Object };

	// Signed types sign-extended, unsigned zero-extended, Single and Double as
	// their bit patterns, Char as its code point, Decimal as an index into
	// `Graph::decimals`, DateTime and TimeSpan as their raw 64 bits. For an
	// object: its index in `Graph::objects`.
	uint64_t bits = 0;
	Kind kind = Kind::Null;
	PrimitiveType primitive = PrimitiveType::Null;

	// Makers.
	static Value null() { return {}; }
	static Value object(uint32_t index) { return {index, Kind::Object, PrimitiveType::Null}; }
	static Value raw(PrimitiveType type, uint64_t bits) { return {bits, Kind::Primitive, type}; }
	static Value boolean(bool v) { return raw(PrimitiveType::Boolean, v ? 1 : 0); }
	static Value int32(int32_t v) { return raw(PrimitiveType::Int32, static_cast<uint64_t>(static_cast<int64_t>(v))); }
	static Value int64(int64_t v) { return raw(PrimitiveType::Int64, static_cast<uint64_t>(v)); }
	static Value single(float v);
	static Value real(double v);

	// Readers.
	bool isNull() const { return kind == Kind::Null; }
	bool isObject() const { return kind == Kind::Object; }
	uint32_t index() const { return static_cast<uint32_t>(bits); }
	int64_t asInt64() const { return static_cast<int64_t>(bits); }
	float asSingle() const;
	double asDouble() const;

	bool operator==(const Value&) const = default;
};

inline Value Value::single(float v)
{
	uint32_t b;
	std::memcpy(&b, &v, 4);
	return raw(PrimitiveType::Single, b);
}

inline Value Value::real(double v)
{
	uint64_t b;
	std::memcpy(&b, &v, 8);
	return raw(PrimitiveType::Double, b);
}

inline float Value::asSingle() const
{
	uint32_t b = static_cast<uint32_t>(bits);
	float v;
	std::memcpy(&v, &b, 4);
	return v;
}

inline double Value::asDouble() const
{
	double v;
	std::memcpy(&v, &bits, 8);
	return v;
}

} // namespace nrbf
