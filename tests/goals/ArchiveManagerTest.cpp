// The codex: ownership of a whole set unlocks it and lights the archive button, a taken reward
// is final, and only the bag's own items count as owned.

#include "goals/GoalsFixture.h"

#include "support/LogCapture.h"

namespace {

using ArchiveManagerTest = GoalsFixture;

constexpr int32_t kSetOne = 1;          // furniture 1101 and 1104, pays 2:40;3:10
constexpr int32_t kChair = 1101;
constexpr int32_t kLamp = 1104;

} // namespace

// Unlocking does not wait for the system to open: IsUnLockArchive is still false while the entry
// changes state. Owning the chair alone leaves the set locked, and the lamp completes it.
TEST_F(ArchiveManagerTest, OwningAWholeSetUnlocksItBeforeTheSystemOpens)
{
	BusSpy spy({"ArchiveRedPoint"});
	ASSERT_FALSE(archives().IsUnLockArchive);
	Add(kChair, 1);
	EXPECT_EQ(archives().GetArchive(kSetOne)->state, ArchiveState::Lock);
	Add(kLamp, 1);
	EXPECT_EQ(archives().GetArchive(kSetOne)->state, ArchiveState::UnLock);
	EXPECT_TRUE(archives().ArchivePoint());
	// Comparing the whole log, not just its last entry, shows that the chair alone sent nothing
	// and that the completing lamp sent exactly one message. The payload is the system number 6
	// followed by 1 for a raised point or 0 for a cleared one.
	EXPECT_EQ(spy.log, (std::vector<std::string>{"ArchiveRedPoint [6,1]"}));

	// Opening the window clears it.
	archives().SetArchivePoint(false);
	EXPECT_EQ(spy.log.back(), "ArchiveRedPoint [6,0]");
}

TEST_F(ArchiveManagerTest, TheRewardPaysOnceEvenAfterTheSetIsLostAndGotAgain)
{
	std::shared_ptr<Archive> entry = archives().GetArchive(kSetOne);
	EXPECT_FALSE(archives().GetReward(entry)) << "a locked entry pays nothing";
	Add(kChair, 1);
	Add(kLamp, 1);
	ASSERT_TRUE(archives().GetReward(entry));
	EXPECT_EQ(entry->state, ArchiveState::GetReward);
	EXPECT_EQ(Count(2), 6);
	EXPECT_EQ(Count(3), 10);
	EXPECT_FALSE(archives().GetReward(entry));

	// Losing the lamp and getting it back completes the set a second time. The point from the
	// first unlock has to be cleared in between, otherwise the ArchivePoint check below would see
	// the old one and prove nothing.
	Remove(kLamp, 1);
	archives().SetArchivePoint(false);
	Add(kLamp, 1);
	EXPECT_EQ(entry->state, ArchiveState::GetReward);
	EXPECT_FALSE(archives().ArchivePoint());
	EXPECT_FALSE(archives().GetReward(entry));
	EXPECT_EQ(Count(2), 6);

	// A streamer's copy is no codex entry.
	auto copy = std::make_shared<Archive>(entry->info);
	// The copy is put in the state that would normally pay, so its refusal can only come from it
	// not being the codex's own object.
	copy->state = ArchiveState::UnLock;
	EXPECT_FALSE(archives().GetReward(copy));
}

TEST_F(ArchiveManagerTest, FurnitureStandingInTheOfficeIsNotOwned)
{
	Add(kChair, 1);
	ASSERT_TRUE(items().ChangeItemState(kChair, true));
	// Placing the chair takes it out of itemGotDic. This is asserted first so that the Lock below
	// is known to come from the placed chair and not from a failed Add.
	ASSERT_FALSE(items().itemGotDic.contains(kChair));
	Add(kLamp, 1);
	EXPECT_EQ(archives().GetArchive(kSetOne)->state, ArchiveState::Lock);
}

