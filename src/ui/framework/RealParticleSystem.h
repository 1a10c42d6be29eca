#pragma once

// Keeps the particle effect on the same object moving while the game is
// paused: each frame it measures the real time since its last frame and, when
// the time scale is 0, advances the effect by that much. After a long gap (the
// object was switched off) the measured time is cut to the engine's per-frame
// cap, so an effect never jumps ahead by minutes in one frame.

#include "platform/Behaviour.h"

class ParticleEffect;

class RealParticleSystem : public platform::Behaviour {
public:
	static constexpr double kPausedScale = 0.000001;

	// The effect moved; found on the same object on the first frame when unset.
	ParticleEffect* effect = nullptr;

protected:
	void onFirstFrame() override;
	void onFrame() override;

private:
	double lastRealTime = 0;
};
