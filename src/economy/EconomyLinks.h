#pragma once

// What the bag, the shop and the raffle reach outside their own records: the item manager, and
// the interfaces of their own that the roster, the settings and the codex implement. A call
// that finds its link empty is skipped, as when no game runs (a test may fill only what it
// needs).

class IEconomyArchive;
class IEconomySettings;
class IRaffleRoster;
class ItemManager;

struct EconomyLinks {
	// Filled by the wiring.
	ItemManager* itemMgr = nullptr;
	IRaffleRoster* roster = nullptr;
	IEconomySettings* settings = nullptr;
	// Connected by the codex when its entries stand.
	IEconomyArchive* archive = nullptr;

	static EconomyLinks& Get();
};

inline EconomyLinks& EconomyLinks::Get()
{
	static EconomyLinks links;
	return links;
}
