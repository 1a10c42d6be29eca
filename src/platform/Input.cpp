/*
 * Touches and keys gather in queues until dispatchFrame() makes them the current frame's events,
 * then passes each touch to the listeners. Later calls read the same batch until the next dispatch
 * replaces it.
 */
#include "platform/Input.h"

#include <algorithm>

namespace platform {

void Input::pushTouch(TouchEvent event)
{
	queuedTouches.push_back(event);
}

void Input::pushKey(int32_t key)
{
	queuedKeys.push_back(key);
}

const std::vector<TouchEvent>& Input::touches() const
{
	return frameTouches;
}

bool Input::keyPressed(int32_t key) const
{
	return std::find(frameKeys.begin(), frameKeys.end(), key) != frameKeys.end();
}

int Input::addTouchListener(TouchListener listener)
{
	int id = nextListener++;
	listeners.emplace_back(id, std::move(listener));
	return id;
}

void Input::removeTouchListener(int id)
{
	std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void Input::dispatchFrame()
{
	// Swapping before any listener runs means an event pushed from a listener waits for the next
	// frame.
	frameTouches.swap(queuedTouches);
	queuedTouches.clear();
	frameKeys.swap(queuedKeys);
	queuedKeys.clear();
	if (frameTouches.empty())
		return;
	// A listener may add or remove listeners; walk a copy.
	auto current = listeners;
	for (const TouchEvent& event : frameTouches) {
		for (auto& [id, listener] : current)
			listener(event);
	}
}

} // namespace platform
