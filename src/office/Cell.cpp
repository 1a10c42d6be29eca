/*
 * Converts cells to and from their stored arrays and hashes them.
 */
#include "office/Cell.h"

#include <functional>

std::vector<int32_t> Cell::ToArray() const
{
	return {x, y, z};
}

std::optional<Cell> Cell::FromArray(const std::vector<int32_t>& array)
{
	if (array.size() != 3)
		return std::nullopt;
	return Cell{array[0], array[1], array[2]};
}

std::size_t Cell::Hash::operator()(const Cell& cell) const
{
	// Multiplying between coordinates makes their order count in the hash.
	std::size_t h = std::hash<int32_t>()(cell.x);
	h = h * 31 + std::hash<int32_t>()(cell.y);
	return h * 31 + std::hash<int32_t>()(cell.z);
}
