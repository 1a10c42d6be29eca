// The game's records on the real managers: a mid-game state survives a save
// and a load into a fresh game byte for byte and with its shared objects
// shared; the files the reference serializer wrote load into the managers;
// a file that breaks a rule of the records is refused before any manager
// sees it; the load's rebuild steps.

#include "save/BagSave.h"
#include "save/SaveCenter.h"
#include "save/SaveCodec.h"
#include "save/SaveRecords.h"
#include "save/ShopSave.h"
#include "save/TalentSave.h"
#include "save/TaskSave.h"
#include "save/TileSave.h"
#include "save/TimeSave.h"

#include "battle/BattleManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/DataInit.h"
#include "data/HeroData.h"
#include "develop/LeaderManager.h"
#include "develop/TalentManager.h"
#include "economy/ItemManager.h"
#include "economy/RaffleManager.h"
#include "economy/ShopManager.h"
#include "game/GameManager.h"
#include "hero/HeroManager.h"
#include "office/MapManager.h"
#include "time/TimeClock.h"

#include "platform/Engine.h"

#include "SaveTestGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The expected reasons further down spell these ids out as text ("heroDic[1004]", "the streamer
// 1001"), so a changed id has to be changed in those strings too.
constexpr int32_t kYuzu = 1004;
constexpr int32_t kTaotao = 1001;

// Plain pointers to the static helpers, so the tests can call them without the class name.
constexpr auto contents = &SaveTestGame::Contents;
constexpr auto put = &SaveTestGame::Put;
constexpr auto offer = &SaveTestGame::Offer;

// One start of the game on the test's folder: the save centre on its file,
// then the whole logic start (which loads the file, if there is one).
struct GameStart : SaveTestGame {
	explicit GameStart(const fs::path& folder) : SaveTestGame(folder, 7) {}

	ItemManager& items() { return *game->itemMgr(); }
	HeroManager& heroes() { return *game->heroMgr(); }
	TalentManager& talents() { return *game->talentMgr(); }
	void send(std::string_view key, const MessageData& data) { game->MessageMgr()->Send(key, data); }

	// A few streamers with levels and ranks, items and furniture in use,
	// studied talents, a leader level, a sold shop slot and timers.
	void playMidGame()
	{
		send(MessageName::MSG_ADDHERO, MessageData(kYuzu));
		send(MessageName::MSG_ADDHERO, MessageData(kTaotao));
		send(MessageName::MSG_ADDHERO, MessageData(1002));
		heroes().GetHero(kYuzu)->heroAttribute->SetLevel(12);
		heroes().GetHero(kYuzu)->heroAttribute->SetQuality(3);
		heroes().GetHero(kTaotao)->heroAttribute->SetLevel(7);
		heroes().ChangeHeroState(kTaotao, true);
		items().AddItem(2, 321);
		items().AddItem(1, 98765);
		int32_t furniture = 0;
		// Takes the first row that is both of type 2 and has a buff, in the table's own order. The
		// id stays 0 when no row matches, which the check after the loop reports.
		for (const auto& [id, row] : items().itemDic) {
			if (row.type == 2 && row.buffId != 0) {
				furniture = id;
				break;
			}
		}
		EXPECT_NE(furniture, 0);
		// Two units are added and only one is placed below, so the saved item has one unit in use
		// and one spare.
		items().AddItem(furniture, 2);
		// The office: the saved (empty) office rebuilt, then a streamer and
		// one unit of the furniture placed.
		MapManager* office = MapManager::Instance();
		// The office is rebuilt before anything is placed in it, the same order the office tests
		// follow.
		office->LoadTiles();
		// The streamer goes in first and the furniture second. The refusal cases count on that
		// order: they name the streamer's tile as tileList[0] and damage the furniture as
		// tileList[1].
		EXPECT_TRUE(office->AddHero(heroes().GetHeroRecord(kYuzu), Cell{1, 0, 0}));
		EXPECT_TRUE(office->AddItem(*items().itemGotDic.find(furniture), Cell{0, 0, 0}));
		// Talent 101 is listed twice on purpose: 601 ends at level 1 and 101 at level 2, the
		// levels the later tests look for.
		for (int32_t id : {601, 101, 101}) {
			// The balance is topped up before each study, so no study depends on what the one
			// before it cost.
			items().currencyDic.find(3)->get()->nums = 1000;
			StudyReason reson = StudyReason::Done;
			EXPECT_TRUE(talents().Study(**talents().talentDic.find(id), reson)) << id << " " << static_cast<int32_t>(reson);
		}
		// Set outright once the studies are done, so the saved count is 77 whatever the talents
		// cost. The load test reads this number back.
		items().currencyDic.find(3)->get()->nums = 77;
		game->leaderMgr()->SetLevel(9);
		game->leaderMgr()->isBoxReady = true;
		game->shopMgr()->goodsState[2] = true;
		game->RaffleMgr()->isFirst = false;
		game->RaffleMgr()->certainlyGet = 1;
		TimeClock* clock = TimeClock::Instance();
		clock->SetLeftTime(1234);
		clock->SetDanmakuTime(321);
		clock->SetBoxTime(99);
		// Every start runs the box ad's countdown afresh.
		clock->AdTime = clock->adFrefreshTime;
		clock->rewardAdTime = 17;
		// What the office does when furniture is placed: every payout is
		// recomputed (a load recomputes them too).
		Hero::OnChangeFurnituree();
	}
};

