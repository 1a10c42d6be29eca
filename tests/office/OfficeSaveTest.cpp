// The saved office: the checks before it is taken, the rebuild 0.5 s after the scene starts
// (moving nothing, saving nothing), the offline step after it, and the early save that writes
// the loaded list.

#include "office/OfficeFixture.h"

#include "support/LogCapture.h"

namespace {

// Furniture used for the saved item tile. Two are added and one is put in use, so a rebuild that
// wrongly took another from the bag would show in the counts.
constexpr int32_t kChair = 1101;

// Builds by hand the tile list a save would hand to LoadSaved, so each test can load it whole or
// with one detail spoiled. The tiles, the hero and the items in use must agree, because LoadSaved
// compares them.
class OfficeSaveTest : public OfficeFixture {
protected:
	// The state a save file hands back: a streamer and a chair placed, a second chair in the bag.
	void SetUp() override
	{
		OfficeFixture::SetUp();
		hero = Streamer(1001);
		Add(kChair, 2);
		// Has to come before the tiles are made: Tile() dereferences the in-use entry of the
		// chair, which exists only after this call. It also gives one chair in use to match the
		// one chair tile.
		ASSERT_TRUE(items().ChangeItemState(kChair, true));
		tiles = {Tile(Cell{0, 0, 0}, TileType::hero), Tile(Cell{1, 0, 0}, TileType::item)};
	}
	// Fills the cell, type, id and the one pointer that fits the type. The hero and item are
	// shared with the live tables, not copied.
	std::shared_ptr<TileInfo> Tile(const Cell& cell, TileType type)
	{
		auto tile = std::make_shared<TileInfo>();
		tile->posArray = cell.ToArray();
		tile->type = type;
		if (type == TileType::hero) {
			tile->hero = hero;
			tile->Id = hero->id;
		} else {
			tile->item = *items().itemOnUse.find(kChair);
			tile->Id = kChair;
		}
		return tile;
	}
	void RunFor(double seconds)
	{
		// Small steps are needed because the engine clamps a frame's real time to about a third of
		// a second, so a single step of 0.6 would never reach the 0.5 s mark.
		for (double t = 0; t < seconds; t += 0.05)
			engine->step(0.05);
	}

	std::shared_ptr<Hero> hero;
	std::vector<std::shared_ptr<TileInfo>> tiles;
};

} // namespace

TEST_F(OfficeSaveTest, TheSavedOfficeIsRebuiltAfterHalfASecondThenTheOfflineStepRuns)
{
	std::string error;
	ASSERT_TRUE(map->LoadSaved(tiles, {1301, 1351}, 2, error)) << error;
	std::vector<std::string> order;
	// Recording the number of tiles at the moment of the call proves the order: "offline 2" can
	// only appear if both tiles were placed before the offline step ran.
	map->offlineTime = [&]() { order.push_back("offline " + std::to_string(map->TileDic.size())); };
	map->startGuide = [&]() { order.push_back("guide"); };
	// Changes the streamer's state after the load, so the later isLiving check tests what the
	// rebuild does to it.
	heroes().ChangeHeroState(1001, false);

	// An early save writes what was loaded, never an empty office.
	RunFor(0.3);
	EXPECT_TRUE(map->TileDic.empty());
	// The vectors hold shared pointers, so equality here means the very same TileInfo objects in
	// the same order, not merely equal contents.
	EXPECT_EQ(map->SaveTileList(), tiles);

	// Recruiting and adding items may have requested saves already; only requests made during the
	// rebuild should count.
	saves = 0;
	RunFor(0.4);
	// 0.3 s and 0.4 s together pass the 0.5 s delay, while the first stretch alone did not.
	ASSERT_TRUE(map->IsRebuilt());
	EXPECT_EQ(map->TileDic.size(), 2u);
	EXPECT_EQ(map->GetTile(Cell{0, 0, 0})->hero, hero);
	EXPECT_TRUE(hero->isLiving);
	EXPECT_EQ(Count(kChair), 1) << "one chair stays in the bag";
	EXPECT_EQ(InUse(kChair), 1);
	EXPECT_EQ(saves, 0);
	EXPECT_EQ(order, (std::vector<std::string>{"offline 2", "guide"}));
	EXPECT_EQ(map->expanTimes, 2);
	EXPECT_EQ(map->curDecorate, (std::array<int32_t, 2>{1301, 1351}));
	EXPECT_EQ(map->floorLayer.GetTile(Cell{0, -5, 0})->tile, "Other/floor_1301");
	EXPECT_EQ(map->WallTileNames()[1], "Other/leftWall_1351");

	// From now on a save writes the office itself: one entry per cell, moves change cells.
	ASSERT_TRUE(map->MapModification(Cell{0, 4, 0}, Cell{0, 0, 0}, false));
	// The list now follows the grid. The move leaves two entries and rewrites the posArray of the
	// moved tile instead of adding a third.
	std::vector<std::shared_ptr<TileInfo>> written = map->SaveTileList();
	ASSERT_EQ(written.size(), 2u);
	EXPECT_EQ(map->GetTile(Cell{0, 4, 0})->posArray, (std::vector<int32_t>{0, 4, 0}));
	// Runs well past another half second, so a repeating timer would add further entries to the
	// order.
	RunFor(1.0);
	EXPECT_EQ(order.size(), 2u) << "the load runs once";
}

