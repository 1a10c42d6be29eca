/*
 * Eases one float over one or more passes and reports each value to a handler. `advance` uses up
 * the delay, adds the scaled time to `elapsed` and takes whole passes off it, while `apply` turns
 * the progress within a pass into a value. An expired owner token ends the tween without a
 * completion call.
 */
#include "toolkit/Tween.h"

#include <algorithm>
#include <utility>

namespace toolkit {

Tween::Tween(uint64_t id, float from, float to, float duration)
	: tweenId(id), from(from), to(to), duration(std::max(0.0f, duration)), current(from)
{
}

Tween& Tween::setEase(Ease value)
{
	ease = value;
	return *this;
}

Tween& Tween::setDelay(float seconds)
{
	delay = std::max(0.0f, seconds);
	return *this;
}

Tween& Tween::setRepeat(int value, bool yoyoValue)
{
	times = value == 0 ? 1 : value;
	yoyo = yoyoValue;
	return *this;
}

Tween& Tween::setTarget(const void* value)
{
	targetPtr = value;
	return *this;
}

Tween& Tween::setOwner(std::weak_ptr<const int> token)
{
	owner = std::move(token);
	hasOwner = true;
	return *this;
}

Tween& Tween::setTimeScale(float value)
{
	timeScale = std::max(0.0f, value);
	return *this;
}

Tween& Tween::onUpdate(std::function<void(float)> handler)
{
	updateHandler = std::move(handler);
	return *this;
}

Tween& Tween::onComplete(std::function<void()> handler)
{
	completeHandler = std::move(handler);
	return *this;
}

// An unset weak pointer also counts as expired, so `hasOwner` tells a tween without an owner from
// one whose owner is gone.
bool Tween::ownerGone() const
{
	return hasOwner && owner.expired();
}

void Tween::apply(float linear)
{
	// Passes count from 0 and odd ones run backwards: progress 0.25 in pass 1 is eased as 0.75.
	bool backwards = yoyo && (pass % 2 == 1);
	float t = Easing::apply(ease, backwards ? 1 - linear : linear);
	current = from + (to - from) * t;
	if (updateHandler && !ownerGone())
		updateHandler(current);
}

void Tween::kill(bool complete)
{
	if (done)
		return;
	// Set before the handlers run, so a nested `kill` returns at once.
	done = true;
	if (!complete || ownerGone())
		return;
	// A yoyo tween with an even number of passes ends where it started.
	bool endsBackwards = yoyo && times > 0 && times % 2 == 0;
	current = endsBackwards ? from : to;
	if (updateHandler)
		updateHandler(current);
	if (completeHandler)
		completeHandler();
}

bool Tween::advance(float dt)
{
	if (done)
		return false;
	if (ownerGone()) {
		done = true;
		return false;
	}
	// The time scale stretches the delay as well as the passes.
	float step = dt * timeScale;
	if (delay > 0) {
		float used = std::min(delay, step);
		delay -= used;
		step -= used;
		if (delay > 0)
			return true;
	}
	elapsed += step;
	// One long step can cover several passes: with duration 1 and `elapsed` 2.5, an endless tween
	// applies two pass ends and then 0.5.
	while (elapsed >= duration) {
		apply(1);
		++pass;
		if (times > 0 && pass >= times) {
			done = true;
			if (completeHandler && !ownerGone())
				completeHandler();
			return false;
		}
		if (duration <= 0) {
			// A zero-length tween repeating forever applies once per frame.
			elapsed = 0;
			return true;
		}
		elapsed -= duration;
	}
	apply(elapsed / duration);
	return true;
}

} // namespace toolkit
