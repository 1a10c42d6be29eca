#pragma once

// The main camera's placement in world units. The office view moves it and
// the start-up camera fit places it; the front end reads it when drawing.

namespace platform {

struct Camera {
	float x = 0.0f;
	float y = 0.0f;
	float z = -10.0f;
};

} // namespace platform
