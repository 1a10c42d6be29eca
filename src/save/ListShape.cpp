/*
 * Fills in the list bookkeeping values a caller left unset, from the item count.
 */
#include "save/ListShape.h"

int32_t ListShape::grownCapacity(int32_t size)
{
	if (size <= 0)
		return 0;
	// Size 5 doubles 4 once, giving 8.
	int64_t capacity = 4;
	while (capacity < size)
		capacity *= 2;
	return static_cast<int32_t>(capacity);
}

ListShape ListShape::resolved(int32_t size) const
{
	ListShape out = *this;
	if (out.capacity < size)
		out.capacity = grownCapacity(size);
	if (out.version < 0)
		out.version = size;
	return out;
}
