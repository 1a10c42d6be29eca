#pragma once

// Object id -> object index, for the reader. The reference serializer
// numbers objects from 1 upwards (values in place negatively), so ids near
// zero go to two plain vectors; ids further out, which only a crafted stream
// has, go to a small open-addressing hash table.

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
	// Ids with magnitude below `range` are kept in the dense vectors, which
	// grow as such ids arrive (a file's ids are counted up from 1).
	void setDenseRange(std::size_t range);

private:
	void grow();
	uint32_t* dense(int32_t id);
	const uint32_t* dense(int32_t id) const;
	bool isDense(int32_t id) const;

	static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
	// What a dense id not yet stored finds.
	static constexpr uint32_t kMissing = kEmpty;
	std::size_t denseRange_ = 0;
	std::vector<uint32_t> positive_;
	std::vector<uint32_t> negative_;

	std::vector<int32_t> keys_;
	std::vector<uint32_t> values_;
	std::size_t count_ = 0;
};

} // namespace nrbf