// Each test works in a folder of its own, named after the test and the process id, so tests run in
// parallel processes do not meet in one save file.
class RecordsTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		folder = fs::temp_directory_path() /
			("agency-records-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
				std::to_string(::getpid()));
		// A folder left by an earlier run is cleared first; a save.bytes still in it would be
		// loaded by a test that expects to start without one.
		fs::remove_all(folder);
		fs::create_directories(folder);
	}
	// Runs after the test's body has ended, so a GameStart local to the body is already destroyed
	// when its folder goes.
	void TearDown() override { fs::remove_all(folder); }

	// A mid-game file, and the records it decodes into (for damaging).
	std::vector<uint8_t> midGameBytes()
	{
		// This game lives in the subfolder "made" and ends when the method returns. The test's own
		// GameStart therefore never overlaps with it, and save.bytes directly under the test's
		// folder stays free for the test to write.
		GameStart run(folder / "made");
		run.playMidGame();
		return run.snapshot();
	}

	fs::path folder;
};

} // namespace

// The bytes of one played game become the save file of a second one. Equal bytes show that no
// value was lost or reordered; the pointer checks at the end show that holders which shared an
// object before the save share one again after the load.
TEST_F(RecordsTest, AMidGameSurvivesSaveAndLoadByteForByteWithItsObjectsShared)
{
	std::vector<uint8_t> first = midGameBytes();
	ASSERT_FALSE(first.empty());
	offer("mid-game.bin", first);
	fs::create_directories(folder / "again");
	put(folder / "again" / "save.bytes", first);
	GameStart run(folder / "again");
	ASSERT_TRUE(run.center->isLoadSave);
	// The reason is only evaluated when the check fails, that is when there is a notice to read it
	// from.
	ASSERT_FALSE(run.center->Notice()) << run.center->Notice()->reason;
	// Has to stay ahead of the checks below, which write into the loaded heroes and items and
	// would change a later snapshot.
	EXPECT_EQ(run.snapshot(), first);

	Hero* yuzu = run.heroes().GetHero(kYuzu);
	ASSERT_NE(yuzu, nullptr);
	EXPECT_EQ(yuzu->heroAttribute->Level(), 12);
	EXPECT_EQ(yuzu->heroAttribute->Quality(), 3);
	EXPECT_TRUE(run.heroes().GetHero(kTaotao)->isLiving);
	EXPECT_EQ(run.heroes().heroList.size(), 3u);
	EXPECT_EQ(run.items().Count(1), 98765);
	// Currency 3 comes back as the 77 set after the studies, not the 1000 used to pay for them.
	EXPECT_EQ(run.items().Count(3), 77);
	EXPECT_EQ(run.game->leaderMgr()->Level(), 9);
	EXPECT_TRUE(run.game->leaderMgr()->isBoxReady);
	EXPECT_TRUE(run.game->shopMgr()->goodsState[2]);
	EXPECT_FALSE(run.game->RaffleMgr()->isFirst);
	EXPECT_EQ(run.talents().talentDic.find(101)->get()->Level(), 2);
	EXPECT_EQ(TimeClock::Instance()->LeftTime(), 1234);
	EXPECT_EQ(TimeClock::Instance()->rewardAdTime, 17);

	// One object in each pair of holders: a change through one shows through the other.
	auto inList = std::find_if(run.heroes().heroList.begin(), run.heroes().heroList.end(),
		[](const auto& h) { return h->id == kYuzu; });
	// The iterator is dereferenced next, so a missing streamer must end the test here.
	ASSERT_NE(inList, run.heroes().heroList.end());
	(*inList)->liveTime = 5;
	EXPECT_EQ(yuzu->liveTime, 5);
	ASSERT_FALSE(run.items().itemOnUse.empty());
	auto& [useId, used] = *run.items().itemOnUse.begin();
	ASSERT_TRUE(run.items().itemGotDic.contains(useId));
	// Only one unit was placed, so 2 is a new value: the entry in itemOnUse can show it only if
	// both dictionaries hold the same Item.
	run.items().itemGotDic.find(useId)->get()->useNums = 2;
	EXPECT_EQ(used->useNums, 2);
	MapManager* office = MapManager::Existing();
	ASSERT_NE(office, nullptr);
	// One tile for the placed streamer and one for the placed furniture.
	ASSERT_EQ(office->tileList.size(), 2u);
	for (const auto& tile : office->tileList) {
		if (tile->type == TileType::hero) {
			// Compares addresses, not values: a tile holding an equal copy of the streamer would
			// miss later changes made through the roster.
			EXPECT_EQ(tile->hero.get(), yuzu);
		}
	}
	// Talent 101 was studied twice but is listed once, and the entry is the very object talentDic
	// holds, so a later level change reaches both.
	ASSERT_EQ(run.talents().data.attackLiveEx.size(), 1u);
	EXPECT_EQ(run.talents().data.attackLiveEx[0].get(), run.talents().talentDic.find(101)->get());
}

