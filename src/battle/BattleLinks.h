#pragma once

// What the live room, the danmaku and the live income reach outside the battle.
// The game's wiring fills these when it makes the managers and empties them when the game
// manager goes; a call that finds its link empty is skipped, as when no game runs (a test may
// fill only what it needs).

class BuffManager;
class HeroManager;
class ItemManager;
class LeaderManager;
class LevelManager;
class TalentManager;

struct BattleLinks {
	HeroManager* heroMgr = nullptr;
	ItemManager* itemMgr = nullptr;
	TalentManager* talentMgr = nullptr;
	LeaderManager* leaderMgr = nullptr;
	LevelManager* levelMgr = nullptr;
	BuffManager* buffMgr = nullptr;
	// The managers' start from the save is done (the game manager's isInitNext).
	const bool* isInitNext = nullptr;

	static BattleLinks& Get();
};

inline BattleLinks& BattleLinks::Get()
{
	static BattleLinks links;
	return links;
}
