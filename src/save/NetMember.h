#pragma once

// One stored member of a game class or struct: its name in the file and its
// declared type.

#include "save/NetType.h"

#include <string>
#include <vector>

struct NetMember {
	std::string name;
	NetType type;

	bool operator==(const NetMember&) const = default;
};

using NetMembers = std::vector<NetMember>;
