#include "save/TalentSave.h"

#include "core/LogUtil.h"
#include "data/LeaderData.h"
#include "data/TalentData.h"
#include "develop/LeaderManager.h"
#include "develop/TalentManager.h"
#include "save/SaveLinks.h"

#include <algorithm>

namespace {

// The returned pointers lead into d and are good only while it lives. Validate walks this set, so
// a list left out here escapes its check; danmakuSpecial is tested there separately.
std::vector<const TalentExData::TalentList*> Lists(const TalentExData& d)
{
	return {&d.attackLiveEx, &d.attackBossEx, &d.damageLiveEx, &d.damageBossEx, &d.natureReward, &d.natureoffReward,
		&d.liveReward, &d.bossReward, &d.battleHeroCount, &d.bossBattleCount, &d.danmakuCount};
}

} // namespace

void TalentSave::Write()
{
	if (TalentManager* talents = SaveLinks::Get().talentMgr) {
		talentExData = &talents->data;
		talentDic = talents->talentDic;
	}
	if (LeaderManager* leader = SaveLinks::Get().leaderMgr) {
		isAdReady = leader->isAdReady;
		isBoxReady = leader->isBoxReady;
		level = leader->Level();
	}
}

nrbf::Value TalentSave::Encode(GraphBuilder& b) const
{
	SaveShapes::Declare(b);
	b.declare("TalentSave", {{"talentExData", SaveShapes::kTalentExData},
		{"talentDic", NetType::dictionaryOf(NetType::int32(), SaveShapes::kTalent)},
		{"isAdReady", NetType::boolean()}, {"isBoxReady", NetType::boolean()}, {"level", NetType::int32()}});
	uint32_t o = b.begin(NetType::gameClass("TalentSave"), this);
	nrbf::Value ex = SaveShapes::ExDataValue(b, talentExData);
	std::vector<std::pair<nrbf::Value, nrbf::Value>> pairs;
	for (const auto& [id, talent] : talentDic)
		pairs.emplace_back(nrbf::Value::int32(id), SaveShapes::TalentValue(b, talent));
	nrbf::Value dic = b.dictionary(NetType::int32(), SaveShapes::kTalent, std::move(pairs));
	b.finish(o, {ex, dic, nrbf::Value::boolean(isAdReady), nrbf::Value::boolean(isBoxReady), nrbf::Value::int32(level)});
	return nrbf::Value::object(o);
}

void TalentSave::Decode(GraphReader& r, uint32_t o)
{
	// The same kept goes to this call and to ReadTalent below, as Validate needs one object for a
	// talent met on both paths.
	decoded = SaveShapes::ReadExData(r, kept, r.member(o, "talentExData"), "TalentSave.talentExData");
	if (!decoded)
		r.fail("TalentSave.talentExData: holds null");
	talentExData = decoded.get();
	talentDic.clear();
	if (auto pairs = r.dictionary(r.member(o, "talentDic"), NetType::int32(), SaveShapes::kTalent, "TalentSave.talentDic")) {
		for (const auto& [k, x] : *pairs) {
			int32_t key = r.asInt32(k, "TalentSave.talentDic");
			// insert refuses a key it already holds, so two entries for 7 are reported as a
			// failure and the second does not replace the first.
			if (!talentDic.insert(key, SaveShapes::ReadTalent(r, kept, x, "TalentSave.talentDic")))
				r.fail("TalentSave.talentDic: the key " + std::to_string(key) + " stands twice");
		}
	} else {
		r.fail("TalentSave.talentDic: holds null");
	}
	isAdReady = r.boolean(o, "isAdReady");
	isBoxReady = r.boolean(o, "isBoxReady");
	level = r.int32(o, "level");
}

std::string TalentSave::Validate() const
{
	for (const auto& [key, talent] : talentDic) {
		std::string at = "talentDic[" + std::to_string(key) + "]";
		if (!talent)
			return at + " holds null";
		if (talent->info.id != key)
			return at + " holds the talent " + std::to_string(talent->info.id);
		if (!TalentData::Instance().dic.contains(key))
			return at + ": the talent " + std::to_string(key) + " is not in the talent table";
		if (talent->Level() < 0 || talent->Level() > talent->info.maxLevel)
			return at + ".level is " + std::to_string(talent->Level()) + ", not 0.." +
				std::to_string(talent->info.maxLevel);
	}
	if (talentExData) {
		for (const TalentExData::TalentList* list : Lists(*talentExData)) {
			for (const std::shared_ptr<Talent>& talent : *list) {
				// An empty entry, an id unknown to the map and a separate copy with the right id
				// end in the same refusal. A copy would part from the map's talent as soon as one
				// of them changed.
				const std::shared_ptr<Talent>* held = talent ? talentDic.find(talent->info.id) : nullptr;
				if (!held || held->get() != talent.get())
					return "talentExData lists a talent that is not the one of talentDic";
			}
		}
		for (const auto& [attribute, grid] : talentExData->danmakuSpecial.relativeVale)
			if (attribute < 1 || attribute > 14)
				return "talentExData.danmakuSpecial names the attribute " + std::to_string(attribute);
	}
	if (level < 1 || level > LeaderManager::kTopLevel)
		return "the leader's level is " + std::to_string(level) + ", not 1..100";
	if (!LeaderData::Instance().dic.contains(level))
		return "the leader's level " + std::to_string(level) + " is not in the leader table";
	return {};
}

void TalentSave::Read()
{
	TalentManager* talents = SaveLinks::Get().talentMgr;
	LeaderManager* leader = SaveLinks::Get().leaderMgr;
	if (!talents || !leader) {
		LogUtil::Warning("Save", "the talent record has no manager to go to");
		return;
	}
	if (decoded)
		talents->data = *decoded;
	talents->talentDic = std::move(talentDic);
	leader->LoadSaved(level, isBoxReady, isAdReady);
}
