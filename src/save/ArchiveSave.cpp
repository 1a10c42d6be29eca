/*
 * Moves the codex entries and two flags between the archive manager and a save graph, leaving the
 * form and the checks of a single entry to SavedArchive. Write and then Encode lead out; Decode,
 * Validate and then Read lead in. Validate adds the rules for the list as a whole: no null entry
 * and no id twice.
 */
#include "save/ArchiveSave.h"

#include "save/SavedArchive.h"

#include "core/GameManager.h"
#include "core/LogUtil.h"
#include "goals/ArchiveManager.h"

#include <set>

// A missing game and a missing manager are treated alike: the record keeps what it held.
void ArchiveSave::Write()
{
	GameManager* game = GameManager::Existing();
	if (ArchiveManager* manager = game ? game->archiveMgr() : nullptr) {
		archiveList = manager->archiveList;
		IsUnLockArchive = manager->IsUnLockArchive;
		archivePoint = manager->ArchivePoint();
	}
}

nrbf::Value ArchiveSave::Encode(GraphBuilder& b) const
{
	SavedArchive::Declare(b);
	b.declare("ArchiveSave", {{"archiveList", NetType::listOf(SavedArchive::kArchive)},
		{"IsUnLockArchive", NetType::boolean()}, {"archivePoint", NetType::boolean()}});
	uint32_t o = b.begin(NetType::gameClass("ArchiveSave"), this);
	std::vector<nrbf::Value> items;
	items.reserve(archiveList.size());
	for (const auto& archive : archiveList)
		items.push_back(SavedArchive::Value(b, archive));
	nrbf::Value list = b.list(SavedArchive::kArchive, std::move(items));
	// The values stand in the order of the fields declared above.
	b.finish(o, {list, nrbf::Value::boolean(IsUnLockArchive), nrbf::Value::boolean(archivePoint)});
	return nrbf::Value::object(o);
}

void ArchiveSave::Decode(GraphReader& r, uint32_t o)
{
	archiveList.clear();
	auto items = r.list(r.member(o, "archiveList"), SavedArchive::kArchive, "ArchiveSave.archiveList");
	// Reading goes on after a null list, with an empty one in its place, so the two flags below
	// are still read.
	if (!items)
		r.fail("ArchiveSave.archiveList: holds null");
	for (const nrbf::Value& x : items.value_or(std::vector<nrbf::Value>{}))
		archiveList.push_back(SavedArchive::Read(r, made, x, "ArchiveSave.archiveList"));
	IsUnLockArchive = r.boolean(o, "IsUnLockArchive");
	archivePoint = r.boolean(o, "archivePoint");
}

std::string ArchiveSave::Validate() const
{
	std::set<int32_t> seen;
	for (std::size_t i = 0; i < archiveList.size(); ++i) {
		const std::shared_ptr<Archive>& archive = archiveList[i];
		std::string at = "archiveList[" + std::to_string(i) + "]";
		// This check comes first because the ones below dereference the entry.
		if (!archive)
			return at + " holds null";
		if (std::string problem = SavedArchive::Problem(at, *archive); !problem.empty())
			return problem;
		if (!seen.insert(archive->id).second)
			return at + ": the entry " + std::to_string(archive->id) + " stands twice";
	}
	return {};
}

void ArchiveSave::Read()
{
	GameManager* game = GameManager::Existing();
	ArchiveManager* manager = game ? game->archiveMgr() : nullptr;
	if (!manager) {
		LogUtil::Warning("Save", "the codex record has no manager to go to");
		return;
	}
	// List and flags go over in one call; the list is moved, so the record no longer holds it
	// afterwards.
	manager->LoadSaved(std::move(archiveList), IsUnLockArchive, archivePoint);
}
