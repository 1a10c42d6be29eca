#pragma once

// What the office grid reaches outside its own cells.
// The game's wiring fills these when it makes the managers and empties them when the game
// manager goes; a call that finds its link empty is skipped, as when no game runs (a test may
// fill only what it needs).

class ArchiveManager;
class HeroManager;
class ItemManager;

struct OfficeLinks {
	ItemManager* itemMgr = nullptr;
	HeroManager* heroMgr = nullptr;
	ArchiveManager* archiveMgr = nullptr;

	static OfficeLinks& Get();
};

inline OfficeLinks& OfficeLinks::Get()
{
	static OfficeLinks links;
	return links;
}
