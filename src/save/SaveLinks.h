#pragma once

// The managers whose state the save records copy out and hand back.
// The game's wiring fills these when it makes the managers and empties them when the game
// manager goes; a record that finds its manager's link empty is left as it is, as when no
// game runs (a test may fill only what it needs).

class AchivementManager;
class ArchiveManager;
class BattleManager;
class DanmakuManager;
class GuideManager;
class HeroManager;
class ISaveSettings;
class ItemManager;
class LeaderManager;
class LevelManager;
class MapManager;
class RaffleManager;
class ShopManager;
class TalentManager;
class TaskManager;
class TimeClock;

// The managers of the running game: set and emptied whole with the game manager.
struct SaveGameSide {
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
};

struct SaveLinks : SaveGameSide {
	// The scene-side managers live with the engine, not with the game manager: the wiring
	// watches them and keeps these in step (null while there is none). A load may come before
	// the clock, the live room or the office stands, and brings them into being (the makers).
	TimeClock* clock = nullptr;
	BattleManager* battle = nullptr;
	DanmakuManager* danmaku = nullptr;
	MapManager* office = nullptr;
	TimeClock* (*makeClock)() = nullptr;
	BattleManager* (*makeBattle)() = nullptr;
	MapManager* (*makeOffice)() = nullptr;

	// The manager a record read from a save goes to, made now if need be.
	TimeClock* ClockToLoad() const { return makeClock ? makeClock() : clock; }
	BattleManager* BattleToLoad() const { return makeBattle ? makeBattle() : battle; }
	MapManager* OfficeToLoad() const { return makeOffice ? makeOffice() : office; }

	static SaveLinks& Get();
};

inline SaveLinks& SaveLinks::Get()
{
	static SaveLinks links;
	return links;
}
