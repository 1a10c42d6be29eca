#pragma once

// A map that walks its entries in insertion order, the way the game's
// dictionaries have always been walked: tables keep asset order, bags keep the
// order things were got in. Look-ups are hashed. Erasing keeps the order of the
// rest; inserting an existing key changes its value and keeps its place.
//
// Used for every id -> record dictionary and for any state whose walk order is
// part of the rules (reward summaries, placed furniture).

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

template <class Key, class Value, class Hash = std::hash<Key>>
class OrderedMap {
public:
	using value_type = std::pair<Key, Value>;
	using iterator = typename std::vector<value_type>::iterator;
	using const_iterator = typename std::vector<value_type>::const_iterator;

	// Size and walk.
	std::size_t size() const;
	bool empty() const;
	iterator begin();
	iterator end();
	const_iterator begin() const;
	const_iterator end() const;

	// Look-ups: null on a miss.
	bool contains(const Key& key) const;
	Value* find(const Key& key);
	const Value* find(const Key& key) const;

	// Changes. `insert` refuses an existing key and returns false; `set`
	// overwrites in place; `operator[]` default-constructs a missing value.
	bool insert(const Key& key, Value value);
	void set(const Key& key, Value value);
	Value& operator[](const Key& key);
	bool erase(const Key& key);
	void clear();

private:
	void reindexFrom(std::size_t position);

private:
	std::vector<value_type> entries;
	std::unordered_map<Key, std::size_t, Hash> index;
};

template <class Key, class Value, class Hash>
std::size_t OrderedMap<Key, Value, Hash>::size() const
{
	return entries.size();
}

template <class Key, class Value, class Hash>
bool OrderedMap<Key, Value, Hash>::empty() const
{
	return entries.empty();
}

template <class Key, class Value, class Hash>
auto OrderedMap<Key, Value, Hash>::begin() -> iterator
{
	return entries.begin();
}

template <class Key, class Value, class Hash>
auto OrderedMap<Key, Value, Hash>::end() -> iterator
{
	return entries.end();
}

template <class Key, class Value, class Hash>
auto OrderedMap<Key, Value, Hash>::begin() const -> const_iterator
{
	return entries.begin();
}

template <class Key, class Value, class Hash>
auto OrderedMap<Key, Value, Hash>::end() const -> const_iterator
{
	return entries.end();
}

template <class Key, class Value, class Hash>
bool OrderedMap<Key, Value, Hash>::contains(const Key& key) const
{
	return index.count(key) != 0;
}

template <class Key, class Value, class Hash>
Value* OrderedMap<Key, Value, Hash>::find(const Key& key)
{
	auto it = index.find(key);
	return it == index.end() ? nullptr : &entries[it->second].second;
}

template <class Key, class Value, class Hash>
const Value* OrderedMap<Key, Value, Hash>::find(const Key& key) const
{
	auto it = index.find(key);
	return it == index.end() ? nullptr : &entries[it->second].second;
}

template <class Key, class Value, class Hash>
bool OrderedMap<Key, Value, Hash>::insert(const Key& key, Value value)
{
	if (contains(key))
		return false;
	index.emplace(key, entries.size());
	entries.emplace_back(key, std::move(value));
	return true;
}

template <class Key, class Value, class Hash>
void OrderedMap<Key, Value, Hash>::set(const Key& key, Value value)
{
	if (Value* existing = find(key))
		*existing = std::move(value);
	else
		insert(key, std::move(value));
}

template <class Key, class Value, class Hash>
Value& OrderedMap<Key, Value, Hash>::operator[](const Key& key)
{
	if (Value* existing = find(key))
		return *existing;
	insert(key, Value{});
	return entries.back().second;
}

template <class Key, class Value, class Hash>
bool OrderedMap<Key, Value, Hash>::erase(const Key& key)
{
	auto it = index.find(key);
	if (it == index.end())
		return false;
	std::size_t position = it->second;
	index.erase(it);
	entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
	reindexFrom(position);
	return true;
}

template <class Key, class Value, class Hash>
void OrderedMap<Key, Value, Hash>::clear()
{
	entries.clear();
	index.clear();
}

template <class Key, class Value, class Hash>
void OrderedMap<Key, Value, Hash>::reindexFrom(std::size_t position)
{
	for (std::size_t i = position; i < entries.size(); ++i)
		index[entries[i].first] = i;
}

} // namespace platform
