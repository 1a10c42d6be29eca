/*
 * Maps ids to indices in two stores: ids of small magnitude index a vector directly, one vector
 * for each sign, and the rest go to a hash table with linear probing. `insert` and `find` both ask
 * `dense` first, so the range must be set before the first insert; changing it later empties the
 * vectors and can send an id to the other store. In the table a key of 0 marks a free slot, so id
 * 0 cannot be stored there.
 */
#include "nrbf/IdMap.h"

#include <algorithm>

namespace nrbf {

static std::size_t slotOf(int32_t id, std::size_t mask)
{
	uint32_t h = static_cast<uint32_t>(id) * 0x9E3779B1u;
	return (h ^ (h >> 15)) & mask;
}

void IdMap::setDenseRange(std::size_t range)
{
	denseRange_ = range;
	positive_.clear();
	negative_.clear();
}

bool IdMap::isDense(int32_t id) const
{
	// Widened first, since negating the lowest int32 would overflow.
	int64_t magnitude = id < 0 ? -static_cast<int64_t>(id) : id;
	return static_cast<uint64_t>(magnitude) < denseRange_;
}

// Within the dense range, a side grows to hold the id asked for: the
// vectors stay as long as the ids the file really uses.
uint32_t* IdMap::dense(int32_t id)
{
	if (!isDense(id))
		return nullptr;
	auto magnitude = static_cast<std::size_t>(id < 0 ? -static_cast<int64_t>(id) : id);
	std::vector<uint32_t>& side = id < 0 ? negative_ : positive_;
	if (magnitude >= side.size())
		side.resize(std::min(denseRange_, std::max(magnitude + 1, side.size() * 2 + 64)), kEmpty);
	return &side[magnitude];
}

const uint32_t* IdMap::dense(int32_t id) const
{
	if (!isDense(id))
		return nullptr;
	auto magnitude = static_cast<std::size_t>(id < 0 ? -static_cast<int64_t>(id) : id);
	const std::vector<uint32_t>& side = id < 0 ? negative_ : positive_;
	// The sentinel tells `find` that the id belongs here but is absent; null would send it on to
	// the table.
	return magnitude < side.size() ? &side[magnitude] : &kMissing;
}

void IdMap::reserve(std::size_t count)
{
	std::size_t want = 16;
	while (want < count * 2)
		want *= 2;
	if (want <= keys_.size())
		return;
	std::vector<int32_t> oldKeys = std::move(keys_);
	std::vector<uint32_t> oldValues = std::move(values_);
	keys_.assign(want, 0);
	values_.assign(want, 0);
	count_ = 0;
	for (std::size_t i = 0; i < oldKeys.size(); ++i)
		if (oldKeys[i] != 0)
			insert(oldKeys[i], oldValues[i]);
}

void IdMap::grow()
{
	reserve(keys_.empty() ? 8 : keys_.size());
}

bool IdMap::insert(int32_t id, uint32_t index)
{
	if (uint32_t* slot = dense(id)) {
		if (*slot != kEmpty)
			return false;
		*slot = index;
		return true;
	}
	// At least half the slots stay free, so a probe meets a 0 key and stops. With 16 slots the
	// ninth insert grows the table to 32.
	if ((count_ + 1) * 2 > keys_.size())
		grow();
	std::size_t mask = keys_.size() - 1;
	for (std::size_t i = slotOf(id, mask);; i = (i + 1) & mask) {
		if (keys_[i] == id)
			return false;
		if (keys_[i] == 0) {
			keys_[i] = id;
			values_[i] = index;
			++count_;
			return true;
		}
	}
}

const uint32_t* IdMap::find(int32_t id) const
{
	if (const uint32_t* slot = dense(id))
		return *slot == kEmpty ? nullptr : slot;
	if (keys_.empty() || id == 0)
		return nullptr;
	std::size_t mask = keys_.size() - 1;
	for (std::size_t i = slotOf(id, mask);; i = (i + 1) & mask) {
		if (keys_[i] == id)
			return &values_[i];
		if (keys_[i] == 0)
			return nullptr;
	}
}

} // namespace nrbf
