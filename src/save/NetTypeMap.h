#pragma once

// A map keyed by stored type, for the save's caches of what a type brings
// with it (its class metadata, its member type, its collection types). The
// records ask with the same few type constants tens of thousands of times a
// save, so a small table in front finds a type given as the very description
// it was last found by, without hashing; any other equal type is found
// through the full map. A front entry holds a copy of its type, so the
// description it is known by cannot go away and another take its address.

#include "save/NetType.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

template <class V>
class NetTypeMap {
public:
	// Front entries point into the map: moved with it, never copied.
	NetTypeMap() = default;
	NetTypeMap(const NetTypeMap&) = delete;
	NetTypeMap& operator=(const NetTypeMap&) = delete;
	NetTypeMap(NetTypeMap&&) = default;
	NetTypeMap& operator=(NetTypeMap&&) = default;

	// The value for `type`, or null.
	V* find(const NetType& type);
	// Adds the value for a type not in the map yet.
	V& insert(const NetType& type, V value);
	void clear();

private:
	struct Front {
		NetType type;
		V* value = nullptr;
	};
	static constexpr std::size_t kFront = 64;

	Front& frontOf(const NetType& type);

	std::array<Front, kFront> front_;
	std::unordered_map<NetType, V, NetType::Hash> all_;
};

template <class V>
typename NetTypeMap<V>::Front& NetTypeMap<V>::frontOf(const NetType& type)
{
	auto address = reinterpret_cast<std::uintptr_t>(type.identity());
	return front_[(address >> 4) % kFront];
}

template <class V>
V* NetTypeMap<V>::find(const NetType& type)
{
	Front& front = frontOf(type);
	if (front.value && front.type.identity() == type.identity())
		return front.value;
	auto found = all_.find(type);
	if (found == all_.end())
		return nullptr;
	front = Front{type, &found->second};
	return &found->second;
}

template <class V>
V& NetTypeMap<V>::insert(const NetType& type, V value)
{
	V& stored = all_.insert_or_assign(type, std::move(value)).first->second;
	frontOf(type) = Front{type, &stored};
	return stored;
}

template <class V>
void NetTypeMap<V>::clear()
{
	front_.fill(Front{});
	all_.clear();
}
