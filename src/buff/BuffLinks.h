#pragma once

// What the buffs and skills reach outside their own records.
// The game's wiring fills these when it makes the managers and empties them when the game
// manager goes; a call that finds its link empty is skipped, as when no game runs (a test may
// fill only what it needs).

class HeroManager;
class ItemManager;

struct BuffLinks {
	HeroManager* heroMgr = nullptr;
	ItemManager* itemMgr = nullptr;

	static BuffLinks& Get();
};

inline BuffLinks& BuffLinks::Get()
{
	static BuffLinks links;
	return links;
}
