#pragma once

// A list of handlers called in the order they were added. Dispatch walks a
// snapshot taken when it starts, so a handler may add or remove handlers
// (itself included) while it runs: a handler removed during the call is not
// called afterwards, one added during the call first runs on the next
// dispatch. Handlers are removed by the id `add` returned.
//
// Used for every event the toolkit raises (clicks, hooks, controller changes)
// and by the window framework for its notifications.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace toolkit {

template <class... Args>
class DelegateList {
public:
	using Handler = std::function<void(Args...)>;
	using Id = uint64_t;

	// Changing the list.
	Id add(Handler handler);
	bool remove(Id id);
	void clear();

	// Reading.
	bool empty() const { return entries.empty(); }
	std::size_t size() const { return entries.size(); }

	// Calls every handler of the snapshot that is still in the list.
	void dispatch(Args... args) const;

private:
	struct Entry {
		Id id = 0;
		Handler handler;
		bool alive = true;
	};

private:
	std::vector<std::shared_ptr<Entry>> entries;
	Id nextId = 1;
};

template <class... Args>
auto DelegateList<Args...>::add(Handler handler) -> Id
{
	auto entry = std::make_shared<Entry>();
	entry->id = nextId++;
	entry->handler = std::move(handler);
	entries.push_back(entry);
	return entry->id;
}

template <class... Args>
bool DelegateList<Args...>::remove(Id id)
{
	for (auto it = entries.begin(); it != entries.end(); ++it) {
		if ((*it)->id == id) {
			(*it)->alive = false;
			entries.erase(it);
			return true;
		}
	}
	return false;
}

template <class... Args>
void DelegateList<Args...>::clear()
{
	for (auto& entry : entries)
		entry->alive = false;
	entries.clear();
}

template <class... Args>
void DelegateList<Args...>::dispatch(Args... args) const
{
	if (entries.empty())
		return;
	// Copies of the shared entries keep every handler alive for this call even
	// when it removes itself, which would otherwise destroy the running lambda.
	std::vector<std::shared_ptr<Entry>> snapshot = entries;
	for (const auto& entry : snapshot) {
		if (entry->alive && entry->handler)
			entry->handler(args...);
	}
}

} // namespace toolkit
