#pragma once

// A slider: a progress bar the player drags. Touching the bar or its "grip"
// child and moving sets the value along the bar's authored width; the grip
// follows. Raises `onChanged` on every change made by the player.

#include "toolkit/ProgressBar.h"

namespace toolkit {

class Slider : public ProgressBar {
public:
	Slider();

	// Whole steps only (the volume slider uses 0..100).
	bool wholeNumbers = true;

	Events onChanged;

private:
	void follow(Vec2 rootPoint);
	void placeGrip();

private:
	bool tracking = false;
};

} // namespace toolkit
