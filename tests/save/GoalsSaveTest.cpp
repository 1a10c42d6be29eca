// The goals and settings records on the real managers: achievements with a
// chain moved on, codex entries unlocked and paid, the head picture and the
// tutorial flag survive a save and a load into a fresh game byte for byte; the
// reference serializer's files carry them into the managers; a file whose
// goals break a rule is refused before any manager sees it.

#include "save/AchivementSave.h"
#include "save/ArchiveSave.h"
#include "save/SaveCenter.h"
#include "save/SaveCodec.h"
#include "save/SaveRecords.h"
#include "save/SettingSave.h"

#include "battle/BattleManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/DataInit.h"
#include "economy/ItemManager.h"
#include "game/GameManager.h"
#include "goals/AchivementManager.h"
#include "goals/ArchiveManager.h"
#include "goals/GuideManager.h"
#include "hero/HeroManager.h"
#include "ui/windows/SettingManager.h"

#include "platform/Engine.h"

#include "SaveTestGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// This id is used twice: as a recruited streamer and as the head picture, so the checks on curHead
// expect the same number.
constexpr int32_t kYuzu = 1004;

constexpr auto contents = &SaveTestGame::Contents;
constexpr auto put = &SaveTestGame::Put;
constexpr auto offer = &SaveTestGame::Offer;

// One start of the game on a folder, which loads its save.bytes if there is one.
struct Start : SaveTestGame {
	explicit Start(const fs::path& folder) : SaveTestGame(folder, 7) {}

	AchivementManager& goals() { return *game->achivementMgr(); }
	ArchiveManager& codex() { return *game->archiveMgr(); }

	// Searches the manager's list by table id. A null result is an answer the tests rely on: it
	// shows that a chain step whose reward was taken is no longer listed. The pointer shares the
	// manager's own object, not a copy.
	std::shared_ptr<Achivement> achivement(int32_t id)
	{
		for (const auto& a : goals().achivementList)
			if (a->info.id == id)
				return a;
		return nullptr;
	}

	// The codex's first set owned (its entry unlocked, red point lit) and
	// paid, the codex open; two streamers recruited and the first
	// streamer achievement's reward taken, which offers the next of its
	// chain; a head picture chosen; the tutorial done.
	void playGoals()
	{
		const ArchiveInfo& set = codex().archiveList.at(0)->info;
		// Nothing unlocks the entry directly. Owning one of each target item must do it, so the
		// state check has to come after the whole loop.
		for (int32_t item : set.targetItem)
			game->itemMgr()->AddItem(item, 1);
		EXPECT_EQ(codex().archiveList[0]->state, ArchiveState::UnLock);
		// Paying needs the unlocked state reached above; it moves the entry on to GetReward, the
		// state expected after the load.
		EXPECT_TRUE(codex().GetReward(codex().archiveList[0]));
		codex().UnLockArchiveSystem();
		// Both recruits come before the reward is taken, so the next achievement of the chain must
		// count streamers who were there before it was offered: its schedule is 2, not 0.
		game->MessageMgr()->Send(MessageName::MSG_ADDHERO, MessageData(kYuzu));
		game->MessageMgr()->Send(MessageName::MSG_ADDHERO, MessageData(1001));
		std::shared_ptr<Achivement> first = achivement(1001);
		// A failed ASSERT returns from the enclosing function, which is why playGoals returns
		// void; the caller then carries on.
		ASSERT_NE(first, nullptr);
		EXPECT_TRUE(goals().AchivementFinished(first));
		SettingManager::Instance()->ChangeHead(kYuzu);
		game->guideMgr()->guideFinished = true;
	}
};

class GoalsSaveTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// The test name and the process id keep tests that run side by side out of each other's
		// folders.
		folder = fs::temp_directory_path() /
			("agency-goals-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
				std::to_string(::getpid()));
		// Removes what an aborted run with the same name and process id may have left; an old
		// save.bytes would otherwise be loaded in place of a new game.
		fs::remove_all(folder);
		fs::create_directories(folder);
	}
	void TearDown() override { fs::remove_all(folder); }

	// Plays a new game in a folder of its own and returns its save. The run is destroyed on
	// return, so the caller's next Start never overlaps with it.
	std::vector<uint8_t> goalsBytes()
	{
		fs::create_directories(folder / "made");
		Start run(folder / "made");
		run.playGoals();
		return run.snapshot();
	}

	fs::path folder;
};

} // namespace

TEST_F(GoalsSaveTest, GoalsAndSettingsSurviveSaveAndLoadByteForByte)
{
	std::vector<uint8_t> first = goalsBytes();
	ASSERT_FALSE(first.empty());
	offer("goals-game.bin", first);
	put(folder / "again" / "save.bytes", first);
	Start run(folder / "again");
	ASSERT_TRUE(run.center->isLoadSave);
	// The text after << is evaluated only when the assertion fails, that is when there is a
	// notice, so reason is not read from an empty one.
	ASSERT_FALSE(run.center->Notice()) << run.center->Notice()->reason;
	// Compared before anything else touches the game: a field lost, reordered or recomputed while
	// loading would change the bytes.
	EXPECT_EQ(run.snapshot(), first);

	// Achievement 1001 gave way to 1002 when its reward was taken, and the load must not bring it
	// back from the table.
	EXPECT_EQ(run.achivement(1001), nullptr);
	ASSERT_NE(run.achivement(1002), nullptr);
	EXPECT_EQ(run.achivement(1002)->CurSchedule(), 2);
	EXPECT_EQ(run.achivement(1002)->state, AchivementState::Unfinished);
	EXPECT_EQ(run.codex().archiveList.at(0)->state, ArchiveState::GetReward);
	EXPECT_TRUE(run.codex().IsUnLockArchive);
	// The red point stays lit although the entry's reward is already taken.
	EXPECT_TRUE(run.codex().ArchivePoint());
	// The lookup by id and the list must give the same object, or a change made through one would
	// not show in the other.
	EXPECT_EQ(run.codex().GetArchive(run.codex().archiveList[0]->id), run.codex().archiveList[0]);
	EXPECT_EQ(SettingManager::Existing()->curHead, kYuzu);
	EXPECT_TRUE(run.game->guideMgr()->guideFinished);
}

// Files the reference serializer wrote (tools/nrbf/regenerate-saves): this
// game's goals save read and written again by it, and the mid game it built
// itself on the fresh save.
TEST_F(GoalsSaveTest, TheReferenceSerializersGoalsReachTheManagers)
{
	std::vector<uint8_t> goals = contents(fs::path(AGENCY_FIXTURES_DIR) / "save" / "goals-game.bin");
	ASSERT_FALSE(goals.empty());
	// The inner block ends this game before the second one starts on the other file.
	put(folder / "goals" / "save.bytes", goals);
	{
		Start run(folder / "goals");
		ASSERT_FALSE(run.center->Notice()) << run.center->Notice()->reason;
		EXPECT_EQ(run.snapshot(), goals);
	}

	put(folder / "mono" / "save.bytes", contents(fs::path(AGENCY_FIXTURES_DIR) / "save" / "mono-mid-game.bin"));
	Start run(folder / "mono");
	ASSERT_TRUE(run.center->isLoadSave);
	ASSERT_FALSE(run.center->Notice()) << run.center->Notice()->reason;
	ASSERT_NE(run.achivement(1002), nullptr);
	EXPECT_EQ(run.achivement(1002)->CurSchedule(), 2);
	EXPECT_EQ(run.achivement(1002)->info.nextId, 1003);
	EXPECT_EQ(run.achivement(1001), nullptr);
	EXPECT_EQ(run.achivement(1034)->state, AchivementState::Complete);
	EXPECT_EQ(run.achivement(1030)->state, AchivementState::Finished);
	// Waiting rewards first, then open ones, then finished ones.
	EXPECT_EQ(run.goals().achivementList.front()->info.id, 1034);
	EXPECT_EQ(run.goals().achivementList.back()->info.id, 1030);
	// The two entries cover both states: one unlocked with its reward waiting, one already paid.
	EXPECT_EQ(run.codex().archiveList.at(0)->state, ArchiveState::UnLock);
	EXPECT_EQ(run.codex().archiveList.at(1)->state, ArchiveState::GetReward);
	EXPECT_TRUE(run.codex().archiveList.at(0)->combineIndex.empty());
	EXPECT_TRUE(run.codex().IsUnLockArchive);
	EXPECT_TRUE(run.codex().ArchivePoint());
	EXPECT_EQ(SettingManager::Existing()->curHead, kYuzu);
	EXPECT_TRUE(run.game->guideMgr()->guideFinished);
}