TEST_F(RecordsTest, AFreshGameSurvivesSaveAndLoadByteForByte)
{
	std::vector<uint8_t> first;
	{
		// The inner block ends this game before the second one starts. Its folder holds no save
		// file, which is why isLoadSave is expected to be false.
		GameStart run(folder / "made");
		EXPECT_FALSE(run.center->isLoadSave);
		first = run.snapshot();
	}
	offer("fresh-game.bin", first);
	fs::create_directories(folder / "again");
	put(folder / "again" / "save.bytes", first);
	GameStart run(folder / "again");
	ASSERT_TRUE(run.center->isLoadSave);
	EXPECT_EQ(run.snapshot(), first);
	EXPECT_TRUE(run.heroes().heroDic.empty());
}

TEST_F(RecordsTest, TheOfflinePayoutIncludesTheTalentBonusOnceLoaded)
{
	std::vector<uint8_t> bytes = midGameBytes();
	fs::create_directories(folder / "again");
	put(folder / "again" / "save.bytes", bytes);
	GameStart run(folder / "again");
	// Checked first because with a bonus of zero the comparison below would hold even if the load
	// had left the talents out of the payout.
	ASSERT_GT(run.talents().NatureOnReward(), 0.0f);
	// FinalReward is the stored result and GetFinalReward works it out again from the state now
	// loaded. They differ if the payout was computed before the talents were in place.
	for (const auto& [id, hero] : run.heroes().heroDic)
		EXPECT_EQ(hero->FinalReward, hero->GetFinalReward()) << id;
}

