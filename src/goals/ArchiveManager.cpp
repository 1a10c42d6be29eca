/*
 * Keeps the master list of codex entries and moves each one from locked to unlocked to rewarded.
 * Item reports arrive through the hooks set in InitLater, furniture sets through OnArchive; both
 * end in ActiveArchive, which alone opens an entry. Init must run before InitLater, which builds
 * the list from `itemDic`, and LoadSaved after both, because ArchiveInit would throw the loaded
 * entries away.
 */
#include "goals/ArchiveManager.h"

#include "core/GameManager.h"
#include "core/LogUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "economy/GameHooks.h"
#include "economy/ItemManager.h"
#include "goals/PointManager.h"
#include "hero/Hero.h"
#include "hero/HeroManager.h"

#include <algorithm>

namespace {

constexpr std::string_view kTag = "Archive";

MessageManager* Bus()
{
	GameManager* game = GameManager::Existing();
	return game ? game->MessageMgr() : nullptr;
}

} // namespace

void ArchiveManager::Init()
{
	itemDic = ArchiveData::Instance().dic;
}

void ArchiveManager::InitLater()
{
	ArchiveInit();
	// Three of these hooks capture `this`, so they may be called only while this manager lives.
	GameHooks::checkArchive = [this](int32_t itemId) { CheckArchive(itemId); };
	GameHooks::isArchiveLocked = [this]() { return !IsUnLockArchive; };
	GameHooks::unlockArchiveSystem = [this]() { UnLockArchiveSystem(); };
	GameHooks::archiveBuffId = [](const Archive& archive) { return archive.info.buffId; };
}

// Makes new objects for every row, so a pointer taken before this call no longer passes
// GetReward's identity check.
void ArchiveManager::ArchiveInit()
{
	archiveList.clear();
	for (const auto& [id, row] : itemDic)
		archiveList.push_back(std::make_shared<Archive>(row));
}

std::shared_ptr<Archive> ArchiveManager::GetArchive(int32_t id) const
{
	for (const std::shared_ptr<Archive>& archive : archiveList) {
		if (archive && archive->id == id)
			return archive;
	}
	return nullptr;
}

// An item may belong to several sets; each matching entry is returned once, as the shared master
// object and not a copy.
ArchiveManager::ArchiveList ArchiveManager::GetTargetArchive(int32_t itemId) const
{
	ArchiveList found;
	for (const std::shared_ptr<Archive>& archive : archiveList) {
		const std::vector<int32_t>& target = archive->info.targetItem;
		if (std::find(target.begin(), target.end(), itemId) != target.end())
			found.push_back(archive);
	}
	return found;
}

ArchiveManager::ArchiveList ArchiveManager::SortedList() const
{
	ArchiveList sorted = archiveList;
	// Higher state values come first: entry 3 locked, 7 unlocked and 5 rewarded sort as 5, 7, 3.
	// Only the copy is sorted, so `archiveList` keeps its table order.
	std::stable_sort(sorted.begin(), sorted.end(), [](const std::shared_ptr<Archive>& a, const std::shared_ptr<Archive>& b) {
		if (a->state != b->state)
			return static_cast<int32_t>(a->state) > static_cast<int32_t>(b->state);
		return a->id < b->id;
	});
	return sorted;
}

void ArchiveManager::CheckArchive(int32_t itemId)
{
	GameManager* game = GameManager::Existing();
	ItemManager* items = game ? game->itemMgr() : nullptr;
	if (!items)
		return;
	for (const std::shared_ptr<Archive>& archive : GetTargetArchive(itemId)) {
		const std::vector<int32_t>& target = archive->info.targetItem;
		// The reported item alone is not enough: for a set of 4 and 9, a report of 9 opens the
		// entry only if `itemGotDic` has 4 too. The emptiness test matters because all_of is true
		// for an empty range.
		bool owned = !target.empty() && std::all_of(target.begin(), target.end(),
			[&](int32_t id) { return items->itemGotDic.contains(id); });
		if (owned)
			ActiveArchive(*archive, false);
	}
}

// `isNew` true, as OnArchive passes it, opens the entry without touching the red point;
// CheckArchive passes false and lights it.
void ArchiveManager::ActiveArchive(Archive& archive, bool isNew)
{
	// Both ways only open a locked entry: an unlocked one waits for its reward, and a taken
	// reward stays taken.
	if (archive.state != ArchiveState::Lock)
		return;
	archive.state = ArchiveState::UnLock;
	if (!isNew)
		SetArchivePoint(true);
}

