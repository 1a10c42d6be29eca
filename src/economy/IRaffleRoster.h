#pragma once

// What the raffle needs from the roster: whether a drawn streamer is already owned (it then
// turns into pieces). The hero manager implements it; the wiring connects it through
// EconomyLinks.

#include <cstdint>

class IRaffleRoster {
public:
	virtual ~IRaffleRoster() = default;

	virtual bool Owns(int32_t heroId) const = 0;
};
