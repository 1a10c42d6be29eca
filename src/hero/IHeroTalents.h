#pragma once

// What a streamer's payout needs from the talents: the studied bonus on live rewards. The
// talent manager implements it; the wiring connects it through HeroLinks.

class IHeroTalents {
public:
	virtual ~IHeroTalents() = default;

	virtual float NatureOnReward() const = 0;
};
