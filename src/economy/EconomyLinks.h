#pragma once

// What the bag, the shop and the raffle reach outside their own records. The game's wiring
// fills these when it makes the managers and empties them when the game manager goes; a call
// that finds its link empty is skipped, as when no game runs.

class IRaffleRoster;
class ItemManager;

struct EconomyLinks {
	ItemManager* itemMgr = nullptr;
	IRaffleRoster* roster = nullptr;

	static EconomyLinks& Get();
};

inline EconomyLinks& EconomyLinks::Get()
{
	static EconomyLinks links;
	return links;
}