void ArchiveManager::OnArchive(const ArchiveList& archives, Hero& hero)
{
	for (const std::shared_ptr<Archive>& copy : archives) {
		if (!copy)
			continue;
		// The state changes on the master found by id, while the streamer keeps the copy she was
		// given.
		std::shared_ptr<Archive> master = GetArchive(copy->id);
		if (!master) {
			LogUtil::Warning(kTag, "a set around a streamer names a codex entry the codex lacks; skipped");
			continue;
		}
		ActiveArchive(*master, true);
		// Compares the entries themselves, not the pointers, so a set reported again through a
		// fresh copy is not added twice.
		bool known = std::any_of(hero.activeArchives.begin(), hero.activeArchives.end(),
			[&](const std::shared_ptr<Archive>& held) { return held && *held == *copy; });
		if (!known) {
			hero.activeArchives.push_back(copy);
			LogUtil::Log(kTag, "激活图鉴");
		}
	}
	if (MessageManager* bus = Bus())
		bus->Send(MessageName::MSG_REFRESHTOPINFO);
}

void ArchiveManager::SyncInfo()
{
	// Clearing every flag first lets entries that no streamer carries any longer end up unused.
	for (const std::shared_ptr<Archive>& archive : archiveList)
		archive->isUsed = false;
	GameManager* game = GameManager::Existing();
	HeroManager* roster = game ? game->heroMgr() : nullptr;
	if (!roster)
		return;
	for (const std::shared_ptr<Hero>& hero : roster->heroWorkingList) {
		if (!hero)
			continue;
		for (const std::shared_ptr<Archive>& copy : hero->activeArchives) {
			if (!copy)
				continue;
			if (std::shared_ptr<Archive> master = GetArchive(copy->id))
				master->isUsed = true;
			else
				LogUtil::Warning(kTag, "a streamer carries a set the codex lacks; skipped");
		}
	}
}

void ArchiveManager::UnLockArchiveSystem()
{
	if (IsUnLockArchive)
		return;
	// Set before the callback, so tiles placed again by it already find the system open through
	// `isArchiveLocked`.
	IsUnLockArchive = true;
	if (restAllTiles)
		restAllTiles();
}

bool ArchiveManager::GetReward(const std::shared_ptr<Archive>& archive)
{
	if (!archive || archive->state != ArchiveState::UnLock)
		return false;
	// Compares pointers: a copy with the same id is refused, since marking it would leave the
	// master unpaid and able to pay again.
	if (std::find(archiveList.begin(), archiveList.end(), archive) == archiveList.end()) {
		LogUtil::Warning(kTag, "a reward asked for a copy, not a codex entry; nothing paid");
		return false;
	}
	// Marked before the grant, so nothing the grant sets off can pay it again.
	archive->state = ArchiveState::GetReward;
	if (MessageManager* bus = Bus()) {
		for (const auto& row : archive->info.reward)
			bus->Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{row[0], row[1]}));
	}
	return true;
}

bool ArchiveManager::ArchivePoint() const
{
	return archivePoint;
}

void ArchiveManager::SetArchivePoint(bool value)
{
	archivePoint = value;
	// OnPointShow takes a hide flag, hence the negation: `value` true sends hide false.
	if (GameManager* game = GameManager::Existing(); game && game->pointMgr())
		game->pointMgr()->OnPointShow(SystemType::Tile, !value);
}

// Walks the table rather than the save, so the result has one entry per row in table order; of
// saved duplicates the first wins.
void ArchiveManager::LoadSaved(ArchiveList list, bool isUnLock, bool point)
{
	ArchiveList kept;
	for (const auto& [key, row] : itemDic) {
		// A named copy: clang 14 cannot capture a structured binding.
		int32_t id = key;
		auto saved = std::find_if(list.begin(), list.end(),
			[key = id](const std::shared_ptr<Archive>& archive) { return archive && archive->id == key; });
		kept.push_back(saved != list.end() ? *saved : std::make_shared<Archive>(row));
	}
	std::size_t matched = 0;
	for (const std::shared_ptr<Archive>& archive : list) {
		if (archive && itemDic.contains(archive->id))
			++matched;
	}
	// Null and unknown entries both go unmatched: five saved entries with one of each give 3
	// against 5, and the warning is logged.
	if (matched != list.size())
		LogUtil::Warning(kTag, "the saved codex held entries the codex lacks; they were dropped");
	archiveList = std::move(kept);
	// Set directly and not through UnLockArchiveSystem, so loading does not run `restAllTiles`.
	IsUnLockArchive = isUnLock;
	SetArchivePoint(point);
}
