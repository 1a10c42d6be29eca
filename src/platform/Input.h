#pragma once

// The input queue. Front ends (the SDL window, tests, the headless runner's
// scripts) push touch and key events at any time; the engine hands them out
// in its input stage, once per frame: first to the listeners (the UI toolkit,
// in the order they were added), then they stay readable for the rest of that
// frame through touches() and keyPressed().
//
// Keys are lower-case ASCII codes ('p'); the front end maps its key codes.

#include "platform/TouchEvent.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Input {
public:
	using TouchListener = std::function<void(const TouchEvent& event)>;

	// Producers.
	void pushTouch(TouchEvent event);
	void pushKey(int32_t key);

	// Consumers: this frame's events.
	const std::vector<TouchEvent>& touches() const;
	bool keyPressed(int32_t key) const;
	int addTouchListener(TouchListener listener);
	void removeTouchListener(int id);

	// The engine's input stage.
	void dispatchFrame();

private:
	std::vector<TouchEvent> queuedTouches;
	std::vector<int32_t> queuedKeys;
	std::vector<TouchEvent> frameTouches;
	std::vector<int32_t> frameKeys;
	std::vector<std::pair<int, TouchListener>> listeners;
	int nextListener = 1;
};

} // namespace platform
