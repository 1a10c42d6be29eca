// The live room's and the challenges' records on the real managers: a team,
// boss slots and levels survive a save and a load byte for byte, with the
// team being the roster's own streamers; a save made during a boss challenge
// starts the next run with the boss's attributes; stored skills come back in
// play; the reference serializer's mid and late games load; and every rule of
// these records refuses a file before any manager sees it.

#include "save/BagSave.h"
#include "save/BattleSave.h"
#include "save/ChallengeSave.h"
#include "save/SaveCenter.h"
#include "save/SaveCodec.h"
#include "save/SaveRecords.h"

#include "battle/BattleManager.h"
#include "battle/DanmakuManager.h"
#include "buff/Skill.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/DataInit.h"
#include "data/HeroData.h"
#include "data/SkillData.h"
#include "game/GameManager.h"
#include "hero/HeroManager.h"
#include "level/LevelManager.h"
#include "office/MapManager.h"

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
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

constexpr int32_t kYuzu = 1004;
constexpr int32_t kTaotao = 1001;

constexpr auto contents = &SaveTestGame::Contents;
constexpr auto put = &SaveTestGame::Put;

// The first streamer of the table whose skill is active (it has a cool-down).
int32_t ActiveSkillHero()
{
	for (const auto& [id, row] : HeroData::Instance().dic)
		if (const SkillInfo* skill = SkillData::Instance().dic.find(row.skill); skill && skill->type == 1)
			return id;
	return 0;
}

// One start of the game on a folder: the logic start (which loads the file,
// if there is one), then the live room's start, which comes next in a run.
struct GameRun : SaveTestGame {
	explicit GameRun(const fs::path& folder) : SaveTestGame(folder, 11) {}

	HeroManager& heroes() { return *game->heroMgr(); }
	LevelManager& levels() { return *game->levelMgr(); }
	DanmakuManager& danmaku() { return *DanmakuManager::Existing(); }

	// Two streamers in the team (one with an active skill cooling down), a
	// bought text, the first level won, the second boss beaten and counting.
	void playTeam()
	{
		for (int32_t id : {kYuzu, kTaotao, ActiveSkillHero()})
			game->MessageMgr()->Send(MessageName::MSG_ADDHERO, MessageData(id));
		heroes().GetHero(kYuzu)->heroAttribute->SetLevel(23);
		battle->ChangeHero(HeroSlot::slot1, heroes().GetHero(kYuzu));
		Hero* cooling = heroes().GetHero(ActiveSkillHero());
		battle->ChangeHero(HeroSlot::slot2, cooling);
		cooling->skill->StartSkill();
		cooling->skill->SetLeftTime(7.5f);
		MakeDanmakuReason reson = MakeDanmakuReason::Done;
		EXPECT_TRUE(danmaku().MakeDanmaku("主播加油", reson, true));
		levels().SetSelectLevel(101);
		levels().PassLevel();
		battle->bossStateDic.set(1, nullptr);
		battle->bossLeftTimeDic.set(1, 600);
		battle->RefreshBossSlot(false);
		// A payout follows the level only when furniture is placed or the
		// game loads: once here, as the office would.
		Hero::OnChangeFurnituree();
	}
};

class BattleRecordsTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		folder = fs::temp_directory_path() /
			("agency-battle-records-" +
				std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
				std::to_string(::getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder);
	}
	void TearDown() override { fs::remove_all(folder); }

	fs::path at(const std::string& name)
	{
		fs::create_directories(folder / name);
		return folder / name;
	}
	std::vector<uint8_t> teamBytes()
	{
		GameRun run(at("made"));
		run.playTeam();
		return run.snapshot();
	}

	fs::path folder;
};

} // namespace

