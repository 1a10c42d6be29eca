/*
 * Carries the achievement manager's list between the running game and a save graph. On the way out
 * Write copies the list and Encode turns it into graph objects; on the way in Decode fills
 * achivementList, Validate names the first problem in it and Read moves it into the manager. Both
 * directions keep identity, so an entry referenced twice stays one object. Null entries pass
 * through Encode and Decode as null; Validate is what refuses them, and Read counts on that.
 */
#include "save/AchivementSave.h"

#include "save/RewardGrid.h"
#include "save/SaveLinks.h"
#include "save/SaveShapes.h"

#include "core/LogUtil.h"
#include "data/AchivementData.h"
#include "data/HeroData.h"
#include "goals/AchivementManager.h"

#include <set>

namespace {

const NetType kAchivement = NetType::gameClass("Achivement");
const NetType kAchivementInfo = NetType::gameStruct("AchivementInfo");
const NetType kAchivementType = NetType::gameEnum("AchivementType");
const NetType kAchivementState = NetType::gameEnum("AchivementState");
const NetType kSlotType = NetType::gameEnum("SlotType");

nrbf::Value I(int32_t v)
{
	return nrbf::Value::int32(v);
}

// The values go in by position, so their order has to match the field list that Encode declares
// for AchivementInfo, from id down to nextId. A field added or moved there has to be added or
// moved here as well.
nrbf::Value InfoValue(GraphBuilder& b, const AchivementInfo& info)
{
	nrbf::Value name = b.string(info.name);
	nrbf::Value reward = RewardGrid::Value(b, info.reward);
	nrbf::Value dirHero = SaveShapes::Ints(b, info.dirHero);
	return b.structValue(kAchivementInfo, {I(info.id), name, reward, b.enumValue(kAchivementType, info.achivementType),
		I(info.goal), I(info.level), I(info.quality), dirHero, I(info.dirItem), b.enumValue(kSlotType, info.slotType),
		I(info.nextId)});
}

// Looks fields up by name, where InfoValue writes them by position. If asStruct gives nothing, the
// caller gets a default AchivementInfo.
AchivementInfo ReadInfo(GraphReader& r, const nrbf::Value& v, const std::string& where)
{
	AchivementInfo info;
	if (auto o = r.asStruct(v, kAchivementInfo, where)) {
		info.id = r.int32(*o, "id");
		// A name that comes back without a value becomes empty text, since the struct has no way
		// to keep the difference.
		info.name = r.string(*o, "name").value_or("");
		info.reward = RewardGrid::Read(r, r.member(*o, "reward"), where + ".reward");
		info.achivementType = r.enumValue(*o, "achivementType", kAchivementType);
		info.goal = r.int32(*o, "goal");
		info.level = r.int32(*o, "level");
		info.quality = r.int32(*o, "quality");
		info.dirHero = SaveShapes::ReadInts(r, r.member(*o, "dirHero"), where + ".dirHero");
		info.dirItem = r.int32(*o, "dirItem");
		info.slotType = r.enumValue(*o, "slotType", kSlotType);
		info.nextId = r.int32(*o, "nextId");
	}
	return info;
}

} // namespace

// Copies the pointers, not the entries: the record and the manager then share the same Achivement
// objects, so a change to an entry before Encode is encoded too. With no manager linked, the list
// stays as it was.
void AchivementSave::Write()
{
	if (AchivementManager* manager = SaveLinks::Get().achivementMgr)
		achivementList = manager->achivementList;
}

nrbf::Value AchivementSave::Encode(GraphBuilder& b) const
{
	b.declare("AchivementInfo", {{"id", NetType::int32()}, {"name", NetType::string()},
		{"reward", NetType::arrayOf(NetType::int32(), 2)}, {"achivementType", kAchivementType},
		{"goal", NetType::int32()}, {"level", NetType::int32()}, {"quality", NetType::int32()},
		{"dirHero", NetType::arrayOf(NetType::int32())}, {"dirItem", NetType::int32()}, {"slotType", kSlotType},
		{"nextId", NetType::int32()}});
	b.declare("Achivement", {{"info", kAchivementInfo}, {"state", kAchivementState}, {"curSchedule", NetType::int64()}});
	b.declare("AchivementSave", {{"achivementList", NetType::listOf(kAchivement)}});
	// The record's object is opened first and closed last, because its one member is the list,
	// which exists only after the entries have been built.
	uint32_t o = b.begin(NetType::gameClass("AchivementSave"), this);
	std::vector<nrbf::Value> items;
	items.reserve(achivementList.size());
	for (const auto& achivement : achivementList) {
		if (!achivement) {
			items.push_back(nrbf::Value::null());
			continue;
		}
		// An entry that was already written is referred to again: a list of A, A gives one object
		// and two references to it.
		if (auto known = b.known(achivement.get())) {
			items.push_back(*known);
			continue;
		}
		uint32_t a = b.begin(kAchivement, achivement.get());
		nrbf::Value info = InfoValue(b, achivement->info);
		b.finish(a, {info, b.enumValue(kAchivementState, static_cast<int32_t>(achivement->state)),
			nrbf::Value::int64(achivement->curSchedule)});
		items.push_back(nrbf::Value::object(a));
	}
	nrbf::Value list = b.list(kAchivement, std::move(items));
	b.finish(o, {list});
	return nrbf::Value::object(o);
}

