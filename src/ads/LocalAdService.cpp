#include "ads/LocalAdService.h"

// A zero or negative length becomes 0, so the first update after show ends the video.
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
	return loaded && !showing();
}

bool LocalAdService::show()
{
	if (!isLoaded())
		return false;
	loaded = false;
	running = true;
	ended = false;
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
	// A negative step counts as 0, so time left never grows.
	left -= dt > 0 ? dt : 0.0;
	if (left > 0)
		return;
	left = 0;
	running = false;
	if (watched) {
		ended = true;
		return;
	}
	report(AdNotice::Earned);
}

void LocalAdService::close()
{
	if (ended) {
		ended = false;
		report(AdNotice::Earned);
		return;
	}
	if (!running)
		return;
	running = false;
	left = 0;
	report(AdNotice::Closed);
}

bool LocalAdService::showing() const
{
	return running || ended;
}

bool LocalAdService::earned() const
{
	return ended;
}

double LocalAdService::videoLength() const
{
	return videoSeconds;
}

void LocalAdService::setWatched(bool value)
{
	watched = value;
	if (!watched && ended) {
		ended = false;
		report(AdNotice::Earned);
	}
}

bool LocalAdService::isWatched() const
{
	return watched;
}

double LocalAdService::secondsLeft() const
{
	return left;
}

void LocalAdService::report(AdNotice notice)
{
	// The lock is held while the listener runs, so a listener must not call setListener, which
	// would lock the same non-recursive mutex.
	std::lock_guard lock(listenerMutex);
	if (listener)
		listener(notice);
}