TEST_F(BattleRecordsTest, ATeamBossesAndLevelsSurviveSaveAndLoadByteForByteWithTheRosterShared)
{
	std::vector<uint8_t> first = teamBytes();
	ASSERT_FALSE(first.empty());
	put(at("again") / "save.bytes", first);
	GameRun run(folder / "again");
	ASSERT_TRUE(run.center->isLoadSave);
	ASSERT_FALSE(run.center->Notice()) << run.center->Notice()->reason;
	EXPECT_EQ(run.snapshot(), first);

	// The team is the roster's: a change through the roster shows in the room.
	Hero* yuzu = run.heroes().GetHero(kYuzu);
	ASSERT_NE(yuzu, nullptr);
	ASSERT_EQ(*run.battle->slotHeroDic.find(HeroSlot::slot1), yuzu);
	EXPECT_EQ(yuzu->skill->Level(), 3);
	yuzu->heroAttribute->SetLevel(40);
	EXPECT_EQ((*run.battle->slotHeroDic.find(HeroSlot::slot1))->heroAttribute->Level(), 40);
	EXPECT_EQ(yuzu->skill->Level(), 5);
	EXPECT_EQ(run.battle->heroList.size(), 2u);
	EXPECT_EQ(*run.battle->slotStateDic.find(HeroSlot::slot1), 2);
	EXPECT_EQ(*run.battle->slotStateDic.find(HeroSlot::slot3), 0);

	// The cooling skill is the stored one, still cooling.
	Hero* cooling = run.heroes().GetHero(ActiveSkillHero());
	ASSERT_TRUE(cooling && cooling->skill);
	EXPECT_FALSE(cooling->skill->isReady);
	EXPECT_EQ(cooling->skill->LeftTime(), 7.5f);

	// The bought text is in every room again.
	ASSERT_EQ(run.danmaku().ownDanmakus.size(), 1u);
	EXPECT_EQ(run.danmaku().ownDanmakus[0].content, "主播加油");

	// Bosses: the waiting one kept its rewards and got numbers from the
	// table; the beaten slot counts on.
	ASSERT_TRUE(*run.battle->bossStateDic.find(0));
	Hero& boss = **run.battle->bossStateDic.find(0);
	ASSERT_TRUE(boss.heroAttribute);
	EXPECT_EQ(boss.heroAttribute->Level(), HeroData::Instance().dic.find(boss.id)->level);
	ASSERT_TRUE(boss.skill);
	EXPECT_EQ(boss.skill->heroId, boss.id);
	EXPECT_EQ(*run.battle->bossStateDic.find(1), nullptr);
	EXPECT_EQ(*run.battle->bossLeftTimeDic.find(1), 600);
	EXPECT_EQ(*run.battle->bossSlotDic.find(1), 2);

	// The furthest level is one of the chapter's levels, not a copy.
	Level* next = run.levels().GetLevel(102);
	ASSERT_NE(next, nullptr);
	EXPECT_EQ(run.levels().curMaxLevel, next);
	EXPECT_EQ(next->state, LevelState::UnLock);
	EXPECT_EQ(run.levels().GetLevel(101)->state, LevelState::Finished);
}

// The file keeps the attributes of the battle running when it was saved; the
// next run's live room starts with them.
TEST_F(BattleRecordsTest, ASaveDuringABossChallengeGivesTheNextLiveRoomTheBossAttributes)
{
	std::vector<uint8_t> bytes;
	std::vector<int32_t> bossPair;
	{
		GameRun run(at("made"));
		std::shared_ptr<Hero> boss = *run.battle->bossStateDic.find(0);
		ASSERT_TRUE(boss);
		bossPair = {static_cast<int32_t>(boss->bossAttribute[0]), static_cast<int32_t>(boss->bossAttribute[1])};
		ASSERT_NE(run.danmaku().normalAttribute, bossPair);
		run.battle->ChallengeInit(boss);
		bytes = run.snapshot();
	}
	auto decoded = SaveTestGame::Decode(bytes);
	EXPECT_EQ(SaveTestGame::Record<BattleSave>(decoded).attributeDanmaku, bossPair);
	put(at("again") / "save.bytes", bytes);
	GameRun run(folder / "again");
	ASSERT_TRUE(run.center->isLoadSave);
	EXPECT_EQ(run.battle->curState, BattleType::Normal);
	EXPECT_EQ(run.danmaku().normalAttribute, bossPair);
}