void AchivementSave::Decode(GraphReader& r, uint32_t o)
{
	achivementList.clear();
	auto items = r.list(r.member(o, "achivementList"), kAchivement, "AchivementSave.achivementList");
	// A null list is a failure, unlike an empty one, which is an ordinary record without
	// achievements.
	if (!items) {
		r.fail("AchivementSave.achivementList: holds null");
		return;
	}
	for (const nrbf::Value& x : *items) {
		auto a = r.object(x, kAchivement, "AchivementSave.achivementList");
		if (!a) {
			achivementList.push_back(nullptr);
			continue;
		}
		// The counterpart of the known check in Encode: a second reference to the same graph
		// object gives the same shared entry, not a copy of it.
		if (auto* known = r.recall<std::shared_ptr<Achivement>>(*a)) {
			achivementList.push_back(*known);
			continue;
		}
		// The reader is given the address of the pointer inside made, and recall hands that
		// address back later. This needs a container whose elements stay put: emplace_back on a
		// deque leaves references to its elements valid, while a growing vector would move them.
		std::shared_ptr<Achivement>& achivement = made.emplace_back(std::make_shared<Achivement>());
		r.remember(*a, &achivement);
		achivement->info = ReadInfo(r, r.member(*a, "info"), "AchivementSave.achivementList.info");
		achivement->state = static_cast<AchivementState>(r.enumValue(*a, "state", kAchivementState));
		achivement->curSchedule = r.int64(*a, "curSchedule");
		achivementList.push_back(achivement);
	}
}

// Returns the text of the first failed check, led by the entry's index, or empty text when none
// fails. An empty list passes.
std::string AchivementSave::Validate() const
{
	const auto& table = AchivementData::Instance().dic;
	std::set<int32_t> seen;
	for (std::size_t i = 0; i < achivementList.size(); ++i) {
		const std::shared_ptr<Achivement>& achivement = achivementList[i];
		std::string at = "achivementList[" + std::to_string(i) + "]";
		if (!achivement)
			return at + " holds null";
		const AchivementInfo& info = achivement->info;
		if (!table.contains(info.id))
			return at + ": the achievement " + std::to_string(info.id) + " is not in the achievement table";
		// One object standing at two places fails here too: Decode restores A, A as it was, and
		// the second A is refused at index 1 because its id is already in the set.
		if (!seen.insert(info.id).second)
			return at + ": the achievement " + std::to_string(info.id) + " stands twice";
		// Decode casts the stored number to AchivementState without looking at its range, so a
		// number outside 0..2 is caught here, before Read.
		int32_t state = static_cast<int32_t>(achivement->state);
		if (state < 0 || state > 2)
			return at + ".state is " + std::to_string(state) + ", not 0..2";
		if (achivement->curSchedule < 0)
			return at + ".curSchedule is " + std::to_string(achivement->curSchedule) + ", below 0";
		if (info.achivementType < 0 || info.achivementType > 8)
			return at + ".info.achivementType is " + std::to_string(info.achivementType) + ", not 0..8";
		if (info.slotType < 0 || info.slotType > 2)
			return at + ".info.slotType is " + std::to_string(info.slotType) + ", not 0..2";
		// A nextId of 0 skips the look-up; other numbers have to name a row of the table.
		if (info.nextId != 0 && !table.contains(info.nextId))
			return at + ": the next achievement " + std::to_string(info.nextId) + " is not in the achievement table";
		// A row that names no group of streamers holds 0.
		for (int32_t hero : info.dirHero)
			if (hero != 0 && !HeroData::Instance().dic.contains(hero))
				return at + ".info.dirHero: the streamer " + std::to_string(hero) + " is not in the streamer table";
		if (std::string problem = RewardGrid::Problem(info.reward, at + ".info.reward"); !problem.empty())
			return problem;
	}
	return {};
}

void AchivementSave::Read()
{
	// Without a manager the load only warns and the list stays in the record. With one, the list
	// is moved out, so it has to be filled again by Write or Decode before the record is used once
	// more.
	AchivementManager* manager = SaveLinks::Get().achivementMgr;
	if (!manager) {
		LogUtil::Warning("Save", "the achievement record has no manager to go to");
		return;
	}
	// As it was saved, not re-sorted: the window sorts it whenever it shows
	// it, and a load that changed nothing must save the same file again.
	// Validation has already refused empty entries.
	manager->achivementList = std::move(achivementList);
	// This has to follow the hand-over, so that the manager already holds the loaded list.
	manager->CountComplete();
}
