#pragma once

// The logic managers the windows read and ask (WindowAccess names the common ones).
// The game's wiring fills these when it makes the managers and empties them when the game
// manager goes; a window that finds a link empty stays quiet, as when a test builds it with
// no game running.

class AchivementManager;
class ArchiveManager;
class BuffManager;
class GuideManager;
class HeroManager;
class ItemBuffManager;
class ItemManager;
class LeaderManager;
class LevelManager;
class RaffleManager;
class ShopManager;
class SkillManager;
class TalentManager;
class TaskManager;

struct WindowLinks {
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
	BuffManager* buffMgr = nullptr;
	ItemBuffManager* itemBuffMgr = nullptr;
	SkillManager* skillMgr = nullptr;

	static WindowLinks& Get();
};

inline WindowLinks& WindowLinks::Get()
{
	static WindowLinks links;
	return links;
}
