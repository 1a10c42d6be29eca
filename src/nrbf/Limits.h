#pragma once

// The bounds the reader holds a stream to before it allocates anything. The
// save file is user-writable, so these are what keeps a crafted file from
// taking the game's memory or time. The defaults fit any real save many
// times over.

#include <cstddef>

namespace nrbf {

struct Limits {
	std::size_t maxFileBytes = 16u << 20;
	std::size_t maxObjects = 1'000'000;
	// Elements of one array, and member and element slots of the whole graph.
	std::size_t maxArrayLength = 1u << 22;
	std::size_t maxSlots = 1u << 22;
	std::size_t maxMembers = 1u << 16;
	// Member entries of all class metadata records together; each costs far
	// more memory than the two bytes it takes in the file.
	std::size_t maxMetadataMembers = 1u << 18;
	std::size_t maxRank = 32;
	// Objects written in place inside objects written in place.
	std::size_t maxDepth = 1000;
};

} // namespace nrbf