// A skill saved cooling with nothing left of its cool-down is ready again;
// a file naming the skill's level plainly "Level" reads the same.
TEST_F(BattleRecordsTest, StoredSkillsComeBackInPlay)
{
	auto records = SaveTestGame::Decode(teamBytes());
	// The tables are loaded once the game started.
	const int32_t id = ActiveSkillHero();
	ASSERT_TRUE(SaveTestGame::Record<BagSave>(records).heroDic.contains(id));
	Skill& skill = *SaveTestGame::Record<BagSave>(records).heroDic.find(id)->get()->skill;
	skill.LoadSaved(4, 0.0f, false);
	std::vector<uint8_t> bytes = SaveTestGame::Encode(records);

	nrbf::ReadResult read = nrbf::Reader::read(bytes);
	ASSERT_TRUE(read.ok());
	bool renamed = false;
	for (nrbf::ClassType& type : read.graph.types)
		if (type.name == "Skill")
			for (std::string& name : type.memberNames)
				if (name == "<Level>k__BackingField") {
					name = "Level";
					renamed = true;
				}
	ASSERT_TRUE(renamed);
	nrbf::WriteResult plain = nrbf::Writer::write(read.graph);
	ASSERT_TRUE(plain.ok());

	put(folder / "save.bytes", plain.bytes);
	GameRun run(folder);
	ASSERT_TRUE(run.center->isLoadSave);
	ASSERT_FALSE(run.center->Notice()) << run.center->Notice()->reason;
	const Skill& loaded = *run.heroes().GetHero(id)->skill;
	EXPECT_TRUE(loaded.isReady);
	EXPECT_EQ(loaded.Level(), 4);
	// Written again under the compiler's name.
	std::vector<uint8_t> again = run.snapshot();
	EXPECT_NE(std::search(again.begin(), again.end(), std::begin("<Level>k__BackingField"),
				  std::end("<Level>k__BackingField") - 1),
		again.end());
}

