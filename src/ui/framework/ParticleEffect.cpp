/*
 * Adds up the time played and passes each positive span to OnAdvance for subclasses; Simulate also
 * works while the effect is stopped.
 */
#include "ui/framework/ParticleEffect.h"

#include "platform/Engine.h"

void ParticleEffect::Play()
{
	playing = true;
}

void ParticleEffect::Stop()
{
	playing = false;
}

void ParticleEffect::Simulate(double seconds)
{
	if (seconds <= 0)
		return;
	elapsed += seconds;
	OnAdvance(seconds);
}

void ParticleEffect::OnAdvance(double seconds)
{
	(void)seconds;
}

void ParticleEffect::onFrame()
{
	if (playing)
		Simulate(engine().deltaTime());
}
