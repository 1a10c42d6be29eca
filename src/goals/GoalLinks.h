#pragma once

// What the achievements, the codex, the tasks and the red points reach outside their own records.
// The game's wiring fills these when it makes the managers and empties them when the game
// manager goes; a call that finds its link empty is skipped, as when no game runs (a test may
// fill only what it needs).

class HeroManager;
class ItemManager;
class LeaderManager;
class PointManager;
class ShopManager;
class TaskManager;

struct GoalLinks {
	HeroManager* heroMgr = nullptr;
	ItemManager* itemMgr = nullptr;
	ShopManager* shopMgr = nullptr;
	LeaderManager* leaderMgr = nullptr;
	PointManager* pointMgr = nullptr;
	TaskManager* taskMgr = nullptr;

	static GoalLinks& Get();
};

inline GoalLinks& GoalLinks::Get()
{
	static GoalLinks links;
	return links;
}
