#pragma once

// What the talents and the leader reach outside their own records.
// The game's wiring fills these when it makes the managers and empties them when the game
// manager goes; a call that finds its link empty is skipped, as when no game runs (a test may
// fill only what it needs).

class ItemManager;
class TalentManager;

struct DevelopLinks {
	ItemManager* itemMgr = nullptr;
	TalentManager* talentMgr = nullptr;

	static DevelopLinks& Get();
};

inline DevelopLinks& DevelopLinks::Get()
{
	static DevelopLinks links;
	return links;
}
