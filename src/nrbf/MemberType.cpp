#include "nrbf/MemberType.h"

namespace nrbf {

bool MemberType::isArray() const
{
	switch (binary) {
	case BinaryType::ObjectArray:
	case BinaryType::StringArray:
	case BinaryType::PrimitiveArray:
		return true;
	case BinaryType::SystemClass:
	case BinaryType::Class: {
		// An array type's name ends in "[]", "[,]" and so on; a generic
		// type's ends in "]]".
		if (className.size() < 2 || className.back() != ']')
			return false;
		std::size_t i = className.size() - 2;
		while (i > 0 && className[i] == ',')
			--i;
		return className[i] == '[';
	}
	default:
		return false;
	}
}

} // namespace nrbf
