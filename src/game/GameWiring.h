#pragma once

// The connections between the managers that were built apart: the clock's links to the shop,
// the leader and the daily tasks; the economy's hooks into the save, the clock and the head
// picture of the settings;
// the office as the source of the furniture bonuses and as the step that asks for the offline
// time; the ad grants' view of the leader and the selected streamer. The game manager makes one
// after the managers' InitLater (so every manager has its tables) and before the save is read
// (so the clock's first countdowns already reach their owners). It lets go of every connection
// it made when it is destroyed, so a clock or an ad manager that outlives the game manager never
// calls into a manager that is gone.

#include <memory>

class GameManager;

class GameWiring {
public:
	explicit GameWiring(GameManager& game);
	~GameWiring();
	GameWiring(const GameWiring&) = delete;
	GameWiring& operator=(const GameWiring&) = delete;

	// The office grid comes into being with the tables, before the managers' InitLater.
	static void MakeOffice();

	// Fills every slot whose both sides exist now; one still missing is left empty.
	void Connect();
	// After the save is read: the names a save keeps of its items and streamers are in the
	// language it was written in, and are put into the language of this run.
	void AfterLoad();

private:
	struct Links;
	GameManager& game;
	std::unique_ptr<Links> links;
};
