/*
 * Moves the live room's team, slot states and danmaku between the running managers and the stored
 * object graph, by way of the record's four public fields. Saving runs Write, which copies from
 * the managers, then Encode, which turns the copies into typed values. Loading runs Decode, then
 * Validate and CrossCheck, which return the first problem as text or an empty string, and last
 * Read, which hands the fields to the battle. Read moves most of them out, so the checks have to
 * come before it.
 */
#include "save/BattleSave.h"

#include "battle/BattleManager.h"
#include "battle/DanmakuManager.h"
#include "core/LogUtil.h"
#include "hero/HeroManager.h"
#include "save/BagSave.h"
#include "save/SaveLinks.h"
#include "save/SavedHero.h"

#include <algorithm>

namespace {

const NetType kHeroSlot = NetType::gameEnum("HeroSlot");
const NetType kDanmaKuInfo = NetType::gameStruct("DanmaKuInfo");

// Counts from one for messages: the slot with value 0 reads slot1, value 2 reads slot3.
std::string SlotName(HeroSlot slot)
{
	return "slot" + std::to_string(static_cast<int32_t>(slot) + 1);
}

bool IsSlot(HeroSlot slot)
{
	return static_cast<int32_t>(slot) >= 0 && static_cast<int32_t>(slot) <= 2;
}

// The three values stand in the order Encode declares for DanmaKuInfo: id, content, type. A change
// to one needs the other.
nrbf::Value DanmakuValue(GraphBuilder& b, const DanmaKuInfo& info)
{
	nrbf::Value content = b.string(info.content);
	std::vector<nrbf::Value> types;
	for (int32_t t : info.type)
		types.push_back(b.enumValue(SaveShapes::kIdiosyncrasy, t));
	nrbf::Value type = b.list(SaveShapes::kIdiosyncrasy, std::move(types));
	return b.structValue(kDanmaKuInfo, {nrbf::Value::int32(info.id), content, type});
}

// A null text or type list is reported, and the info still comes back with an empty text or no
// types, so the caller's list keeps its length.
DanmaKuInfo ReadDanmaku(GraphReader& r, const nrbf::Value& v, const std::string& where)
{
	DanmaKuInfo info;
	if (auto o = r.asStruct(v, kDanmaKuInfo, where)) {
		info.id = r.int32(*o, "id");
		std::optional<std::string> content = r.string(*o, "content");
		if (!content)
			r.fail(where + ".content: holds null");
		info.content = content.value_or("");
		auto types = r.list(r.member(*o, "type"), SaveShapes::kIdiosyncrasy, where + ".type");
		if (!types)
			r.fail(where + ".type: holds null");
		else
			for (const nrbf::Value& x : *types)
				info.type.push_back(r.asEnum(x, SaveShapes::kIdiosyncrasy, where + ".type"));
	}
	return info;
}

} // namespace

void BattleSave::Write()
{
	// Cleared first, so that with no battle running the record comes out empty rather than with
	// the previous save's contents.
	slotHeroDic.clear();
	slotStateDic.clear();
	ownDanmakus.clear();
	attributeDanmaku.clear();
	if (BattleManager* battle = SaveLinks::Get().battle) {
		HeroManager* heroes = SaveLinks::Get().heroMgr;
		for (const auto& [slot, hero] : battle->slotHeroDic) {
			// The battle holds bare pointers, so the owning pointer is looked up in the roster by
			// id. An empty slot gives null and is still entered, which keeps its key in the save.
			std::shared_ptr<Hero> held = heroes && hero ? heroes->GetHeroRecord(hero->id) : nullptr;
			// A slot streamer outside the roster (never made by the game) is written
			// as it is, for the loading check to refuse, rather than dropped.
			if (hero && held.get() != hero)
				held = std::shared_ptr<Hero>(std::shared_ptr<Hero>(), hero);
			// The pointer made above for an outsider shares no ownership, so that streamer must
			// outlive this record's use of it.
			slotHeroDic.insert(slot, held);
		}
		slotStateDic = battle->slotStateDic;
		if (DanmakuManager* danmaku = SaveLinks::Get().danmaku) {
			ownDanmakus = danmaku->ownDanmakus;
			switch (battle->curState) {
			case BattleType::Level:
				attributeDanmaku = danmaku->levelAttribute;
				break;
			case BattleType::Boss:
				attributeDanmaku = danmaku->challengeAttribute;
				break;
			default:
				attributeDanmaku = danmaku->normalAttribute;
				break;
			}
		} else {
			// Not started yet: what a loaded save handed over is still waiting.
			ownDanmakus = battle->savedDanmakus;
			attributeDanmaku = battle->savedAttribute;
		}
	}
}