// LoadSaved is not called here, yet the rebuild still finishes and the offline step still runs
// once, on an empty grid.
TEST_F(OfficeSaveTest, ANewGameStartsWithTheDefaultDecorationAndAnEmptyOffice)
{
	int offline = 0;
	map->offlineTime = [&]() { ++offline; };
	RunFor(0.6);
	EXPECT_TRUE(map->IsRebuilt());
	EXPECT_TRUE(map->TileDic.empty());
	EXPECT_EQ(map->curDecorate, (std::array<int32_t, 2>{1300, 1350}));
	EXPECT_EQ(offline, 1);
}

TEST_F(OfficeSaveTest, ABadSavedOfficeIsRefusedWithItsReasonAndChangesNothing)
{
	// Copies each TileInfo before editing, since copying the vector alone would share the tiles
	// and one case's damage would leak into the others. The hero and item pointers inside stay
	// shared.
	auto edited = [&](std::function<void(std::vector<std::shared_ptr<TileInfo>>&)> edit) {
		std::vector<std::shared_ptr<TileInfo>> copy;
		for (const auto& tile : tiles)
			copy.push_back(std::make_shared<TileInfo>(*tile));
		edit(copy);
		return copy;
	};
	struct Case {
		const char* reason;
		std::vector<std::shared_ptr<TileInfo>> tiles;
		std::vector<int32_t> decorate;
		int32_t expan;
	};
	const std::vector<int32_t> plain{1300, 1350};
	// Each row spoils one thing and names part of the expected message. The item count is checked
	// both ways: a copied chair tile gives two tiles against one in use, and a removed one gives
	// none against one.
	const Case cases[] = {
		{"expansion count 12 is outside", tiles, plain, 12},
		{"expansion count -1 is outside", tiles, plain, -1},
		{"decoration is not [floor, wall]", tiles, {1300}, 0},
		{"floor decoration 1350 is not a floor", tiles, {1350, 1350}, 0},
		{"wall decoration 1101 is not a wall", tiles, {1300, 1101}, 0},
		{"tile 1 is empty", edited([](auto& t) { t[1] = nullptr; }), plain, 0},
		{"tile 0 has no cell", edited([](auto& t) { t[0]->posArray = {0, 0}; }), plain, 0},
		{"tile 0 has no cell", edited([](auto& t) { t[0]->posArray = {0, 0, 1}; }), plain, 0},
		{"tile 1 stands off the floor", edited([](auto& t) { t[1]->posArray = {0, -4, 0}; }), plain, 0},
		{"tile 1 stands off the floor", edited([](auto& t) { t[1]->posArray = {3, 0, 0}; }), plain, 0},
		{"tile 1 shares its cell", edited([](auto& t) { t[1]->posArray = {0, 0, 0}; }), plain, 0},
		{"tile 2 places a streamer a second time",
			edited([](auto& t) { t.push_back(std::make_shared<TileInfo>(*t[0])); t[2]->posArray = {2, 2, 0}; }), plain, 0},
		{"tile 0 names no streamer", edited([](auto& t) { t[0]->hero = nullptr; }), plain, 0},
		{"tile 1 names no furniture", edited([](auto& t) { t[1]->Id = 1102; }), plain, 0},
		{"tile 1 is neither", edited([](auto& t) { t[1]->type = TileType::none; }), plain, 0},
		{"does not match the items in use",
			edited([](auto& t) { t.push_back(std::make_shared<TileInfo>(*t[1])); t[2]->posArray = {2, 2, 0}; }), plain, 0},
		{"does not match the items in use", edited([](auto& t) { t.pop_back(); }), plain, 0},
	};
	// The map is reused for all rows, so the default values checked after each refusal also show
	// that no earlier row left part of its data behind.
	for (const Case& c : cases) {
		std::string error;
		EXPECT_FALSE(map->LoadSaved(c.tiles, c.decorate, c.expan, error)) << c.reason;
		EXPECT_NE(error.find(c.reason), std::string::npos) << error;
		EXPECT_TRUE(map->tileList.empty());
		EXPECT_EQ(map->expanTimes, 0);
		EXPECT_EQ(map->curDecorate, (std::array<int32_t, 2>{1300, 1350}));
	}
	// The same tiles stand on the floor once the saved expansion count says it is larger.
	std::string error;
	// Cell y -4 is refused above with count 0 and accepted here with count 1, so the bounds come
	// from the count passed in, not from the map's current expanTimes.
	EXPECT_TRUE(map->LoadSaved(edited([](auto& t) { t[1]->posArray = {0, -4, 0}; }), plain, 1, error)) << error;
}

TEST_F(OfficeSaveTest, TilesNamingWhatIsNoLongerThereAreSkippedWithAWarning)
{
	LogCapture logs;
	std::string error;
	ASSERT_TRUE(map->LoadSaved(tiles, {1300, 1350}, 0, error)) << error;
	// Erased after LoadSaved has accepted the list, so only the rebuild can notice. The tile still
	// holds a live hero pointer, which shows that the roster decides and not the pointer.
	heroes().heroDic.erase(1001);
	RunFor(0.6);
	// The hero tile comes first in the list, so the chair standing here shows that a skipped tile
	// does not stop the ones after it.
	EXPECT_EQ(map->TileDic.size(), 1u);
	EXPECT_EQ(map->GetTile(Cell{1, 0, 0})->Id, kChair);
	EXPECT_TRUE(logs.has("Map::a saved tile names a streamer the roster lacks; skipped"));
}
