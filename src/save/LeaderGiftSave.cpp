/*
 * Carries the leader's two present flags between the leader manager and the save graph. Write also
 * notes the leader's level, which is not encoded but lets Omitted tell whether a file lacking the
 * record would mean the same.
 */
#include "save/LeaderGiftSave.h"

#include "core/LogUtil.h"
#include "develop/LeaderManager.h"
#include "save/SaveLinks.h"

namespace {

LeaderManager* Leader()
{
	return SaveLinks::Get().leaderMgr;
}

} // namespace

void LeaderGiftSave::Write()
{
	if (LeaderManager* leader = Leader()) {
		levelFiveGift = leader->isLevelFiveGift;
		levelFiveGiven = leader->levelFiveGiven;
		leaderLevel = leader->Level();
	}
}

nrbf::Value LeaderGiftSave::Encode(GraphBuilder& b) const
{
	b.declare("LeaderGiftSave", {{"levelFiveGift", NetType::boolean()}, {"levelFiveGiven", NetType::boolean()}});
	uint32_t o = b.begin(NetType::gameClass("LeaderGiftSave"), this);
	b.finish(o, {nrbf::Value::boolean(levelFiveGift), nrbf::Value::boolean(levelFiveGiven)});
	return nrbf::Value::object(o);
}

void LeaderGiftSave::Decode(GraphReader& r, uint32_t o)
{
	levelFiveGift = r.boolean(o, "levelFiveGift");
	levelFiveGiven = r.boolean(o, "levelFiveGiven");
}

void LeaderGiftSave::Read()
{
	LeaderManager* leader = Leader();
	if (!leader) {
		LogUtil::Warning("Save", "the leader's present has no leader to go to");
		return;
	}
	// Without a stored record the flag is derived from the level, so the leader's level must be
	// loaded first: at 5 the present counts as given, at 4 it does not.
	if (Stored())
		leader->LoadLevelFive(levelFiveGift, levelFiveGiven);
	else
		leader->LoadLevelFive(false, leader->Level() >= 5);
}
