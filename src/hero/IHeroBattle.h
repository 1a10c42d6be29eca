#pragma once

// What the roster needs from the live room: a streamer's numbers changed, so the battle team's
// total is summed again. The battle manager implements it and connects itself through HeroLinks
// once the room is set up.

class IHeroBattle {
public:
	virtual ~IHeroBattle() = default;

	virtual void RefreshAttributeTotal() = 0;
};
