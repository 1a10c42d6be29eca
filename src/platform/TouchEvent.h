#pragma once

// One touch (or mouse button) event in screen pixels, origin top left. The
// front end turns its device events into these; the UI toolkit and the office
// view consume them through the engine's input stage.

#include <cstdint>

namespace platform {

enum class TouchPhase { Begin, Move, End };

struct TouchEvent {
	TouchPhase phase = TouchPhase::Begin;
	int32_t finger = 0;
	float x = 0.0f;
	float y = 0.0f;
};

} // namespace platform
