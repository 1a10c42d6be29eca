#pragma once

// The metadata of one class as the file states it: the type's name, the
// library it lives in and its members in order with their declared types.
// Objects of the same class share one ClassType; the writer writes it once
// and refers back to it for every further object.

#include "nrbf/MemberType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nrbf {

struct ClassType {
	std::string name;
	// Index into `Graph::libraries`; -1 for the runtime's own library.
	int32_t library = -1;
	std::vector<std::string> memberNames;
	std::vector<MemberType> memberTypes;

	// Index of the member with that name, or -1.
	int memberIndex(std::string_view member) const;

	bool operator==(const ClassType&) const = default;
};

} // namespace nrbf
