/*
 * Compares and hashes a set by id and ring mask alone, so copies that differ only in state still
 * match; a mask of 5 reads back as positions 0 and 2.
 */
#include "goals/Archive.h"

#include <functional>

Archive::Archive(const ArchiveInfo& row)
	: id(row.id)
	, info(row)
{
}

bool Archive::operator==(const Archive& other) const
{
	return this == &other || (id == other.id && combine == other.combine);
}

std::size_t Archive::Hash() const
{
	return std::hash<int32_t>()(id) + std::hash<int32_t>()(combine);
}

std::vector<int32_t> Archive::GetItemPos() const
{
	std::vector<int32_t> positions;
	for (int32_t bit = 0; bit < 31; ++bit) {
		if (combine & (1 << bit))
			positions.push_back(bit);
	}
	return positions;
}