TEST_F(ArchiveManagerTest, SetsFoundAroundAStreamerUnlockQuietlyAndSkipUnknownEntries)
{
	LogCapture logs;
	BusSpy spy({"ArchiveRedPoint"});
	Hero& hero = Recruit(1001);
	auto found = std::make_shared<Archive>(archives().GetArchive(kSetOne)->info);
	// The arrangement is part of a copy's identity, so it is set before the copy is handed over.
	found->combine = 9;
	auto unknown = std::make_shared<Archive>();
	unknown->id = 999;
	// One call covers three paths: a known set, an id the codex lacks, and the same copy again.
	// The unknown one in the middle must not stop the rest of the list.
	archives().OnArchive({found, unknown, found}, hero);
	EXPECT_EQ(archives().GetArchive(kSetOne)->state, ArchiveState::UnLock);
	EXPECT_TRUE(spy.log.empty()) << "no red point for a neighbourhood unlock";
	ASSERT_EQ(hero.activeArchives.size(), 1u) << "an equal copy is carried once";
	EXPECT_TRUE(logs.has("Archive::a set around a streamer names a codex entry the codex lacks; skipped"));

	// The master entry is in use while a working streamer carries a copy.
	archives().SyncInfo();
	// The streamer already carries the copy but is not working yet, so SyncInfo leaves the entry
	// unused. Only the working state changes before the second SyncInfo.
	EXPECT_FALSE(archives().GetArchive(kSetOne)->isUsed);
	heroes().ChangeHeroState(1001, true);
	archives().SyncInfo();
	EXPECT_TRUE(archives().GetArchive(kSetOne)->isUsed);
}

TEST_F(ArchiveManagerTest, CopiesAreEqualBySetAndArrangementAndListTheirPositions)
{
	Archive a(archives().GetArchive(kSetOne)->info);
	Archive b(archives().GetArchive(kSetOne)->info);
	a.combine = 9;
	b.combine = 9;
	EXPECT_TRUE(a == b);
	// Equal copies must hash alike, or a hashed container would keep both of them.
	EXPECT_EQ(a.Hash(), b.Hash());
	b.combine = 10;
	EXPECT_FALSE(a == b);
	// The positions are the set bits of combine, counted from zero: 9 is binary 1001, which gives
	// 0 and 3.
	EXPECT_EQ(a.GetItemPos(), (std::vector<int32_t>{0, 3}));
}

// States are assigned out of id order on purpose. Entries 2 and 3 share a state and come out by
// ascending id, and entry 1 follows as the first of the locked ones.
TEST_F(ArchiveManagerTest, TheWindowListsTakenRewardsThenUnlockedThenLocked)
{
	archives().GetArchive(3)->state = ArchiveState::UnLock;
	archives().GetArchive(5)->state = ArchiveState::GetReward;
	archives().GetArchive(2)->state = ArchiveState::UnLock;
	ArchiveManager::ArchiveList sorted = archives().SortedList();
	EXPECT_EQ(sorted[0]->id, 5);
	EXPECT_EQ(sorted[1]->id, 2);
	EXPECT_EQ(sorted[2]->id, 3);
	EXPECT_EQ(sorted[3]->id, 1);
}

TEST_F(ArchiveManagerTest, TheLeaderOpensTheSystemOnceAtLevelForty)
{
	int rebuilt = 0;
	// Counts the calls of the rebuild callback. The second ActiveOtherSyster at level 40 finds the
	// system open already and must not call it again.
	archives().restAllTiles = [&]() { ++rebuilt; };
	leader().SetLevel(39);
	leader().ActiveOtherSyster();
	EXPECT_FALSE(archives().IsUnLockArchive);
	leader().SetLevel(40);
	leader().ActiveOtherSyster();
	leader().ActiveOtherSyster();
	EXPECT_TRUE(archives().IsUnLockArchive);
	EXPECT_EQ(rebuilt, 1);
}

TEST_F(ArchiveManagerTest, ASavedCodexKeepsItsKnownEntriesAndRelocksTheMissingOnes)
{
	LogCapture logs;
	auto saved = std::make_shared<Archive>(archives().GetArchive(2)->info);
	saved->state = ArchiveState::GetReward;
	auto stale = std::make_shared<Archive>();
	stale->id = 777;
	archives().LoadSaved({saved, stale, nullptr}, true, true);
	// The unknown id 777 and the null are both dropped, and entries absent from the save are
	// filled in, so the list again matches the table in size.
	EXPECT_EQ(archives().archiveList.size(), archives().itemDic.size());
	EXPECT_EQ(archives().GetArchive(2), saved);
	EXPECT_EQ(archives().GetArchive(1)->state, ArchiveState::Lock);
	EXPECT_EQ(archives().GetArchive(777), nullptr);
	EXPECT_TRUE(archives().IsUnLockArchive);
	EXPECT_TRUE(archives().ArchivePoint());
	EXPECT_TRUE(logs.has("Archive::the saved codex held entries the codex lacks; they were dropped"));
}
