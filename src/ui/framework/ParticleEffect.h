#pragma once

// A particle effect on a scene object: it runs on game time while playing and
// can be advanced by a given time from outside (the effects that keep moving
// while the game is paused). The emitters themselves derive from it and draw
// from OnAdvance; this base keeps the effect's clock.

#include "platform/Behaviour.h"

class ParticleEffect : public platform::Behaviour {
public:
	void Play();
	void Stop();
	bool IsPlaying() const { return playing; }
	// Advances the effect by `seconds` now.
	void Simulate(double seconds);
	// Seconds the effect has run.
	double Time() const { return elapsed; }

protected:
	virtual void OnAdvance(double seconds);
	void onFrame() override;

private:
	double elapsed = 0;
	bool playing = true;
};
