/*
 * Drives the effect by real time while the time scale is practically zero, and otherwise only
 * keeps its clock current.
 */
#include "ui/framework/RealParticleSystem.h"

#include "ui/framework/ParticleEffect.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>

void RealParticleSystem::onFirstFrame()
{
	if (!effect)
		effect = object()->get<ParticleEffect>();
	lastRealTime = engine().unscaledTime();
}

void RealParticleSystem::onFrame()
{
	const double now = engine().unscaledTime();
	const double cap = static_cast<double>(platform::Engine::kMaxRealDeltaMicros) / 1e6;
	const double delta = std::clamp(now - lastRealTime, 0.0, cap);
	// Updated before the return below, so unpaused time is not added to the first paused frame.
	lastRealTime = now;
	if (!effect || std::abs(engine().timeScale()) >= kPausedScale)
		return;
	effect->Simulate(delta);
	effect->Play();
}
