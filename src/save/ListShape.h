#pragma once

// What a stored List<T> carries besides its items: the length of its backing
// array (the tail past the items is written too, as default values) and its
// change counter. Left at -1 they are those of a list filled by adding its
// items one at a time, which is how the game fills its lists.

#include <cstdint>

struct ListShape {
	int32_t capacity = -1;
	int32_t version = -1;

	// The backing array's length after `size` adds: none, then 4, doubling.
	static int32_t grownCapacity(int32_t size);
	// With every -1 replaced for a list of `size` items.
	ListShape resolved(int32_t size) const;
};
