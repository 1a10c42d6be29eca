#pragma once

// Object id -> object index, for the reader. Ids in a stream are arbitrary
// non-zero 32-bit numbers chosen by whoever wrote it, so this is a small
// open-addressing hash table rather than a vector indexed by id.

#include <cstdint>
#include <vector>

namespace nrbf {

class IdMap {
public:
	// False if the id is already present.
	bool insert(int32_t id, uint32_t index);
	// Null on a miss.
	const uint32_t* find(int32_t id) const;
	void reserve(std::size_t count);

private:
	void grow();

	std::vector<int32_t> keys_;
	std::vector<uint32_t> values_;
	std::size_t count_ = 0;
};

} // namespace nrbf
