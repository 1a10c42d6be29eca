#include "bot/SimulatedClock.h"

#include "platform/Engine.h"

#include <algorithm>

SimulatedClock::SimulatedClock(const platform::Engine& engine, int64_t startSeconds)
	: engine(engine), startSeconds(startSeconds)
{
}

int64_t SimulatedClock::Now() const
{
	// The wall clock runs on while a panel pauses the game's time.
	return startSeconds + awaySeconds + engine.realMicros() / 1000000;
}

void SimulatedClock::StartNoEarlierThan(int64_t seconds)
{
	startSeconds = std::max(startSeconds, seconds);
}

void SimulatedClock::Away(int64_t seconds)
{
	awaySeconds += std::max<int64_t>(0, seconds);
}

int64_t SimulatedClock::AwaySeconds() const
{
	return awaySeconds;
}
