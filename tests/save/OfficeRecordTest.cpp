// The stored office under the office's own rules, before any record is read: each kind of
// broken office is either repaired plainly (one piece of furniture back to the bag, a streamer
// off duty, the decoration swapped back) with a line for the player, or the file is refused,
// kept aside and the backup loaded. Either way the office the player built is never lost
// whole, and no furniture stays in use without a place on the floor.

#include "save/ArchiveSave.h"
#include "save/BagSave.h"
#include "save/SaveCenter.h"
#include "save/SaveCodec.h"
#include "save/SaveRecords.h"
#include "save/TileSave.h"

#include "core/GameManager.h"
#include "goals/ArchiveManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "economy/ItemManager.h"
#include "hero/HeroManager.h"
#include "office/MapManager.h"

#include "SaveTestGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int32_t kYuzu = 1004;
constexpr int32_t kTaotao = 1001;
constexpr int32_t kChair = 1101;

using Records = std::vector<std::unique_ptr<ISaveConfig>>;

struct OfficeGame : SaveTestGame {
	explicit OfficeGame(const fs::path& folder) : SaveTestGame(folder, 3) {}
	ItemManager& items() { return *game->itemMgr(); }
	HeroManager& heroes() { return *game->heroMgr(); }
};

class OfficeRecordTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		folder = fs::temp_directory_path() /
			("agency-office-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
				std::to_string(::getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder / "made");
		// Two streamers at work, two chairs placed and a third in the bag, two rows bought.
		OfficeGame run(folder / "made");
		for (int32_t id : {kYuzu, kTaotao})
			run.game->MessageMgr()->Send(MessageName::MSG_ADDHERO, MessageData(id));
		run.items().AddItem(kChair, 3);
		MapManager* office = MapManager::Instance();
		office->LoadTiles();
		office->expanTimes = 2;
		ASSERT_TRUE(office->AddHero(run.heroes().GetHeroRecord(kYuzu), Cell{1, 0, 0}));
		ASSERT_TRUE(office->AddHero(run.heroes().GetHeroRecord(kTaotao), Cell{-1, 3, 0}));
		ASSERT_TRUE(office->AddItem(*run.items().itemGotDic.find(kChair), Cell{0, 0, 0}));
		ASSERT_TRUE(office->AddItem(*run.items().itemGotDic.find(kChair), Cell{0, -5, 0}));
		good = run.snapshot();
	}
	void TearDown() override { fs::remove_all(folder); }

	static TileSave& Tiles(Records& r) { return SaveTestGame::Record<TileSave>(r); }
	static BagSave& Bag(Records& r) { return SaveTestGame::Record<BagSave>(r); }
	static std::shared_ptr<TileInfo> Copy(const std::shared_ptr<TileInfo>& tile, std::vector<int32_t> pos)
	{
		auto copy = std::make_shared<TileInfo>(*tile);
		copy->posArray = std::move(pos);
		return copy;
	}

	fs::path folder;
	std::vector<uint8_t> good;
};

} // namespace

