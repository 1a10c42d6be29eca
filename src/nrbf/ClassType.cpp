/*
 * Finds a member by linear, case-sensitive search; among duplicates the first wins.
 */
#include "nrbf/ClassType.h"

namespace nrbf {

int ClassType::memberIndex(std::string_view member) const
{
	for (std::size_t i = 0; i < memberNames.size(); ++i)
		if (memberNames[i] == member)
			return static_cast<int>(i);
	return -1;
}

} // namespace nrbf
