#pragma once

// One codex entry: a set of furniture, the bonus row it gives (`buffId`) and its one-time
// reward. The archive manager keeps one master entry per table row; each streamer carries its
// own copies of the sets that surround it now, told apart by `combine`, the ring of neighbour
// cells holding the set's items (bit i for ring position i).

#include "data/ArchiveData.h"
#include "goals/ArchiveState.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Archive {
public:
	Archive() = default;
	explicit Archive(const ArchiveInfo& row);

	// Equal: the same set in the same arrangement.
	bool operator==(const Archive& other) const;
	std::size_t Hash() const;
	// The ring positions whose bit is set in `combine`, lowest first.
	std::vector<int32_t> GetItemPos() const;

public:
	int32_t id = 0;
	ArchiveInfo info;
	ArchiveState state = ArchiveState::Lock;
	std::vector<int32_t> combineIndex;
	int32_t combine = 0;
	bool isUsed = false;
};