TEST_F(OfficeRecordTest, EachBrokenOfficeIsRepairedOrRefusedAndNeverLostWhole)
{
	// The stored list: 0 Yuzu (1, 0), 1 Taotao (-1, 3), 2 a chair (0, 0), 3 a chair (0, -5).
	struct Case {
		std::string name;
		std::function<void(Records&)> damage;
		// Empty: the file is refused with `expected` in the reason. Else a repair saying it.
		bool repaired;
		std::string expected;
		// After a repair: contents on the floor, chairs in use and in the bag, floor id.
		std::size_t tiles = 4;
		int32_t chairsInUse = 2;
		int64_t chairsInBag = 1;
		int32_t floor = 1300;
	};
	const std::vector<Case> cases = {
		{"a chair off the floor", [](Records& r) { Tiles(r).tileList[3]->posArray = {0, -6, 0}; }, true,
			"tile 3 stands off the floor: the furniture 1101 left the office", 3, 1, 2},
		{"a chair with z = 1", [](Records& r) { Tiles(r).tileList[2]->posArray = {0, 0, 1}; }, true,
			"tile 2 has no cell [x, y, 0]", 3, 1, 2},
		{"a chair on a streamer's cell", [](Records& r) { Tiles(r).tileList[2]->posArray = {1, 0, 0}; }, true,
			"tile 2 shares its cell with another tile", 3, 1, 2},
		{"a streamer on two cells", [](Records& r) { Tiles(r).tileList.push_back(Copy(Tiles(r).tileList[0], {2, 2, 0})); },
			true, "tile 4 places a streamer a second time: the streamer 1004 left the office", 4, 2, 1},
		{"a streamer off the floor", [](Records& r) { Tiles(r).tileList[1]->posArray = {7, 3, 0}; }, true,
			"tile 1 stands off the floor: the streamer 1001 left the office", 3, 2, 1},
		{"one chair too many in use", [](Records& r) { Bag(r).itemOnUse.find(kChair)->get()->useNums = 3; }, true,
			"1 of the furniture 1101 in use with no place on the floor went back to the bag", 4, 2, 2},
		{"floor and wall swapped", [](Records& r) { std::swap(Tiles(r).curDecorate[0], Tiles(r).curDecorate[1]); },
			true, "its floor and wall decorations 1350 and 1300 stand in each other's slot: swapped back", 4, 2, 1},
		{"a chair placed with no unit in use", [](Records& r) { Bag(r).itemOnUse.find(kChair)->get()->useNums = 1; },
			false, "its furniture does not match the items in use (1101: 1 in use, 2 on the floor)"},
		{"two chairs too many in use", [](Records& r) { Bag(r).itemOnUse.find(kChair)->get()->useNums = 4; }, false,
			"(1101: 4 in use, 2 on the floor)"},
		{"two contents off the floor",
			[](Records& r) {
				Tiles(r).tileList[1]->posArray = {7, 3, 0};
				Tiles(r).tileList[3]->posArray = {0, -6, 0};
			},
			false, "tile 1 stands off the floor"},
		{"more expansions than the table has", [](Records& r) { Tiles(r).expanTimes = 12; }, false,
			"its expansion count 12 is outside the expansion table"},
		{"a wall as the floor", [](Records& r) { Tiles(r).curDecorate[0] = 1350; }, false,
			"its floor decoration 1350 is not a floor"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Records records = SaveTestGame::Decode(good);
		c.damage(records);
		std::vector<uint8_t> bad = SaveTestGame::Encode(records);
		ASSERT_FALSE(bad.empty());
		// The inspector's own test checks two of them end to end.
		if (c.name == "a chair off the floor")
			SaveTestGame::Offer("office-chair-off-floor.bin", bad);
		if (c.name == "more expansions than the table has")
			SaveTestGame::Offer("office-over-expanded.bin", bad);

		// The check alone, as the inspector runs it.
		std::string error;
		std::vector<std::string> repairs;
		auto decoded = SaveCodec::Decode(bad, SaveRecords::InFileOrder(), error, &repairs);
		if (c.repaired) {
			ASSERT_TRUE(decoded) << error;
			ASSERT_EQ(repairs.size(), 1u);
			EXPECT_NE(repairs[0].find(c.expected), std::string::npos) << repairs[0];
		} else {
			ASSERT_FALSE(decoded);
			EXPECT_NE(error.find("TileSave: the office cannot be rebuilt as stored: "), std::string::npos) << error;
			EXPECT_NE(error.find(c.expected), std::string::npos) << error;
		}

		// In the game, with the good file as the backup.
		fs::path at = folder / ("case-" + std::to_string(&c - cases.data()));
		SaveTestGame::Put(at / "save.bytes", bad);
		SaveTestGame::Put(at / "save.bytes.bak", good);
		OfficeGame run(at);
		ASSERT_TRUE(run.center->isLoadSave);
		ASSERT_TRUE(run.center->Notice());
		MapManager* office = MapManager::Existing();
		ASSERT_NE(office, nullptr);
		office->LoadTiles();
		if (c.repaired) {
			EXPECT_EQ(run.center->LoadedFrom(), SaveCenter::LoadSource::File);
			ASSERT_EQ(run.center->Notice()->repairs.size(), 1u);
			EXPECT_FALSE(run.center->Notice()->Text(true).empty());
			EXPECT_EQ(office->TileDic.size(), c.tiles);
			EXPECT_EQ(run.items().Count(kChair), c.chairsInBag);
			EXPECT_EQ(office->expanTimes, 2) << "the rows bought stay";
		} else {
			EXPECT_EQ(run.center->LoadedFrom(), SaveCenter::LoadSource::Backup);
			EXPECT_TRUE(fs::exists(at / "save.bytes.bad-1")) << "the refused file is kept aside";
			EXPECT_EQ(SaveTestGame::Contents(at / "save.bytes.bad-1"), bad);
			EXPECT_EQ(office->TileDic.size(), 4u) << "the backup's office";
			EXPECT_EQ(run.items().Count(kChair), 1);
		}
		EXPECT_EQ(office->curDecorate, (std::array<int32_t, 2>{1300, 1350}));
		// No furniture in use without a place, whatever happened.
		int32_t placed = 0;
		for (const auto& [cell, tile] : office->TileDic)
			placed += tile->type == TileType::item ? 1 : 0;
		const std::shared_ptr<Item>* used = run.items().itemOnUse.find(kChair);
		EXPECT_EQ(used ? (*used)->useNums : 0, placed);
		EXPECT_EQ(placed, c.repaired ? c.chairsInUse : 2);
		// Every streamer on the floor works, and only those.
		for (const auto& [id, hero] : run.heroes().heroDic)
			EXPECT_EQ(hero->isLiving, office->GetHeroCell(id).has_value()) << id;
	}
}

TEST_F(OfficeRecordTest, AWellFormedOfficeLoadsWholeAndSavesAgainToTheSameBytes)
{
	std::vector<std::string> repairs;
	std::string error;
	ASSERT_TRUE(SaveCodec::Decode(good, SaveRecords::InFileOrder(), error, &repairs)) << error;
	EXPECT_TRUE(repairs.empty());
	SaveTestGame::Put(folder / "again" / "save.bytes", good);
	OfficeGame run(folder / "again");
	EXPECT_FALSE(run.center->Notice());
	MapManager::Existing()->LoadTiles();
	EXPECT_EQ(MapManager::Existing()->TileDic.size(), 4u);
	EXPECT_EQ(run.snapshot(), good);
}

TEST_F(OfficeRecordTest, AStreamersCodexSetsAreStoredAndTheRebuildAgreesWithThem)
{
	constexpr int32_t kLamp = 1104;
	std::vector<uint8_t> bytes;
	{
		OfficeGame run(folder / "codex");
		run.game->MessageMgr()->Send(MessageName::MSG_ADDHERO, MessageData(kTaotao));
		run.items().AddItem(kChair, 1);
		run.items().AddItem(kLamp, 1);
		run.game->archiveMgr()->IsUnLockArchive = true;
		MapManager* office = MapManager::Instance();
		office->LoadTiles();
		ASSERT_TRUE(office->AddHero(run.heroes().GetHeroRecord(kTaotao), Cell{0, 0, 0}));
		ASSERT_TRUE(office->AddItem(*run.items().itemGotDic.find(kChair), Cell{1, 0, 0}));
		ASSERT_TRUE(office->AddItem(*run.items().itemGotDic.find(kLamp), Cell{-1, -1, 0}));
		ASSERT_EQ(run.heroes().GetHero(kTaotao)->activeArchives.size(), 1u);
		bytes = run.snapshot();
	}
	Records records = SaveTestGame::Decode(bytes);
	const auto& stored = Bag(records).heroDic.find(kTaotao)->get()->activeArchives;
	ASSERT_EQ(stored.size(), 1u) << "the file holds the set the streamer carries";
	EXPECT_EQ(stored[0]->id, 1);
	EXPECT_EQ(stored[0]->combine, 9);

	SaveTestGame::Put(folder / "again" / "save.bytes", bytes);
	OfficeGame run(folder / "again");
	ASSERT_FALSE(run.center->Notice());
	Hero* taotao = run.heroes().GetHero(kTaotao);
	ASSERT_EQ(taotao->activeArchives.size(), 1u) << "read back before the office is rebuilt";
	EXPECT_EQ(taotao->activeArchives[0]->combine, 9);
	MapManager::Existing()->LoadTiles();
	ASSERT_EQ(taotao->activeArchives.size(), 1u) << "the rebuild works out the same set";
	EXPECT_EQ(taotao->activeArchives[0]->combine, 9);
	EXPECT_EQ(run.snapshot(), bytes);

	// A streamer outside the office, or any while the codex is closed, carries no set: the
	// rebuild never looks at it again, so a stored one would stay a bonus for good.
	for (bool closeCodex : {false, true}) {
		SCOPED_TRACE(closeCodex ? "the codex closed" : "the streamer out of the office");
		Records edited = SaveTestGame::Decode(bytes);
		if (closeCodex) {
			SaveTestGame::Record<ArchiveSave>(edited).IsUnLockArchive = false;
		} else {
			auto& list = Tiles(edited).tileList;
			list.erase(std::remove_if(list.begin(), list.end(), [](const auto& t) { return t->type == TileType::hero; }),
				list.end());
		}
		Records back = SaveTestGame::Decode(SaveTestGame::Encode(edited));
		EXPECT_TRUE(Bag(back).heroDic.find(kTaotao)->get()->activeArchives.empty());
	}

	// A set no streamer could carry is refused like any other bad value.
	struct Case {
		std::string reason;
		std::function<void(Archive&)> damage;
	};
	const std::vector<Case> cases = {
		{"heroDic[1001].activeArchives[0].combine is 300, not a set of the 8 cells", [](Archive& a) { a.combine = 300; }},
		{"heroDic[1001].activeArchives[0]: the entry 999 is not in the codex table",
			[](Archive& a) { a.id = a.info.id = 999; }},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.reason);
		Records bad = SaveTestGame::Decode(bytes);
		c.damage(*Bag(bad).heroDic.find(kTaotao)->get()->activeArchives[0]);
		std::string error;
		EXPECT_FALSE(SaveCodec::Decode(SaveTestGame::Encode(bad), SaveRecords::InFileOrder(), error));
		EXPECT_NE(error.find(c.reason), std::string::npos) << error;
	}
}
