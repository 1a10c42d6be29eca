/*
 * Picks a buff's number from per-level lists, where level 1 is the first entry.
 */
#include "buff/BuffBase.h"

#include <algorithm>

std::optional<float> BuffBase::AtLevel(const std::vector<float>& list, int32_t level)
{
	if (list.empty())
		return std::nullopt;
	const int32_t count = static_cast<int32_t>(list.size());
	// With three entries, levels 0 and 9 read indexes 0 and 2.
	return list[static_cast<std::size_t>(std::clamp(level, 1, count) - 1)];
}

std::optional<float> BuffBase::Value() const
{
	return AtLevel(Num, level);
}
