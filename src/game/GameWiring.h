#pragma once

// The connections between the managers that were built apart: each subsystem's links (the
// managers it asks, and the small interfaces it owns that others implement); the clock's links to the shop,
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
class MessageData;

class GameWiring {
public:
	explicit GameWiring(GameManager& game);
	~GameWiring();
	GameWiring(const GameWiring&) = delete;
	GameWiring& operator=(const GameWiring&) = delete;

	// Hands every subsystem the bus and the managers it uses, as soon as the managers are made
	// (their Init and InitLater already reach for each other).
	void Link();
	// The clock waits for the end of the start; it may come into being only while the save loads.
	void LinkClock();
	// Takes all of that back as the game manager goes.
	void Disconnect();

	// Keeps every folder's link to a scene-side manager (the clock, the live room's managers,
	// the office, the ads, the save centre, the assets) in step with the manager itself, from
	// now on in this process: those live with the engine, before and after any game manager.
	// The start-up asks for it before the first manager is made; a test that builds a world
	// without the start-up asks for it itself. Asking again changes nothing.
	static void WatchScene();

	// Empties every subsystem's game-side links, as before a first start (the watched
	// scene-side links stay, as their managers do): a second game in the same
	// process (the soak's fresh load, tests) starts from nothing the first one connected.
	static void ForgetAll();

	// The save a rule asks for on the bus ("RequestSave"), connected from Connect on.
	static void RequestSave(const MessageData* data);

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
