#pragma once

// What the roster and the streamers reach outside their own records. The game's wiring fills
// these when it makes the managers and empties them when the game manager goes; a call that
// finds its link empty is skipped, as when no game runs (a test may fill only what it needs).

class HeroManager;
class IHeroLeader;
class IHeroTalents;
class ItemManager;

struct HeroLinks {
	HeroManager* heroMgr = nullptr;
	ItemManager* itemMgr = nullptr;
	IHeroLeader* leader = nullptr;
	IHeroTalents* talents = nullptr;

	static HeroLinks& Get();
};

inline HeroLinks& HeroLinks::Get()
{
	static HeroLinks links;
	return links;
}
