#pragma once

// A code tween: a float eased from one value to another over a duration,
// reporting each new value. Vectors and colours tween through a 0..1 tween
// whose update lerps them. A tween can be tied to a target (to kill every
// tween of a thing at once) and to an owner's lifetime token, after whose end
// it stops without calling anything.
//
// Tweens are made by a TweenManager and advanced by its `update(dt)`; they are
// never driven by the wall clock.

#include "toolkit/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace toolkit {

class Tween {
public:
	Tween(uint64_t id, float from, float to, float duration);

	// Setting up (chainable).
	Tween& setEase(Ease value);
	Tween& setDelay(float seconds);
	// `times` passes in all (-1 = forever); `yoyo` runs every other pass backwards.
	Tween& setRepeat(int times, bool yoyo);
	Tween& setTarget(const void* value);
	Tween& setOwner(std::weak_ptr<const int> token);
	Tween& setTimeScale(float value);
	Tween& onUpdate(std::function<void(float)> handler);
	Tween& onComplete(std::function<void()> handler);

	// Reading.
	uint64_t id() const { return tweenId; }
	const void* target() const { return targetPtr; }
	float value() const { return current; }
	bool finished() const { return done; }

	// Ends the tween. With `complete` the end value is applied and the
	// completion handler runs at once, inside this call.
	void kill(bool complete);

	// Advances by dt seconds; returns false once the tween has ended.
	bool advance(float dt);

private:
	void apply(float linear);
	bool ownerGone() const;

private:
	uint64_t tweenId;
	float from;
	float to;
	float duration;
	float delay = 0;
	float elapsed = 0;
	float timeScale = 1;
	float current;
	int times = 1;
	int pass = 0;
	bool yoyo = false;
	bool done = false;
	bool hasOwner = false;
	Ease ease = Ease::QuadOut;
	const void* targetPtr = nullptr;
	std::weak_ptr<const int> owner;
	std::function<void(float)> updateHandler;
	std::function<void()> completeHandler;
};

} // namespace toolkit