// A timer below zero does not cost the player the file, unlike a negative count such as itemExpan,
// which is refused. The four values differ from each other and from zero, so each getter has to
// show its own correction.
TEST_F(RecordsTest, NegativeTimersAreReadBackAsZero)
{
	auto records = SaveTestGame::Decode(midGameBytes());
	TimeSave& times = SaveTestGame::Record<TimeSave>(records);
	times.shopTime = -3;
	times.danmakuTime = -4;
	times.boxTime = -5;
	times.rewardAdTime = -6;
	put(folder / "save.bytes", SaveTestGame::Encode(records));
	GameStart run(folder);
	ASSERT_TRUE(run.center->isLoadSave);
	TimeClock* clock = TimeClock::Instance();
	EXPECT_EQ(clock->LeftTime(), 0);
	EXPECT_EQ(clock->DanmakuTime(), 0);
	EXPECT_EQ(clock->BoxTime(), 0);
	EXPECT_EQ(clock->RewardAdTime(), 0);
}

TEST_F(RecordsTest, TheSnapshotKeepsTheFormulaAttackNotARunningBuff)
{
	GameStart run(folder);
	run.send(MessageName::MSG_ADDHERO, MessageData(kYuzu));
	HeroAttribute& numbers = *run.heroes().GetHero(kYuzu)->heroAttribute;
	// Read before the buff is added, as the value the snapshot must still hold afterwards.
	float formula = numbers.FormulaAttack();
	numbers.AddBuffAttack(50);
	BagSave bag;
	// Write collects from the running managers, so the record can be checked directly, without
	// encoding a file.
	bag.Write();
	EXPECT_EQ(bag.attributeData.find(kYuzu)->attack, formula);
}

// One missing attribute is filled in on load, while a streamer with no snapshot at all is refused
// in the cases further down.
TEST_F(RecordsTest, ASnapshotWithoutAnAttributeOfTheTableGetsItAtZeroUnderTheTableBase)
{
	auto records = SaveTestGame::Decode(midGameBytes());
	BagSave& bag = SaveTestGame::Record<BagSave>(records);
	const HeroInfo* row = HeroData::Instance().dic.find(kYuzu);
	ASSERT_NE(row, nullptr);
	auto lost = static_cast<Idiosyncrasy>(row->attributeList.at(1));
	// The attribute is removed from both the values and the limits, so the load has to restore
	// each of them: the value as 0 and the limit from the table row.
	bag.attributeData.find(kYuzu)->attribute.erase(lost);
	bag.attributeData.find(kYuzu)->maxAttribute.erase(lost);
	put(folder / "save.bytes", SaveTestGame::Encode(records));
	GameStart run(folder);
	ASSERT_TRUE(run.center->isLoadSave);
	HeroAttribute& numbers = *run.heroes().GetHero(kYuzu)->heroAttribute;
	// A missing entry turns into -1, which fails the comparison instead of dereferencing a null
	// pointer.
	EXPECT_EQ(numbers.BaseValues().find(lost) ? *numbers.BaseValues().find(lost) : -1.0f, 0.0f);
	ASSERT_TRUE(numbers.iLimitDic.contains(lost));
	// The table keys its limits by plain number and the hero by the enum, hence the cast for the
	// lookup.
	EXPECT_EQ(*numbers.iLimitDic.find(lost), *row->attributeDic.find(static_cast<int32_t>(lost)));
}

