#pragma once

// What the levels reach outside their own records.
// The game's wiring fills these when it makes the managers and empties them when the game
// manager goes; a call that finds its link empty is skipped, as when no game runs (a test may
// fill only what it needs).

class HeroManager;

struct LevelLinks {
	HeroManager* heroMgr = nullptr;

	static LevelLinks& Get();
};

inline LevelLinks& LevelLinks::Get()
{
	static LevelLinks links;
	return links;
}
