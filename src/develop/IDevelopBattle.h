#pragma once

// What the talents need from the live room: a studied slot talent opens a live-room or boss slot.
// The battle manager implements it and connects itself through DevelopLinks once the room is set
// up.

class IDevelopBattle {
public:
	virtual ~IDevelopBattle() = default;

	virtual void RefreshHeroSlot() = 0;
	virtual void RefreshBossSlot(bool study) = 0;
};