TEST_F(RecordsTest, AFileThatBreaksARuleOfTheRecordsIsRefusedBeforeAnyRead)
{
	std::vector<uint8_t> good = midGameBytes();
	// The reason is the whole expected message, record name included, and is compared for
	// equality. Rewording a message in the records means changing it here as well.
	struct Case {
		std::string reason;
		std::function<void(std::vector<std::unique_ptr<ISaveConfig>>&)> damage;
	};
	std::vector<Case> cases = {
		{"BagSave: attributeData[1004].level is 0, not 1..100",
			[](auto& r) { SaveTestGame::Record<BagSave>(r).attributeData.find(kYuzu)->level = 0; }},
		{"BagSave: attributeData[1004].quality is 6, not 1..5",
			[](auto& r) { SaveTestGame::Record<BagSave>(r).attributeData.find(kYuzu)->quality = 6; }},
		{"BagSave: heroDic[1004] holds the streamer 1001",
			[](auto& r) { SaveTestGame::Record<BagSave>(r).heroDic.find(kYuzu)->get()->id = kTaotao; }},
		{"BagSave: attributeData[1004] holds the numbers of 1001",
			[](auto& r) { SaveTestGame::Record<BagSave>(r).attributeData.find(kYuzu)->id = kTaotao; }},
		{"BagSave: the streamer 1004 has no attribute snapshot",
			[](auto& r) { SaveTestGame::Record<BagSave>(r).attributeData.erase(kYuzu); }},
		{"BagSave: heroDic[1004].liveInfo.upInterval is 0, below 1",
			[](auto& r) { SaveTestGame::Record<BagSave>(r).heroDic.find(kYuzu)->get()->liveInfo.upInterval = 0; }},
		{"BagSave: heroDic[1004].liveInfo.reward is 5, not a live currency 1..4",
			[](auto& r) { SaveTestGame::Record<BagSave>(r).heroDic.find(kYuzu)->get()->liveInfo.reward = 5; }},
		{"BagSave: heroDic[1004].bossAttribute names the attribute 15",
			[](auto& r) {
				SaveTestGame::Record<BagSave>(r).heroDic.find(kYuzu)->get()->bossAttribute[0] = static_cast<Idiosyncrasy>(15);
			}},
		{"BagSave: attributeData[1004].attribute names the attribute 0",
			[](auto& r) { SaveTestGame::Record<BagSave>(r).attributeData.find(kYuzu)->attribute.set(Idiosyncrasy::none, 1.0f); }},
		{"BagSave: currencyDic[2] holds the item 3",
			[](auto& r) { SaveTestGame::Record<BagSave>(r).currencyDic.find(2)->get()->id = 3; }},
		{"BagSave: currencyDic[1]: a count below 0",
			[](auto& r) { SaveTestGame::Record<BagSave>(r).currencyDic.find(1)->get()->nums = -1; }},
		{"BagSave: itemDic[424242]: the item 424242 is not in the item table",
			[](auto& r) {
				// The item's id equals its key and its count is valid, so the lookup in the item
				// table is the only rule this entry breaks.
				auto item = std::make_shared<Item>();
				item->id = 424242;
				item->nums = 1;
				SaveTestGame::Record<BagSave>(r).itemDic.insert(424242, item);
			}},
		{"BagSave: itemExpan is -1, below 0", [](auto& r) { SaveTestGame::Record<BagSave>(r).itemExpan = -1; }},
		{"ShopSave: goodsState has 8 slots, not 9", [](auto& r) { SaveTestGame::Record<ShopSave>(r).goodsState.resize(8); }},
		{"ShopSave: certainlyGet is -2, below 0", [](auto& r) { SaveTestGame::Record<ShopSave>(r).certainlyGet = -2; }},
		{"TalentSave: talentExData lists a talent that is not the one of talentDic",
			[](auto& r) {
				TalentSave& t = SaveTestGame::Record<TalentSave>(r);
				// The copy has the same id and level as the original, so only a check on object
				// identity can tell them apart.
				auto copy = std::make_shared<Talent>(*t.talentDic.find(101)->get());
				const_cast<TalentExData*>(t.talentExData)->attackLiveEx[0] = copy;
			}},
		{"TalentSave: talentDic[101].level is 9, not 0..4",
			[](auto& r) { SaveTestGame::Record<TalentSave>(r).talentDic.find(101)->get()->LoadLevel(9); }},
		{"TalentSave: talentDic[102] holds the talent 101",
			[](auto& r) { SaveTestGame::Record<TalentSave>(r).talentDic.find(102)->get()->info.id = 101; }},
		{"TalentSave: the leader's level is 0, not 1..100", [](auto& r) { SaveTestGame::Record<TalentSave>(r).level = 0; }},
		{"TaskSave: tasks has 1 slots, not 2", [](auto& r) { SaveTestGame::Record<TaskSave>(r).tasks.resize(1); }},
		{"TaskSave: tasks[0]: the task 424242 is not in the task table",
			[](auto& r) {
				Task& task = *SaveTestGame::Record<TaskSave>(r).tasks[0];
				// Both ids are changed together, so they still agree with each other and it is the
				// task table lookup that fails.
				task.id = task.info.id = 424242;
			}},
		{"TileSave: expanTimes is -1, below 0", [](auto& r) { SaveTestGame::Record<TileSave>(r).expanTimes = -1; }},
		{"TileSave: curDecorate: the item 7 is not in the item table",
			[](auto& r) { SaveTestGame::Record<TileSave>(r).curDecorate[0] = 7; }},
		{"TileSave: tileList[0] places the streamer 1004, who is not the roster's",
			[](auto& r) {
				for (auto& tile : SaveTestGame::Record<TileSave>(r).tileList)
					if (tile->type == TileType::hero) {
						auto stranger = std::make_shared<Hero>();
						// The stranger takes the id the tile already names. The tile looks
						// consistent by number, and only comparing the object with the roster's
						// gives it away.
						stranger->id = tile->Id;
						tile->hero = stranger;
					}
			}},
		{"TileSave: tileList[1] names the item 424242 but holds another",
			[](auto& r) { SaveTestGame::Record<TileSave>(r).tileList[1]->Id = 424242; }},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.reason);
		// Decoded anew for every case, because the damage changes the records in place and would
		// otherwise pile up.
		auto records = SaveTestGame::Decode(good);
		c.damage(records);
		// Encoding must let the broken value through; the rules are applied when the bytes are
		// decoded.
		std::vector<uint8_t> bad = SaveTestGame::Encode(records);
		std::string error;
		EXPECT_FALSE(SaveCodec::Decode(bad, SaveRecords::InFileOrder(), error));
		EXPECT_EQ(error, c.reason);
	}

	// In the game: the file is kept aside, the player told, and the game starts fresh.
	auto records = SaveTestGame::Decode(good);
	SaveTestGame::Record<BagSave>(records).attributeData.find(kYuzu)->level = 0;
	// No backup is put beside this file, so a refusal leaves nothing to load and the roster is
	// expected to be empty.
	put(folder / "save.bytes", SaveTestGame::Encode(records));
	offer("hero-level-0.bin", SaveTestGame::Encode(records));
	GameStart run(folder);
	EXPECT_FALSE(run.center->isLoadSave);
	ASSERT_TRUE(run.center->Notice());
	EXPECT_TRUE(fs::exists(folder / "save.bytes.bad-1"));
	EXPECT_TRUE(run.heroes().heroDic.empty());
}

