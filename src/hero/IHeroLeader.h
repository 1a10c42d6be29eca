#pragma once

// What the roster needs from the leader: its level, which caps the streamers' levels. The
// leader manager implements it; the wiring connects it through HeroLinks.

#include <cstdint>

class IHeroLeader {
public:
	virtual ~IHeroLeader() = default;

	virtual int32_t Level() const = 0;
};
