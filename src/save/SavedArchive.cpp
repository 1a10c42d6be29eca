#include "save/SavedArchive.h"

#include "save/RewardGrid.h"
#include "save/SaveShapes.h"

#include "data/ArchiveData.h"
#include "data/ItemData.h"

namespace {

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

} // namespace

const NetType SavedArchive::kArchive = NetType::gameClass("Archive");

void SavedArchive::Declare(GraphBuilder& b)
{
	b.declare("ArchiveInfo", {{"id", NetType::int32()}, {"name", NetType::string()}, {"targetItem", kInts},
		{"buffId", NetType::int32()}, {"desc", NetType::string()}, {"reward", NetType::arrayOf(NetType::int32(), 2)}});
	b.declare("Archive", {{"id", NetType::int32()}, {"info", kArchiveInfo}, {"state", kArchiveState},
		{"combineIndex", kInts}, {"combine", NetType::int32()}, {"isUsed", NetType::boolean()}});
}

nrbf::Value SavedArchive::Value(GraphBuilder& b, const std::shared_ptr<Archive>& archive)
{
	if (!archive)
		return nrbf::Value::null();
	if (auto known = b.known(archive.get()))
		return *known;
	uint32_t a = b.begin(kArchive, archive.get());
	nrbf::Value info = InfoValue(b, archive->info);
	// Nothing in the game fills the indexes, so the field is the null it
	// always is in a file of the phone build.
	nrbf::Value index = archive->combineIndex.empty() ? nrbf::Value::null() : SaveShapes::Ints(b, archive->combineIndex);
	b.finish(a, {I(archive->id), info, b.enumValue(kArchiveState, static_cast<int32_t>(archive->state)), index,
		I(archive->combine), nrbf::Value::boolean(archive->isUsed)});
	return nrbf::Value::object(a);
}

std::shared_ptr<Archive> SavedArchive::Read(
	GraphReader& r, std::deque<std::shared_ptr<Archive>>& made, const nrbf::Value& v, const std::string& where)
{
	auto a = r.object(v, kArchive, where);
	if (!a)
		return nullptr;
	if (auto* known = r.recall<std::shared_ptr<Archive>>(*a))
		return *known;
	std::shared_ptr<Archive>& archive = made.emplace_back(std::make_shared<Archive>());
	r.remember(*a, &archive);
	archive->id = r.int32(*a, "id");
	archive->info = ReadInfo(r, r.member(*a, "info"), where + ".info");
	archive->state = static_cast<ArchiveState>(r.enumValue(*a, "state", kArchiveState));
	archive->combineIndex = SaveShapes::ReadInts(r, r.member(*a, "combineIndex"), where + ".combineIndex");
	archive->combine = r.int32(*a, "combine");
	archive->isUsed = r.boolean(*a, "isUsed");
	return archive;
}

std::string SavedArchive::Problem(const std::string& at, const Archive& archive)
{
	if (archive.info.id != archive.id)
		return at + " holds the row of the entry " + std::to_string(archive.info.id);
	if (!ArchiveData::Instance().dic.contains(archive.id))
		return at + ": the entry " + std::to_string(archive.id) + " is not in the codex table";
	int32_t state = static_cast<int32_t>(archive.state);
	if (state < 0 || state > 2)
		return at + ".state is " + std::to_string(state) + ", not 0..2";
	if (archive.combine < 0 || archive.combine >= (1 << kRingCells))
		return at + ".combine is " + std::to_string(archive.combine) + ", not a set of the 8 cells around a streamer";
	const std::vector<int32_t>& target = archive.info.targetItem;
	if (!archive.combineIndex.empty() && archive.combineIndex.size() != target.size())
		return at + ".combineIndex has " + std::to_string(archive.combineIndex.size()) + " cells for " +
			std::to_string(target.size()) + " items";
	for (int32_t cell : archive.combineIndex)
		if (cell < 0 || cell >= kRingCells)
			return at + ".combineIndex names the cell " + std::to_string(cell) + ", not 0..7";
	for (int32_t item : target)
		if (!ItemData::Instance().dic.contains(item))
			return at + ".info.targetItem: the item " + std::to_string(item) + " is not in the item table";
	return RewardGrid::Problem(archive.info.reward, at + ".info.reward");
}