nrbf::Value BattleSave::Encode(GraphBuilder& b) const
{
	SaveShapes::Declare(b);
	b.declare("DanmaKuInfo",
		{{"id", NetType::int32()}, {"content", NetType::string()}, {"type", NetType::listOf(SaveShapes::kIdiosyncrasy)}});
	b.declare("BattleSave", {{"slotHeroDic", NetType::dictionaryOf(kHeroSlot, SaveShapes::kHero)},
		{"slotStateDic", NetType::dictionaryOf(kHeroSlot, NetType::int32())},
		{"ownDanmakus", NetType::listOf(kDanmaKuInfo)},
		{"attributeDanmaku", NetType::arrayOf(SaveShapes::kIdiosyncrasy)}});
	// The object is opened before its members are built and closed by finish, whose values must
	// follow the order declared above.
	uint32_t o = b.begin(NetType::gameClass("BattleSave"), this);
	std::vector<std::pair<nrbf::Value, nrbf::Value>> heroes;
	for (const auto& [slot, hero] : slotHeroDic)
		heroes.emplace_back(b.enumValue(kHeroSlot, static_cast<int32_t>(slot)), SaveShapes::HeroValue(b, hero));
	nrbf::Value heroValue = b.dictionary(kHeroSlot, SaveShapes::kHero, std::move(heroes));
	std::vector<std::pair<nrbf::Value, nrbf::Value>> states;
	for (const auto& [slot, state] : slotStateDic)
		states.emplace_back(b.enumValue(kHeroSlot, static_cast<int32_t>(slot)), nrbf::Value::int32(state));
	nrbf::Value stateValue = b.dictionary(kHeroSlot, NetType::int32(), std::move(states));
	std::vector<nrbf::Value> texts;
	for (const DanmaKuInfo& info : ownDanmakus)
		texts.push_back(DanmakuValue(b, info));
	nrbf::Value textValue = b.list(kDanmaKuInfo, std::move(texts));
	std::vector<nrbf::Value> pair;
	for (int32_t a : attributeDanmaku)
		pair.push_back(b.enumValue(SaveShapes::kIdiosyncrasy, a));
	nrbf::Value pairValue = b.array(NetType::arrayOf(SaveShapes::kIdiosyncrasy),
		{static_cast<int32_t>(attributeDanmaku.size())}, std::move(pair));
	b.finish(o, {heroValue, stateValue, textValue, pairValue});
	return nrbf::Value::object(o);
}

void BattleSave::Decode(GraphReader& r, uint32_t o)
{
	slotHeroDic.clear();
	if (auto pairs = r.dictionary(r.member(o, "slotHeroDic"), kHeroSlot, SaveShapes::kHero, "BattleSave.slotHeroDic")) {
		for (const auto& [k, x] : *pairs) {
			auto slot = static_cast<HeroSlot>(r.asEnum(k, kHeroSlot, "BattleSave.slotHeroDic"));
			// A false from insert marks a slot already read; without this test a repeat would go
			// unnoticed.
			if (!slotHeroDic.insert(slot, SaveShapes::ReadHero(r, kept, x, "BattleSave.slotHeroDic")))
				r.fail("BattleSave.slotHeroDic: the slot " + SlotName(slot) + " stands twice");
		}
	} else {
		r.fail("BattleSave.slotHeroDic: holds null");
	}
	slotStateDic.clear();
	if (auto pairs =
			r.dictionary(r.member(o, "slotStateDic"), kHeroSlot, NetType::int32(), "BattleSave.slotStateDic")) {
		for (const auto& [k, x] : *pairs) {
			auto slot = static_cast<HeroSlot>(r.asEnum(k, kHeroSlot, "BattleSave.slotStateDic"));
			if (!slotStateDic.insert(slot, r.asInt32(x, "BattleSave.slotStateDic")))
				r.fail("BattleSave.slotStateDic: the slot " + SlotName(slot) + " stands twice");
		}
	} else {
		r.fail("BattleSave.slotStateDic: holds null");
	}
	ownDanmakus.clear();
	if (auto items = r.list(r.member(o, "ownDanmakus"), kDanmaKuInfo, "BattleSave.ownDanmakus"))
		for (const nrbf::Value& x : *items)
			ownDanmakus.push_back(ReadDanmaku(r, x, "BattleSave.ownDanmakus"));
	else
		r.fail("BattleSave.ownDanmakus: holds null");
	attributeDanmaku.clear();
	NetType pairType = NetType::arrayOf(SaveShapes::kIdiosyncrasy);
	if (auto items = r.array(r.member(o, "attributeDanmaku"), pairType, "BattleSave.attributeDanmaku"))
		for (const nrbf::Value& x : *items)
			attributeDanmaku.push_back(r.asEnum(x, SaveShapes::kIdiosyncrasy, "BattleSave.attributeDanmaku"));
}

