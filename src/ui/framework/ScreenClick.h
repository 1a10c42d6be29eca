#pragma once

// A short sparkle at every touch, on the main screen and every window above it. Effects are
// copies of one sample strip, kept in a pool and reused; each lives `fxLifeTime` seconds of
// real time. Without the sample the effect is switched off with a logged error and nothing else.

#include "platform/Behaviour.h"

#include "toolkit/Rect.h"

#include <deque>
#include <memory>
#include <vector>

namespace toolkit {
class Component;
}
class StripClip;
struct StripFrames;

class ScreenClick : public platform::Behaviour {
public:
	static constexpr double kLifeTime = 1.0;
	static constexpr std::size_t kPool = 20;

	void PlayFX(toolkit::Vec2 at);
	bool Enabled() const { return enabled; }
	std::size_t Running() const { return running.size(); }

public:
	std::shared_ptr<const StripFrames> fxSample;
	double fxLifeTime = kLifeTime;

protected:
	void onCreate() override;
	void onFrame() override;
	void onDestroy() override;

private:
	struct Effect {
		StripClip* clip = nullptr;
		double start = 0;
	};
	toolkit::Component* Container();

	std::deque<StripClip*> pool;
	std::vector<Effect> running;
	toolkit::Component* container = nullptr;
	bool enabled = true;
};