TEST_F(BattleRecordsTest, AFileThatBreaksARuleOfTheRoomOrTheChallengesIsRefusedBeforeAnyRead)
{
	std::vector<uint8_t> good = teamBytes();
	auto stranger = [](int32_t id) {
		auto hero = std::make_shared<Hero>();
		hero->id = id;
		return hero;
	};
	struct Case {
		std::string reason;
		std::function<void(std::vector<std::unique_ptr<ISaveConfig>>&)> damage;
	};
	std::vector<Case> cases = {
		{"BattleSave: slotHeroDic[slot1] holds the streamer 1004, who is not the roster's",
			[&](auto& r) { SaveTestGame::Record<BattleSave>(r).slotHeroDic.set(HeroSlot::slot1, stranger(kYuzu)); }},
		{"BattleSave: slotHeroDic[slot2] holds the streamer 1004 of another slot",
			[](auto& r) {
				BattleSave& b = SaveTestGame::Record<BattleSave>(r);
				b.slotHeroDic.set(HeroSlot::slot2, *b.slotHeroDic.find(HeroSlot::slot1));
			}},
		{"BattleSave: slotHeroDic[slot1] holds the streamer 1004 but the slot is open",
			[](auto& r) { SaveTestGame::Record<BattleSave>(r).slotStateDic.set(HeroSlot::slot1, 1); }},
		{"BattleSave: slotStateDic[slot3] is 3, not 0..2",
			[](auto& r) { SaveTestGame::Record<BattleSave>(r).slotStateDic.set(HeroSlot::slot3, 3); }},
		{"BattleSave: slotStateDic[slot3] is occupied but the slot holds nobody",
			[](auto& r) { SaveTestGame::Record<BattleSave>(r).slotStateDic.set(HeroSlot::slot3, 2); }},
		{"BattleSave: slotHeroDic names the slot 3, not 0..2",
			[](auto& r) { SaveTestGame::Record<BattleSave>(r).slotHeroDic.set(static_cast<HeroSlot>(3), nullptr); }},
		{"BattleSave: attributeDanmaku names the attribute 15",
			[](auto& r) { SaveTestGame::Record<BattleSave>(r).attributeDanmaku = {3, 15}; }},
		{"BattleSave: ownDanmakus[0]: the text 424242 is not in the danmaku table",
			[](auto& r) { SaveTestGame::Record<BattleSave>(r).ownDanmakus[0].id = 424242; }},
		{"ChallengeSave: bossLeftTimeDic names the boss slot 5, not 0..4",
			[](auto& r) { SaveTestGame::Record<ChallengeSave>(r).bossLeftTimeDic.set(5, -1); }},
		{"ChallengeSave: bossLeftTimeDic[1] is -2, below -1",
			[](auto& r) { SaveTestGame::Record<ChallengeSave>(r).bossLeftTimeDic.set(1, -2); }},
		{"ChallengeSave: bossStateDic names the boss slot -1, not 0..4",
			[](auto& r) { SaveTestGame::Record<ChallengeSave>(r).bossStateDic.set(-1, nullptr); }},
		{"ChallengeSave: bossStateDic[0]: the streamer 424242 is not in the streamer table",
			[](auto& r) { SaveTestGame::Record<ChallengeSave>(r).bossStateDic.find(0)->get()->id = 424242; }},
		{"ChallengeSave: bossStateDic[0].skill.Level is 11, not 1..10",
			[](auto& r) {
				Skill& s = *SaveTestGame::Record<ChallengeSave>(r).bossStateDic.find(0)->get()->skill;
				s.LoadSaved(11, s.LeftTime(), s.isReady);
			}},
		{"BagSave: heroDic[1004].skill._leftTime is not a time of 0 or more",
			[](auto& r) {
				Skill& s = *SaveTestGame::Record<BagSave>(r).heroDic.find(kYuzu)->get()->skill;
				s.LoadSaved(s.Level(), -1.0f, false);
			}},
		{"BagSave: heroDic[1004].skill belongs to the streamer 1001",
			[](auto& r) { SaveTestGame::Record<BagSave>(r).heroDic.find(kYuzu)->get()->skill->heroId = kTaotao; }},
		{"BagSave: heroDic[1004].skill: the skill 424242 is not in the skill table",
			[](auto& r) { SaveTestGame::Record<BagSave>(r).heroDic.find(kYuzu)->get()->skill->skillId = 424242; }},
		{"ChallengeSave: levelList[1][0]: the level 424242 is not in the level table",
			[](auto& r) { (*SaveTestGame::Record<ChallengeSave>(r).levelList.find(1))[0]->id = 424242; }},
		{"ChallengeSave: levelList[1][0].state is 3, not 0..2",
			[](auto& r) { (*SaveTestGame::Record<ChallengeSave>(r).levelList.find(1))[0]->state = static_cast<LevelState>(3); }},
		{"ChallengeSave: levelList[1][0]: the level 101 is filed under the chapter 1 with chapter 2",
			[](auto& r) { (*SaveTestGame::Record<ChallengeSave>(r).levelList.find(1))[0]->chapter = 2; }},
		{"ChallengeSave: levelList[1][1]: the level 101 stands twice",
			[](auto& r) {
				auto& chapter = *SaveTestGame::Record<ChallengeSave>(r).levelList.find(1);
				chapter[1] = chapter[0];
			}},
		{"ChallengeSave: levelList[1][0].info: score needs 5 entries",
			[](auto& r) { (*SaveTestGame::Record<ChallengeSave>(r).levelList.find(1))[0]->info.score.pop_back(); }},
		{"ChallengeSave: curMaxLevel is the level 102, not one of levelList",
			[](auto& r) {
				ChallengeSave& c = SaveTestGame::Record<ChallengeSave>(r);
				c.curMaxLevel = std::make_shared<Level>(*c.curMaxLevel);
			}},
		{"ChallengeSave: curMaxLevel holds null", [](auto& r) { SaveTestGame::Record<ChallengeSave>(r).curMaxLevel = nullptr; }},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.reason);
		auto records = SaveTestGame::Decode(good);
		c.damage(records);
		std::vector<uint8_t> bad = SaveTestGame::Encode(records);
		ASSERT_FALSE(bad.empty());
		std::string error;
		EXPECT_FALSE(SaveCodec::Decode(bad, SaveRecords::InFileOrder(), error));
		EXPECT_EQ(error, c.reason);
	}

	// A slot the room locked with its streamer still in it is one the game
	// writes itself: it loads.
	{
		auto records = SaveTestGame::Decode(good);
		SaveTestGame::Record<BattleSave>(records).slotStateDic.set(HeroSlot::slot1, 0);
		std::string error;
		EXPECT_TRUE(SaveCodec::Decode(SaveTestGame::Encode(records), SaveRecords::InFileOrder(), error)) << error;
	}

	// In the game: nothing of the file reaches the room.
	auto records = SaveTestGame::Decode(good);
	SaveTestGame::Record<BattleSave>(records).slotHeroDic.set(HeroSlot::slot1, stranger(kYuzu));
	put(folder / "save.bytes", SaveTestGame::Encode(records));
	GameRun run(folder);
	EXPECT_FALSE(run.center->isLoadSave);
	ASSERT_TRUE(run.center->Notice());
	EXPECT_TRUE(run.battle->heroList.empty());
	EXPECT_TRUE(run.danmaku().ownDanmakus.empty());
}

