#pragma once

// What the talents and the leader reach outside their own records: the managers below, and the
// interfaces of their own that the clock, the codex, the red points and the battle implement.
// A call that finds its link empty is skipped, as when no game runs (a test may fill only what
// it needs).

class IDevelopArchive;
class IDevelopBattle;
class IDevelopClock;
class IDevelopPoints;
class ItemManager;
class TalentManager;

struct DevelopLinks {
	// Filled by the wiring.
	ItemManager* itemMgr = nullptr;
	TalentManager* talentMgr = nullptr;
	IDevelopClock* clock = nullptr;
	// Each connected by its implementer when it is ready, and emptied by it as it goes.
	IDevelopArchive* archive = nullptr;
	IDevelopPoints* points = nullptr;
	IDevelopBattle* battle = nullptr;

	static DevelopLinks& Get();
};

inline DevelopLinks& DevelopLinks::Get()
{
	static DevelopLinks links;
	return links;
}
