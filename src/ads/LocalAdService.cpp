/*
 * Simulates a video ad with two flags and a countdown. Loading sets loaded at once, show trades it
 * for running, and update or close ends the run with one notice.
 */
#include "ads/LocalAdService.h"

// Zero, negative or NaN lengths become 0, so the video ends on the first update.
LocalAdService::LocalAdService(double videoSeconds) : videoSeconds(videoSeconds > 0 ? videoSeconds : 0.0)
{
}

void LocalAdService::initialise(const std::string&)
{
}

void LocalAdService::loadRewardedVideo(const std::string&)
{
	loaded = true;
}

bool LocalAdService::isLoaded() const
{
	return loaded && !running;
}

bool LocalAdService::show()
{
	if (!isLoaded())
		return false;
	loaded = false;
	running = true;
	left = videoSeconds;
	return true;
}

void LocalAdService::setListener(Listener newListener)
{
	std::lock_guard lock(listenerMutex);
	listener = std::move(newListener);
}

void LocalAdService::update(double dt)
{
	if (!running)
		return;
	// A negative step counts as 0. With 5 seconds and steps of 2, left goes 3, 1, -1, and the
	// third update reports Earned.
	left -= dt > 0 ? dt : 0.0;
	if (left > 0)
		return;
	left = 0;
	running = false;
	report(AdNotice::Earned);
}

void LocalAdService::close()
{
	if (!running)
		return;
	running = false;
	left = 0;
	report(AdNotice::Closed);
}

bool LocalAdService::showing() const
{
	return running;
}

double LocalAdService::secondsLeft() const
{
	return left;
}

void LocalAdService::report(AdNotice notice)
{
	// The lock is held during the call, so setListener waits for a running report; the listener
	// itself must not call setListener, or it would deadlock.
	std::lock_guard lock(listenerMutex);
	if (listener)
		listener(notice);
}
