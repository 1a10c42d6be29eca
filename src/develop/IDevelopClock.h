#pragma once

// What the leader needs from the clock: the gift box and the box ad countdowns start again. The
// wiring connects the clock through DevelopLinks.

#include <cstdint>

class IDevelopClock {
public:
	virtual ~IDevelopClock() = default;

	virtual void StartBoxTime(int32_t seconds) = 0;
	virtual void StartAdTime(int32_t seconds) = 0;
};
