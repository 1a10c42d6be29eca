#pragma once

// What a component's handlers receive: where the touch is (root coordinates),
// which component it happened on and whose list is running. Touch events
// bubble from the target up through its parents until a handler calls
// `stopPropagation`. List clicks fill `index` and `item`; a drop carries the
// dragged data.

#include "toolkit/Rect.h"

#include <any>

namespace toolkit {

class Component;

struct Event {
	Component* target = nullptr;
	Component* sender = nullptr;
	Vec2 position;
	int touchId = 0;
	float wheelDelta = 0;
	int index = -1;
	Component* item = nullptr;
	std::any data;
	bool stopped = false;

	void stopPropagation() { stopped = true; }
};

} // namespace toolkit