std::string BattleSave::Validate() const
{
	// Seated streamers are compared by address, so one object in two slots is refused; empty slots
	// are skipped, and more than one may stand.
	std::vector<const Hero*> seated;
	for (const auto& [slot, hero] : slotHeroDic) {
		if (!IsSlot(slot))
			return "slotHeroDic names the slot " + std::to_string(static_cast<int32_t>(slot)) + ", not 0..2";
		if (!hero)
			continue;
		std::string at = "slotHeroDic[" + SlotName(slot) + "]";
		if (std::find(seated.begin(), seated.end(), hero.get()) != seated.end())
			return at + " holds the streamer " + std::to_string(hero->id) + " of another slot";
		seated.push_back(hero.get());
		// The room itself locks a slot its talents no longer open, occupant and
		// all; only an open slot with somebody in it is never made.
		const int32_t* state = slotStateDic.find(slot);
		if (state && *state == 1)
			return at + " holds the streamer " + std::to_string(hero->id) + " but the slot is open";
	}
	for (const auto& [slot, state] : slotStateDic) {
		if (!IsSlot(slot))
			return "slotStateDic names the slot " + std::to_string(static_cast<int32_t>(slot)) + ", not 0..2";
		if (state < 0 || state > 2)
			return "slotStateDic[" + SlotName(slot) + "] is " + std::to_string(state) + ", not 0..2";
		// State 2 needs a streamer, and both a missing entry and a null one count as nobody. With
		// the test in the loop above, a slot in state 1 must be empty, one in state 2 filled, and
		// one in state 0 may be either.
		const std::shared_ptr<Hero>* hero = slotHeroDic.find(slot);
		if (state == 2 && (!hero || !*hero))
			return "slotStateDic[" + SlotName(slot) + "] is occupied but the slot holds nobody";
	}
	for (std::size_t i = 0; i < ownDanmakus.size(); ++i) {
		const DanmaKuInfo& info = ownDanmakus[i];
		std::string at = "ownDanmakus[" + std::to_string(i) + "]";
		// Id 0 passes without a table row; any other id must have one.
		if (info.id != 0 && !DanmakuData::Instance().dic.contains(info.id))
			return at + ": the text " + std::to_string(info.id) + " is not in the danmaku table";
		for (int32_t t : info.type)
			if (t < 0 || t > 14)
				return at + ".type names the attribute " + std::to_string(t);
	}
	for (int32_t a : attributeDanmaku)
		if (!SavedHero::IsAttribute(a))
			return "attributeDanmaku names the attribute " + std::to_string(a);
	return {};
}

std::string BattleSave::CrossCheck(const std::vector<const ISaveConfig*>& records) const
{
	// With no bag among the records there is no roster to compare with, and the check passes.
	const BagSave* bag = Find<BagSave>(records);
	if (!bag)
		return {};
	for (const auto& [slot, hero] : slotHeroDic) {
		if (!hero)
			continue;
		// Equal ids are not enough: the object itself must be the roster's, because Read leaves
		// the battle a bare pointer to it. A separate object with the same id is refused here.
		const std::shared_ptr<Hero>* held = bag->heroDic.find(hero->id);
		if (!held || held->get() != hero.get())
			return "slotHeroDic[" + SlotName(slot) + "] holds the streamer " + std::to_string(hero->id) +
				", who is not the roster's";
	}
	return {};
}

void BattleSave::Read()
{
	BattleManager* battle = SaveLinks::Get().BattleToLoad();
	if (!battle) {
		LogUtil::Warning("Save", "the live-room record has no battle to go to");
		return;
	}
	// The roster owns the slot streamers (the loading check made sure of it).
	battle->slotHeroDic.clear();
	for (const auto& [slot, hero] : slotHeroDic)
		battle->slotHeroDic.insert(slot, hero.get());
	// Slots the save left out are filled in as empty, so the battle finds all three keys. A save
	// with slot 0 alone gains slots 1 and 2 with null.
	for (int32_t k = 0; k < 3; ++k)
		if (!battle->slotHeroDic.contains(static_cast<HeroSlot>(k)))
			battle->slotHeroDic.insert(static_cast<HeroSlot>(k), nullptr);
	battle->slotStateDic = std::move(slotStateDic);
	// Parked in the saved fields, which Write falls back on while there is no danmaku manager, so
	// saving again before then loses nothing.
	battle->savedDanmakus = std::move(ownDanmakus);
	battle->savedAttribute = std::move(attributeDanmaku);
	// The record lets go of these shared pointers here; the battle's bare ones rely on the roster
	// from now on.
	slotHeroDic.clear();
}
