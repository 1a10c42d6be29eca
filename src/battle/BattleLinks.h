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
class SkillCoolDown;
class TalentManager;
class TimeClock;

// The managers of the running game: set and emptied whole with the game manager.
struct BattleGameSide {
	HeroManager* heroMgr = nullptr;
	ItemManager* itemMgr = nullptr;
	TalentManager* talentMgr = nullptr;
	LeaderManager* leaderMgr = nullptr;
	LevelManager* levelMgr = nullptr;
	BuffManager* buffMgr = nullptr;
	// The managers' start from the save is done (the game manager's isInitNext).
	const bool* isInitNext = nullptr;
};

struct BattleLinks : BattleGameSide {
	// The scene-side managers live with the engine, not with the game manager: the wiring
	// watches them and keeps these in step (null while there is none). The skills' countdown
	// is made on first need, as a cooling skill after a load needs it.
	TimeClock* clock = nullptr;
	SkillCoolDown* (*coolDown)() = nullptr;

	static BattleLinks& Get();
};

inline BattleLinks& BattleLinks::Get()
{
	static BattleLinks links;
	return links;
}
