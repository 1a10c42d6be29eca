#pragma once

// Placed on the last frame of an animation: announces the end ("AniPlayEnd",
// which the shop window waits for) and hides the object the animation plays in.

#include "platform/Behaviour.h"

class AniEndEvent : public platform::Behaviour {
public:
	void OnAniEnd();
};