// Files the reference serializer wrote (tools/nrbf/regenerate-saves) from
// saves of this game: they load into the managers and save again to the same
// bytes.
TEST_F(RecordsTest, TheReferenceSerializersFilesLoadAndSaveAgainToTheSameBytes)
{
	for (const char* name : {"fresh-game.bin", "mid-game.bin"}) {
		SCOPED_TRACE(name);
		fs::path fixture = fs::path(AGENCY_FIXTURES_DIR) / "save" / name;
		ASSERT_TRUE(fs::exists(fixture));
		std::vector<uint8_t> bytes = contents(fixture);
		// Each fixture gets its own folder, so the second start cannot find anything the first one
		// left behind.
		fs::path at = folder / name;
		fs::create_directories(at);
		put(at / "save.bytes", bytes);
		GameStart run(at);
		ASSERT_TRUE(run.center->isLoadSave);
		ASSERT_FALSE(run.center->Notice()) << run.center->Notice()->reason;
		EXPECT_EQ(run.snapshot(), bytes);
		// These numbers are stored in the fixture file. They match what playMidGame sets, but
		// editing that method does not change them.
		if (std::string(name) == "mid-game.bin") {
			EXPECT_EQ(run.heroes().heroDic.size(), 3u);
			EXPECT_EQ(run.heroes().GetHero(kYuzu)->heroAttribute->Level(), 12);
			EXPECT_EQ(run.items().Count(1), 98765);
			EXPECT_EQ(run.game->leaderMgr()->Level(), 9);
			EXPECT_EQ(run.talents().talentDic.find(601)->get()->Level(), 1);
			EXPECT_EQ(TimeClock::Instance()->LeftTime(), 1234);
		}
	}
}

