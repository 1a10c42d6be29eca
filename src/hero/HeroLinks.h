#pragma once

// What the roster and the streamers reach outside their own records: the managers below, and
// the interfaces of their own that the skills, the furniture, the codex and the battle above
// implement. A call that finds its link empty is skipped, as when no game runs (a test may fill
// only what it needs).

class HeroManager;
class IHeroArchive;
class IHeroBattle;
class IHeroBossRewards;
class IHeroFurniture;
class IHeroLeader;
class IHeroSkills;
class IHeroTalents;
class ItemManager;

struct HeroLinks {
	// Filled by the wiring.
	HeroManager* heroMgr = nullptr;
	ItemManager* itemMgr = nullptr;
	IHeroLeader* leader = nullptr;
	IHeroTalents* talents = nullptr;
	// Each connected by its implementer when it is ready, and emptied by it as it goes.
	const IHeroSkills* skills = nullptr;
	const IHeroFurniture* furniture = nullptr;
	const IHeroArchive* archive = nullptr;
	IHeroBattle* battle = nullptr;
	IHeroBossRewards* bossRewards = nullptr;

	static HeroLinks& Get();
};

inline HeroLinks& HeroLinks::Get()
{
	static HeroLinks links;
	return links;
}
