#pragma once

// The logic manager of the codex. Each entry names a set of furniture. An entry unlocks when the
// bag holds every item of its set (ownership, which also lights the archive's red point), or when
// the whole set stands around a streamer in the office (the office grid reports that through
// OnArchive, only once the system is open at leader level 40). Ownership counts only the bag's
// own items; furniture standing in the office counts through the neighbourhood rule alone.
//
// Unlocking only moves an entry from `Lock` to `UnLock`, and a taken reward is final: losing an
// item and getting it again never pays the reward twice. Copies naming an entry the codex lacks
// are skipped with a warning.

#include "core/GameSystem.h"
#include "data/ArchiveData.h"
#include "develop/IDevelopArchive.h"
#include "economy/IEconomyArchive.h"
#include "goals/Archive.h"
#include "hero/IHeroArchive.h"

#include "platform/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Hero;

class ArchiveManager : public GameSystem, public IEconomyArchive, public IHeroArchive, public IDevelopArchive {
public:
	using ArchiveList = std::vector<std::shared_ptr<Archive>>;

	~ArchiveManager() override;

	// Lifecycle.
	void Init() override;
	void InitLater() override;
	void ArchiveInit();

	// Look-ups.
	std::shared_ptr<Archive> GetArchive(int32_t id) const;
	ArchiveList GetTargetArchive(int32_t itemId) const;
	// The list in the window's order: reward taken first, then unlocked, then locked; by id.
	ArchiveList SortedList() const;

	// Unlocking.
	void CheckArchive(int32_t itemId) override;
	void OnArchive(const ArchiveList& archives, Hero& hero);
	void ActiveArchive(Archive& archive, bool isNew);
	void SyncInfo();
	void UnLockArchiveSystem();
	// What the bag, the streamers and the leader ask of the codex.
	int32_t ArchiveBuffId(const Archive& archive) const override;
	bool IsArchiveLocked() const override;
	void UnlockArchiveSystem() override;

	// The one-time reward; returns whether it paid.
	bool GetReward(const std::shared_ptr<Archive>& archive);

	// The red point of the main screen's archive button.
	bool ArchivePoint() const;
	void SetArchivePoint(bool value);

	// The save hands its three fields back; entries of rows the table no longer has, and empty
	// ones, are dropped with a warning, and rows the save lacks come back locked.
	void LoadSaved(ArchiveList list, bool isUnLock, bool point);

public:
	platform::OrderedMap<int32_t, ArchiveInfo> itemDic;
	ArchiveList archiveList;
	std::shared_ptr<Archive> curArchive;
	bool IsUnLockArchive = false;
	// The office re-places every tile when the system opens (the office grid fills it).
	std::function<void()> restAllTiles;

private:
	bool archivePoint = false;
};
