/*
 * Holds the tweens in a list and hands each out by reference for chained set-up. Each has its own
 * allocation, so a list that grows inside a callback does not move it. Finished tweens stay listed
 * until the end of `update`, which is why every lookup tests `finished`.
 */
#include "toolkit/TweenManager.h"

#include <algorithm>

namespace toolkit {

Tween& TweenManager::to(float from, float to, float duration)
{
	tweens.push_back(std::make_unique<Tween>(nextId++, from, to, duration));
	return *tweens.back();
}

int TweenManager::kill(const void* target, bool complete)
{
	// Completion handlers may start new tweens, so collect the ids first.
	std::vector<uint64_t> ids;
	for (const auto& t : tweens) {
		if (t->target() == target && !t->finished())
			ids.push_back(t->id());
	}
	// `killId` looks each tween up again, so one already ended by an earlier handler is passed
	// over, though the returned count includes it.
	for (uint64_t id : ids)
		killId(id, complete);
	return static_cast<int>(ids.size());
}

bool TweenManager::killId(uint64_t id, bool complete)
{
	for (std::size_t i = 0; i < tweens.size(); ++i) {
		if (tweens[i]->id() == id && !tweens[i]->finished()) {
			tweens[i]->kill(complete);
			return true;
		}
	}
	return false;
}

bool TweenManager::isTweening(const void* target) const
{
	return std::any_of(tweens.begin(), tweens.end(),
		[target](const auto& t) { return t->target() == target && !t->finished(); });
}

std::size_t TweenManager::running() const
{
	return static_cast<std::size_t>(
		std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return !t->finished(); }));
}

void TweenManager::update(float dt)
{
	// Index walk: callbacks may append tweens, which then start next frame.
	std::size_t count = tweens.size();
	for (std::size_t i = 0; i < count && i < tweens.size(); ++i) {
		if (!tweens[i]->finished())
			tweens[i]->advance(dt);
	}
	// Erasing waits until the walk is over; a kill during it only marks the tween, so the indices
	// stay valid.
	tweens.erase(std::remove_if(tweens.begin(), tweens.end(), [](const auto& t) { return t->finished(); }),
		tweens.end());
}

} // namespace toolkit
