#pragma once

// Spins its object about the vertical axis at 100 degrees per second of game
// time, so it stands still while the game is paused. The rotation starts from
// the object's own angles, kept here (scene objects carry no transform); a UI
// component given as `target` shows the spin as its horizontal scale.

#include "platform/Behaviour.h"

namespace toolkit {
class Component;
}

class Rotate : public platform::Behaviour {
public:
	static constexpr double kDegreesPerSecond = 100.0;

	struct Angles {
		double x = 0;
		double y = 0;
		double z = 0;
	};

	// The object's rotation; set before its first frame to start elsewhere.
	Angles eulerAngles;
	toolkit::Component* target = nullptr;

protected:
	void onFirstFrame() override;
	void onFrame() override;

private:
	void Apply();

private:
	float baseScaleX = 1;
};
