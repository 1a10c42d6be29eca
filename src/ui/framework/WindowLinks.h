#pragma once

// The logic managers the windows read and ask (WindowAccess names the common ones).
// The game's wiring fills these when it makes the managers and empties them when the game
// manager goes; a window that finds a link empty stays quiet, as when a test builds it with
// no game running.

class AchivementManager;
class AdManager;
class ArchiveManager;
class AssetManager;
class BattleManager;
class BuffManager;
class DanmakuManager;
class GuideManager;
class HeroLiveManager;
class HeroManager;
class ItemBuffManager;
class ItemManager;
class LeaderManager;
class LevelManager;
class MapManager;
class RaffleManager;
class ResourceManager;
class SaveCenter;
class ShopManager;
class SkillManager;
class TalentManager;
class TaskManager;
class TimeClock;

// The managers of the running game: set and emptied whole with the game manager.
struct WindowGameSide {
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
};

struct WindowLinks : WindowGameSide {
	// The scene-side managers live with the engine, not with the game manager: the wiring
	// watches them and keeps these in step (null while there is none). The UI's start makes
	// the resource manager if the start-up has not (makeResources).
	BattleManager* battle = nullptr;
	DanmakuManager* danmaku = nullptr;
	HeroLiveManager* heroLive = nullptr;
	MapManager* office = nullptr;
	TimeClock* clock = nullptr;
	AdManager* ads = nullptr;
	SaveCenter* save = nullptr;
	AssetManager* assets = nullptr;
	ResourceManager* resources = nullptr;
	ResourceManager* (*makeResources)() = nullptr;

	static WindowLinks& Get();
};

inline WindowLinks& WindowLinks::Get()
{
	static WindowLinks links;
	return links;
}