TEST_F(GoalsSaveTest, AFileWhoseGoalsBreakARuleIsKeptAsideAndNothingIsRead)
{
	std::vector<uint8_t> good = goalsBytes();
	// The reason is the full error text, index and value included, so each damage must break the
	// expected rule before any other is noticed.
	struct Case {
		std::string reason;
		std::function<void(std::vector<std::unique_ptr<ISaveConfig>>&)> damage;
	};
	// Both helpers return references into the decoded records, so an assignment through them
	// damages what is encoded afterwards.
	auto first = [](auto& r) -> Achivement& { return *SaveTestGame::Record<AchivementSave>(r).achivementList.at(0); };
	auto entry = [](auto& r) -> Archive& { return *SaveTestGame::Record<ArchiveSave>(r).archiveList.at(0); };
	std::vector<Case> cases = {
		{"AchivementSave: achivementList[0]: the achievement 424242 is not in the achievement table",
			[&](auto& r) { first(r).info.id = 424242; }},
		{"AchivementSave: achivementList[1]: the achievement 1002 stands twice",
			[](auto& r) {
				auto& list = SaveTestGame::Record<AchivementSave>(r).achivementList;
				// A separate object with the same id, so the rule has to compare ids and not
				// pointers. Both entries become 1002, and the second, at index 1, is the one
				// reported.
				auto copy = std::make_shared<Achivement>(*list.at(0));
				copy->info.id = 1002;
				list.at(1) = copy;
				list.at(0)->info.id = 1002;
			}},
		{"AchivementSave: achivementList[0].state is 3, not 0..2",
			[&](auto& r) { first(r).state = static_cast<AchivementState>(3); }},
		{"AchivementSave: achivementList[0].curSchedule is -1, below 0", [&](auto& r) { first(r).curSchedule = -1; }},
		{"AchivementSave: achivementList[0].info.achivementType is 9, not 0..8",
			[&](auto& r) { first(r).info.achivementType = 9; }},
		{"AchivementSave: achivementList[0]: the next achievement 424242 is not in the achievement table",
			[&](auto& r) { first(r).info.nextId = 424242; }},
		{"AchivementSave: achivementList[0].info.reward[0]: the item 424242 is not in the item table",
			[&](auto& r) { first(r).info.reward.at(0)[0] = 424242; }},
		{"AchivementSave: achivementList[0].info.reward[1]: the amount -5 is below 0",
			[&](auto& r) { first(r).info.reward.at(1)[1] = -5; }},
		{"AchivementSave: achivementList[0].info.dirHero: the streamer 9 is not in the streamer table",
			[&](auto& r) { first(r).info.dirHero = {kYuzu, 9}; }},
		{"SettingSave: head: the streamer 424242 is not in the streamer table",
			[](auto& r) { SaveTestGame::Record<SettingSave>(r).head = 424242; }},
		{"ArchiveSave: archiveList[0] holds the row of the entry 2", [&](auto& r) { entry(r).info.id = 2; }},
		{"ArchiveSave: archiveList[0]: the entry 424242 is not in the codex table",
			[&](auto& r) { entry(r).id = entry(r).info.id = 424242; }},
		{"ArchiveSave: archiveList[1]: the entry 1 stands twice",
			[](auto& r) {
				auto& list = SaveTestGame::Record<ArchiveSave>(r).archiveList;
				// The entry's own id and its row's id change together to 1; changing just one
				// would break the rule that an entry holds its own row.
				list.at(1)->id = list[1]->info.id = list[0]->id;
			}},
		{"ArchiveSave: archiveList[0].state is -1, not 0..2",
			[&](auto& r) { entry(r).state = static_cast<ArchiveState>(-1); }},
		{"ArchiveSave: archiveList[0].combine is 256, not a set of the 8 cells around a streamer",
			[&](auto& r) { entry(r).combine = 256; }},
		{"ArchiveSave: archiveList[0].combineIndex has 1 cells for 2 items",
			[&](auto& r) { entry(r).combineIndex = {3}; }},
		{"ArchiveSave: archiveList[0].combineIndex names the cell 8, not 0..7",
			[&](auto& r) { entry(r).combineIndex = {0, 8}; }},
		{"ArchiveSave: archiveList[0].info.targetItem: the item 424242 is not in the item table",
			[&](auto& r) { entry(r).info.targetItem.at(1) = 424242; }},
		{"ArchiveSave: archiveList[0].info.reward[0]: the item 0 is not in the item table",
			[&](auto& r) { entry(r).info.reward.at(0)[0] = 0; }},
	};
	// The loop variable must stay a reference: its distance from cases.data() numbers the folder,
	// giving case-0 for the first case.
	for (const Case& c : cases) {
		SCOPED_TRACE(c.reason);
		std::string error;
		// Decoded afresh for each case, so damages do not add up.
		auto records = SaveCodec::Decode(good, SaveRecords::InFileOrder(), error);
		ASSERT_TRUE(records) << error;
		c.damage(*records);
		// The view only borrows the records, which must live until Encode returns.
		std::vector<const ISaveConfig*> view;
		for (const auto& r : *records)
			view.push_back(r.get());
		// Encoding accepts the broken values, which is how a bad file can be made here; the
		// refusal comes from Decode.
		auto bad = SaveCodec::Encode(view, SaveCenter::gameLibrary, error);
		ASSERT_TRUE(bad) << error;
		EXPECT_FALSE(SaveCodec::Decode(*bad, SaveRecords::InFileOrder(), error));
		EXPECT_EQ(error, c.reason);

		// In the game the file goes aside whole and every manager keeps its new-game state.
		fs::path at = folder / ("case-" + std::to_string(&c - cases.data()));
		put(at / "save.bytes", *bad);
		Start run(at);
		EXPECT_FALSE(run.center->isLoadSave);
		ASSERT_TRUE(run.center->Notice());
		EXPECT_EQ(run.center->Notice()->reason, c.reason);
		EXPECT_TRUE(fs::exists(at / "save.bytes.bad-1"));
		EXPECT_FALSE(fs::exists(at / "save.bytes"));
		// The undamaged save has 1001 replaced, the first entry paid, the codex open and the
		// tutorial done, so a partial read would show in these checks.
		EXPECT_NE(run.achivement(1001), nullptr);
		EXPECT_EQ(run.codex().archiveList.at(0)->state, ArchiveState::Lock);
		EXPECT_FALSE(run.codex().IsUnLockArchive);
		EXPECT_FALSE(run.game->guideMgr()->guideFinished);
		// The streamers belong to BagSave, which no case damages: one bad record must hold back
		// the sound ones too.
		EXPECT_TRUE(run.game->heroMgr() && run.game->heroMgr()->heroDic.empty());
	}
}