// A mid game the reference serializer's side built itself (its own
// dictionaries and lists grown by its own adds): the managers get its values,
// and saving them writes its bytes.
TEST_F(RecordsTest, AMidGameBuiltByTheReferenceSerializerLoadsAndSavesAgainToItsBytes)
{
	std::vector<uint8_t> bytes = contents(fs::path(AGENCY_FIXTURES_DIR) / "save" / "mono-mid-game.bin");
	// An empty read ends the test here, before it could be put in place as the save file.
	ASSERT_FALSE(bytes.empty());
	put(folder / "save.bytes", bytes);
	GameStart run(folder);
	ASSERT_TRUE(run.center->isLoadSave);
	ASSERT_FALSE(run.center->Notice()) << run.center->Notice()->reason;

	ASSERT_EQ(run.heroes().heroList.size(), 2u);
	Hero* yuzu = run.heroes().GetHero(kYuzu);
	ASSERT_NE(yuzu, nullptr);
	EXPECT_EQ(yuzu->heroAttribute->Level(), 5);
	EXPECT_EQ(yuzu->heroAttribute->Quality(), 2);
	// Exact comparison is fine for the attack and the two values below: 40.5, 12 and 65.5 have
	// exact binary forms, so storing them loses nothing.
	EXPECT_EQ(yuzu->heroAttribute->Attack(), 40.5f);
	EXPECT_EQ(*yuzu->heroAttribute->BaseValues().find(Idiosyncrasy::funny), 12.0f);
	EXPECT_EQ(*yuzu->heroAttribute->iLimitDic.find(Idiosyncrasy::live), 65.5f);
	EXPECT_EQ(yuzu->liveReward, (std::array<int32_t, 2>{1, 15}));
	EXPECT_EQ(yuzu->FinalReward, (std::array<int32_t, 2>{1, 15}));
	EXPECT_EQ(yuzu->info.name, "柚子");
	EXPECT_EQ(yuzu->liveTime, 3);
	EXPECT_EQ(run.items().Count(1), 123456);
	EXPECT_EQ(run.items().Count(2), 88);
	EXPECT_EQ(run.items().Count(1101), 2);
	// The dictionaries must hold one shared object for the furniture, here in a file whose object
	// graph was not built by this program.
	EXPECT_EQ(run.items().itemOnUse.find(1101)->get(), run.items().itemGotDic.find(1101)->get());
	EXPECT_EQ(run.talents().talentDic.find(101)->get()->Level(), 2);
	// The .0f keeps this a float division giving 0.1; with two whole numbers the expected value
	// would be 0.
	EXPECT_EQ(run.talents().AttackLiveEx(), 1000 / 10000.0f);
	EXPECT_EQ(run.game->leaderMgr()->Level(), 9);
	EXPECT_TRUE(run.game->shopMgr()->goodsState[2]);
	EXPECT_EQ(run.game->RaffleMgr()->certainlyGet, 1);
	EXPECT_EQ(TimeClock::Instance()->BoxTime(), 99);
	EXPECT_EQ(TimeClock::Instance()->DanmakuTime(), 321);

	EXPECT_EQ(run.snapshot(), bytes);
}
