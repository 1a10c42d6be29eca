#include "save/ArchiveSave.h"

#include "save/RewardGrid.h"
#include "save/SaveLinks.h"
#include "save/SaveShapes.h"

#include "core/LogUtil.h"
#include "data/ArchiveData.h"
#include "data/ItemData.h"
#include "goals/ArchiveManager.h"

#include <set>

namespace {

const NetType kArchive = NetType::gameClass("Archive");
const NetType kArchiveInfo = NetType::gameStruct("ArchiveInfo");
const NetType kArchiveState = NetType::gameEnum("ArchiveState");
const NetType kInts = NetType::arrayOf(NetType::int32());

// The cells around a streamer, as bits of `combine`.
constexpr int32_t kRingCells = 8;

nrbf::Value I(int32_t v)
{
	return nrbf::Value::int32(v);
}

nrbf::Value InfoValue(GraphBuilder& b, const ArchiveInfo& info)
{
	nrbf::Value name = b.string(info.name);
	nrbf::Value target = SaveShapes::Ints(b, info.targetItem);
	nrbf::Value desc = b.string(info.desc);
	nrbf::Value reward = RewardGrid::Value(b, info.reward);
	return b.structValue(kArchiveInfo, {I(info.id), name, target, I(info.buffId), desc, reward});
}

ArchiveInfo ReadInfo(GraphReader& r, const nrbf::Value& v, const std::string& where)
{
	ArchiveInfo info;
	if (auto o = r.asStruct(v, kArchiveInfo, where)) {
		info.id = r.int32(*o, "id");
		info.name = r.string(*o, "name").value_or("");
		info.targetItem = SaveShapes::ReadInts(r, r.member(*o, "targetItem"), where + ".targetItem");
		info.buffId = r.int32(*o, "buffId");
		info.desc = r.string(*o, "desc").value_or("");
		info.reward = RewardGrid::Read(r, r.member(*o, "reward"), where + ".reward");
	}
	return info;
}

void Declare(GraphBuilder& b)
{
	b.declare("ArchiveInfo", {{"id", NetType::int32()}, {"name", NetType::string()}, {"targetItem", kInts},
		{"buffId", NetType::int32()}, {"desc", NetType::string()}, {"reward", NetType::arrayOf(NetType::int32(), 2)}});
	b.declare("Archive", {{"id", NetType::int32()}, {"info", kArchiveInfo}, {"state", kArchiveState},
		{"combineIndex", kInts}, {"combine", NetType::int32()}, {"isUsed", NetType::boolean()}});
}

} // namespace

void ArchiveSave::Write()
{
	if (ArchiveManager* manager = SaveLinks::Get().archiveMgr) {
		archiveList = manager->archiveList;
		IsUnLockArchive = manager->IsUnLockArchive;
		archivePoint = manager->ArchivePoint();
	}
}

nrbf::Value ArchiveSave::Encode(GraphBuilder& b) const
{
	Declare(b);
	b.declare("ArchiveSave", {{"archiveList", NetType::listOf(kArchive)}, {"IsUnLockArchive", NetType::boolean()},
		{"archivePoint", NetType::boolean()}});
	uint32_t o = b.begin(NetType::gameClass("ArchiveSave"), this);
	std::vector<nrbf::Value> items;
	items.reserve(archiveList.size());
	for (const auto& archive : archiveList) {
		if (!archive) {
			items.push_back(nrbf::Value::null());
			continue;
		}
		if (auto known = b.known(archive.get())) {
			items.push_back(*known);
			continue;
		}
		uint32_t a = b.begin(kArchive, archive.get());
		nrbf::Value info = InfoValue(b, archive->info);
		// Nothing in the game fills the indexes, so the field is the null it
		// always is in a file of the phone build.
		nrbf::Value index = archive->combineIndex.empty() ? nrbf::Value::null() : SaveShapes::Ints(b, archive->combineIndex);
		b.finish(a, {I(archive->id), info, b.enumValue(kArchiveState, static_cast<int32_t>(archive->state)), index,
			I(archive->combine), nrbf::Value::boolean(archive->isUsed)});
		items.push_back(nrbf::Value::object(a));
	}
	nrbf::Value list = b.list(kArchive, std::move(items));
	b.finish(o, {list, nrbf::Value::boolean(IsUnLockArchive), nrbf::Value::boolean(archivePoint)});
	return nrbf::Value::object(o);
}