// The mid game the reference serializer's side built on our fresh save: its
// streamer sits in the team, its text and countdown are back.
TEST_F(BattleRecordsTest, TheReferenceMidGameSeatsItsStreamerAndKeepsItsBossCountdown)
{
	put(folder / "save.bytes", contents(fs::path(AGENCY_FIXTURES_DIR) / "save" / "mono-mid-game.bin"));
	GameRun run(folder);
	ASSERT_TRUE(run.center->isLoadSave);
	ASSERT_FALSE(run.center->Notice()) << run.center->Notice()->reason;
	EXPECT_EQ(*run.battle->slotHeroDic.find(HeroSlot::slot1), run.heroes().GetHero(kYuzu));
	ASSERT_EQ(run.danmaku().ownDanmakus.size(), 1u);
	EXPECT_EQ(run.danmaku().ownDanmakus[0].type.size(), 14u);
	EXPECT_EQ(*run.battle->bossLeftTimeDic.find(1), 600);
	EXPECT_EQ(run.levels().curMaxLevel, run.levels().GetLevel(102));
	EXPECT_EQ(run.heroes().GetHero(kYuzu)->skill->skillId, 5004);
}

// A late game the reference serializer's side built: every streamer of the
// tables, every office cell taken, every chapter played. It loads, and what
// we write of it again (tools/nrbf/regenerate-saves has the reference
// serializer read it back) is a sound save of the same game.
TEST_F(BattleRecordsTest, TheReferenceLateGameLoadsWithEveryStreamerCellAndChapter)
{
	std::vector<uint8_t> bytes = contents(fs::path(AGENCY_FIXTURES_DIR) / "save" / "late-game.bin");
	ASSERT_FALSE(bytes.empty());
	put(folder / "save.bytes", bytes);
	GameRun run(folder);
	ASSERT_TRUE(run.center->isLoadSave);
	ASSERT_FALSE(run.center->Notice()) << run.center->Notice()->reason;
	EXPECT_EQ(run.heroes().heroDic.size(), HeroData::Instance().dic.size());
	MapManager* office = MapManager::Existing();
	ASSERT_NE(office, nullptr);
	EXPECT_EQ(office->tileList.size(), 100u);
	EXPECT_EQ(office->expanTimes, 11);
	std::size_t finished = 0, all = 0;
	for (const auto& [chapter, list] : run.levels().levelList)
		for (const auto& level : list) {
			++all;
			finished += level->state == LevelState::Finished;
		}
	EXPECT_EQ(finished + 1, all);
	ASSERT_NE(run.levels().curMaxLevel, nullptr);
	EXPECT_EQ(run.levels().curMaxLevel->state, LevelState::UnLock);
	EXPECT_EQ(run.battle->heroList.size(), 2u);
	for (Hero* hero : run.battle->heroList)
		EXPECT_EQ(hero, run.heroes().GetHero(hero->id));

	std::vector<uint8_t> again = run.snapshot();
	if (const char* out = std::getenv("AGENCY_SAVE_OUT"))
		put(fs::path(out) / "late-game-again.bin", again);
	std::string error;
	EXPECT_TRUE(SaveCodec::Decode(again, SaveRecords::InFileOrder(), error)) << error;
}
