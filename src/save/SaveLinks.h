#pragma once

// The managers whose state the save records copy out and hand back.
// The game's wiring fills these when it makes the managers and empties them when the game
// manager goes; a record that finds its manager's link empty is left as it is, as when no
// game runs (a test may fill only what it needs).

class AchivementManager;
class ArchiveManager;
class GuideManager;
class HeroManager;
class ISaveSettings;
class ItemManager;
class LeaderManager;
class LevelManager;
class RaffleManager;
class ShopManager;
class TalentManager;
class TaskManager;

struct SaveLinks {
	HeroManager* heroMgr = nullptr;
	ItemManager* itemMgr = nullptr;
	ShopManager* shopMgr = nullptr;
	RaffleManager* RaffleMgr = nullptr;
	TalentManager* talentMgr = nullptr;
	LeaderManager* leaderMgr = nullptr;
	LevelManager* levelMgr = nullptr;
	AchivementManager* achivementMgr = nullptr;
	ArchiveManager* archiveMgr = nullptr;
	TaskManager* taskMgr = nullptr;
	GuideManager* guideMgr = nullptr;
	ISaveSettings* settings = nullptr;

	static SaveLinks& Get();
};

inline SaveLinks& SaveLinks::Get()
{
	static SaveLinks links;
	return links;
}