void ArchiveSave::Decode(GraphReader& r, uint32_t o)
{
	archiveList.clear();
	auto items = r.list(r.member(o, "archiveList"), kArchive, "ArchiveSave.archiveList");
	if (!items)
		r.fail("ArchiveSave.archiveList: holds null");
	for (const nrbf::Value& x : items.value_or(std::vector<nrbf::Value>{})) {
		auto a = r.object(x, kArchive, "ArchiveSave.archiveList");
		if (!a) {
			archiveList.push_back(nullptr);
			continue;
		}
		if (auto* known = r.recall<std::shared_ptr<Archive>>(*a)) {
			archiveList.push_back(*known);
			continue;
		}
		std::shared_ptr<Archive>& archive = made.emplace_back(std::make_shared<Archive>());
		r.remember(*a, &archive);
		archive->id = r.int32(*a, "id");
		archive->info = ReadInfo(r, r.member(*a, "info"), "ArchiveSave.archiveList.info");
		archive->state = static_cast<ArchiveState>(r.enumValue(*a, "state", kArchiveState));
		archive->combineIndex = SaveShapes::ReadInts(r, r.member(*a, "combineIndex"), "ArchiveSave.archiveList.combineIndex");
		archive->combine = r.int32(*a, "combine");
		archive->isUsed = r.boolean(*a, "isUsed");
		archiveList.push_back(archive);
	}
	IsUnLockArchive = r.boolean(o, "IsUnLockArchive");
	archivePoint = r.boolean(o, "archivePoint");
}

std::string ArchiveSave::Validate() const
{
	std::set<int32_t> seen;
	for (std::size_t i = 0; i < archiveList.size(); ++i) {
		const std::shared_ptr<Archive>& archive = archiveList[i];
		std::string at = "archiveList[" + std::to_string(i) + "]";
		if (!archive)
			return at + " holds null";
		if (archive->info.id != archive->id)
			return at + " holds the row of the entry " + std::to_string(archive->info.id);
		if (!ArchiveData::Instance().dic.contains(archive->id))
			return at + ": the entry " + std::to_string(archive->id) + " is not in the codex table";
		if (!seen.insert(archive->id).second)
			return at + ": the entry " + std::to_string(archive->id) + " stands twice";
		int32_t state = static_cast<int32_t>(archive->state);
		if (state < 0 || state > 2)
			return at + ".state is " + std::to_string(state) + ", not 0..2";
		if (archive->combine < 0 || archive->combine >= (1 << kRingCells))
			return at + ".combine is " + std::to_string(archive->combine) + ", not a set of the 8 cells around a streamer";
		const std::vector<int32_t>& target = archive->info.targetItem;
		if (!archive->combineIndex.empty() && archive->combineIndex.size() != target.size())
			return at + ".combineIndex has " + std::to_string(archive->combineIndex.size()) + " cells for " +
				std::to_string(target.size()) + " items";
		for (int32_t cell : archive->combineIndex)
			if (cell < 0 || cell >= kRingCells)
				return at + ".combineIndex names the cell " + std::to_string(cell) + ", not 0..7";
		for (int32_t item : target)
			if (!ItemData::Instance().dic.contains(item))
				return at + ".info.targetItem: the item " + std::to_string(item) + " is not in the item table";
		if (std::string problem = RewardGrid::Problem(archive->info.reward, at + ".info.reward"); !problem.empty())
			return problem;
	}
	return {};
}

void ArchiveSave::Read()
{
	ArchiveManager* manager = SaveLinks::Get().archiveMgr;
	if (!manager) {
		LogUtil::Warning("Save", "the codex record has no manager to go to");
		return;
	}
	manager->LoadSaved(std::move(archiveList), IsUnLockArchive, archivePoint);
}
