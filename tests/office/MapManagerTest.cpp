// The office grid: its bounds, placing, moving, swapping and taking back with every refusal,
// expansion and decoration.

#include "office/OfficeFixture.h"

#include "support/LogCapture.h"

namespace {

using MapManagerTest = OfficeFixture;

constexpr int32_t kChair = 1101;
constexpr int32_t kLamp = 1104;
// Floor and wall are decorations: AddItem swaps them with the current one, at first 1300 and 1350,
// instead of filling a cell.
constexpr int32_t kFloor = 1301;
constexpr int32_t kWall = 1351;

} // namespace

TEST_F(MapManagerTest, TheFloorGrowsOneRowPerExpansion)
{
	// The scan reaches well past the floor on all sides, so a stray cell outside it would be
	// counted too.
	int floor = 0;
	for (int32_t y = -20; y <= 20; ++y) {
		for (int32_t x = -5; x <= 5; ++x)
			floor += map->IsFloor(Cell{x, y, 0}) ? 1 : 0;
	}
	// Five columns (x from -2 to 2) by nine rows (y from -3 to 5) make 45 cells; the strip below
	// adds four rows, -4 to -7, which make 20.
	EXPECT_EQ(floor, 45);
	EXPECT_EQ(map->floorLayer.Count(), 45u);
	EXPECT_EQ(map->expandLayer.Count(), 20u);
	EXPECT_TRUE(map->IsExpandStrip(Cell{0, -4, 0}));
	EXPECT_TRUE(map->IsExpandStrip(Cell{0, -7, 0}));
	EXPECT_FALSE(map->IsExpandStrip(Cell{0, -8, 0}));
	EXPECT_FALSE(map->IsFloor(Cell{0, 0, 1}));
	// The sorting order is the negated row, here -5 for y = 5, so lower rows get higher orders.
	EXPECT_EQ(*map->floorLayer.GetTile(Cell{2, 5, 0}), (TileLayer::Entry{"Other/floor_1300", -5, ""}));

	SetBalance(2, 10000);
	ExpanTileReason reason = ExpanTileReason::Done;
	for (int i = 0; i < 3; ++i)
		ASSERT_TRUE(map->ExpanTile(reason));
	// Three expansions take the lowest row from -3 to -6, and the strip moves along to rows -7 to
	// -10.
	EXPECT_EQ(map->LowestRow(), -6);
	EXPECT_TRUE(map->IsFloor(Cell{-2, -6, 0}));
	EXPECT_FALSE(map->IsFloor(Cell{-2, -7, 0}));
	EXPECT_TRUE(map->IsExpandStrip(Cell{-2, -10, 0}));

	// A corner streamer has three neighbours, in the neighbourhood's order.
	EXPECT_EQ(map->GetRoundPos(Cell{2, 5, 0}), (std::vector<Cell>{{1, 5, 0}, {2, 4, 0}, {1, 4, 0}}));
	// Straight neighbours come first, right, left, up, down, then the diagonals. The corner above
	// keeps this order and drops the cells that are off the floor.
	EXPECT_EQ(map->GetRoundPos(Cell{0, 0, 0}), (std::vector<Cell>{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0},
		{1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}}));
}

TEST_F(MapManagerTest, PlacingPutsTheRosterAndInUseRecordsOnTheFloor)
{
	std::shared_ptr<Hero> hero = Streamer(1001);
	std::shared_ptr<Item> chair = Furniture(kChair, 2);
	BusSpy spy({"RefreshTopInfo"});

	// AddHero without a cell places the streamer at curPos, so this must be set first.
	map->curPos = Cell{0, 2, 0};
	ASSERT_TRUE(map->AddHero(hero));
	EXPECT_TRUE(hero->isLiving);
	EXPECT_EQ(heroes().heroWorkingList.size(), 1u);
	EXPECT_EQ(map->GetTile(Cell{0, 2, 0})->hero, hero);
	EXPECT_EQ(map->GetTile(Cell{0, 2, 0})->posArray, (std::vector<int32_t>{0, 2, 0}));
	EXPECT_EQ(*TileAt(Cell{0, 2, 0}), "Hero_G/hero_1001");
	EXPECT_EQ(map->officeLayer.GetTile(Cell{0, 2, 0})->sortingOrder, -2);

	ASSERT_TRUE(map->AddItem(chair, Cell{1, -3, 0}));
	EXPECT_EQ(Count(kChair), 1);
	EXPECT_EQ(InUse(kChair), 1);
	// The tile holds the record from the in-use table, not the bag's record that was passed in.
	EXPECT_EQ(map->GetTile(Cell{1, -3, 0})->item, *items().itemOnUse.find(kChair));
	EXPECT_EQ(*TileAt(Cell{1, -3, 0}), "Item_G/item_1101");
	EXPECT_EQ(map->officeLayer.GetTile(Cell{1, -3, 0})->sprite, chair->info.url);

	ASSERT_TRUE(map->AddItem(chair, Cell{-1, -3, 0}));
	// Placing the last unit removes the bag entry itself rather than leaving a stack of zero.
	EXPECT_FALSE(items().itemGotDic.contains(kChair));
	EXPECT_EQ(InUse(kChair), 2);
	// Three placements, one streamer and two chairs, give one save and one RefreshTopInfo each.
	EXPECT_EQ(saves, 3);
	EXPECT_EQ(spy.log.size(), 3u);
	EXPECT_EQ(map->SaveTileList().size(), 0u) << "the saved office was not rebuilt yet";
}

TEST_F(MapManagerTest, RefusedPlacementsChangeNothing)
{
	LogCapture logs;
	std::shared_ptr<Hero> placed = Streamer(1001);
	std::shared_ptr<Hero> other = Streamer(1002);
	std::shared_ptr<Item> chair = Furniture(kChair);
	ASSERT_TRUE(map->AddHero(placed, Cell{0, 0, 0}));
	// Made by hand and not through the roster, so the floor cell is fine and the missing roster
	// entry is the ground for refusal.
	auto stranger = std::make_shared<Hero>();
	stranger->id = 1003;
	// A copy of a valid chair under an id the bag holds no unit of.
	auto lamp = std::make_shared<Item>(*chair);
	lamp->id = kLamp;

	struct Case {
		const char* what;
		std::function<bool()> place;
	};
	// The lambdas capture by reference and run later in the loop, each against the state left by
	// the refusals before it.
	const Case cases[] = {
		{"streamer off the floor", [&] { return map->AddHero(other, Cell{3, 0, 0}); }},
		{"streamer on the expansion strip", [&] { return map->AddHero(other, Cell{0, -4, 0}); }},
		{"streamer on an occupied cell", [&] { return map->AddHero(other, Cell{0, 0, 0}); }},
		{"streamer already working", [&] { return map->AddHero(placed, Cell{1, 1, 0}); }},
		{"streamer the roster lacks", [&] { return map->AddHero(stranger, Cell{1, 1, 0}); }},
		{"no streamer", [&] { return map->AddHero(nullptr, Cell{1, 1, 0}); }},
		{"furniture off the floor", [&] { return map->AddItem(chair, Cell{0, 6, 0}); }},
		{"furniture on an occupied cell", [&] { return map->AddItem(chair, Cell{0, 0, 0}); }},
		{"furniture the bag lacks", [&] { return map->AddItem(lamp, Cell{1, 1, 0}); }},
		{"no item", [&] { return map->AddItem(nullptr, Cell{1, 1, 0}); }},
	};
	for (const Case& c : cases) {
		EXPECT_FALSE(c.place()) << c.what;
		EXPECT_EQ(map->TileDic.size(), 1u) << c.what;
		EXPECT_EQ(map->officeLayer.Count(), 1u) << c.what;
		EXPECT_EQ(Count(kChair), 1) << c.what;
		EXPECT_EQ(InUse(kChair), 0) << c.what;
		EXPECT_FALSE(other->isLiving) << c.what;
	}
	// The one save comes from placing the first streamer; the ten refusals add none.
	EXPECT_EQ(saves, 1);
	EXPECT_TRUE(logs.has("Map::placing furniture the bag holds no unit of; refused"));
}

// MapModification takes the target cell first and the source cell second. With the last argument
// true the piece goes back to the roster or bag, and the tests pass a default target cell.
TEST_F(MapManagerTest, DragsMoveSwapAndTakeBackWithoutAFurnitureNotice)
{
	std::shared_ptr<Hero> hero = Streamer(1001);
	std::shared_ptr<Item> chair = Furniture(kChair);
	ASSERT_TRUE(map->AddHero(hero, Cell{0, 0, 0}));
	ASSERT_TRUE(map->AddItem(chair, Cell{1, 0, 0}));
	int notices = 0;
	furniture.reward = [&](std::array<int32_t, 4>&, std::array<float, 4>&) { ++notices; };
	// Hooked up after the two placements, so those are not counted as notices.
	HeroLinks::Get().furniture = &furniture;
	saves = 0;

	// A move keeps one entry and updates its cell.
	ASSERT_TRUE(map->MapModification(Cell{0, 3, 0}, Cell{0, 0, 0}, false));
	EXPECT_EQ(map->GetTile(Cell{0, 0, 0}), nullptr);
	EXPECT_EQ(map->GetTile(Cell{0, 3, 0})->posArray, (std::vector<int32_t>{0, 3, 0}));
	EXPECT_EQ(*TileAt(Cell{0, 3, 0}), "Hero_G/hero_1001");
	EXPECT_EQ(TileAt(Cell{0, 0, 0}), nullptr);
	EXPECT_EQ(map->TileDic.size(), 2u);

	// Onto an occupied cell: the two swap.
	ASSERT_TRUE(map->MapModification(Cell{1, 0, 0}, Cell{0, 3, 0}, false));
	EXPECT_EQ(map->GetTile(Cell{1, 0, 0})->hero, hero);
	// Checked from both sides: the streamer now stands on (1,0), and the chair on (0,3) with its
	// posArray, tile name and sprite updated.
	EXPECT_EQ(map->GetTile(Cell{0, 3, 0})->Id, kChair);
	EXPECT_EQ(map->GetTile(Cell{0, 3, 0})->posArray, (std::vector<int32_t>{0, 3, 0}));
	EXPECT_EQ(*TileAt(Cell{0, 3, 0}), "Item_G/item_1101");
	EXPECT_EQ(map->officeLayer.GetTile(Cell{0, 3, 0})->sprite, chair->info.url);
	// One save for the move and one for the swap.
	EXPECT_EQ(saves, 2);

	// Refused drags: from an empty cell, or off the floor.
	EXPECT_FALSE(map->MapModification(Cell{1, 1, 0}, Cell{2, 2, 0}, false));
	// x = -3 is one column left of the floor; the source cell is occupied, so the target alone
	// causes the refusal.
	EXPECT_FALSE(map->MapModification(Cell{-3, 0, 0}, Cell{1, 0, 0}, false));
	EXPECT_EQ(map->GetTile(Cell{1, 0, 0})->hero, hero);

	// Onto the wall: back into the roster and the bag.
	ASSERT_TRUE(map->MapModification(Cell{}, Cell{1, 0, 0}, true));
	EXPECT_FALSE(hero->isLiving);
	EXPECT_TRUE(heroes().heroWorkingList.empty());
	ASSERT_TRUE(map->MapModification(Cell{}, Cell{0, 3, 0}, true));
	EXPECT_EQ(Count(kChair), 1);
	EXPECT_EQ(InUse(kChair), 0);
	EXPECT_TRUE(map->TileDic.empty());
	EXPECT_EQ(map->officeLayer.Count(), 0u);
	// Two more saves for the two pieces taken back; the refused drags added none.
	EXPECT_EQ(saves, 4);
	EXPECT_EQ(notices, 0) << "moves and removals raise no furniture notice";

	// Placing does.
	ASSERT_TRUE(map->AddItem(*items().itemGotDic.find(kChair), Cell{0, 0, 0}));
	// At least one, because the number of times a single placement calls the hook is not fixed
	// here.
	EXPECT_GE(notices, 1);
}

// The furniture counts the bonuses read follow every change of the cells, in the order the
// kinds now stand in the office (the order the bonuses are summed in).
TEST_F(MapManagerTest, FurnitureCountsFollowPlacingMovingSwappingAndTakingBack)
{
	using Counts = std::vector<std::pair<int32_t, int32_t>>;
	ASSERT_TRUE(map->AddItem(Furniture(kChair, 2), Cell{0, 0, 0}));
	ASSERT_TRUE(map->AddItem(*items().itemGotDic.find(kChair), Cell{1, 0, 0}));
	ASSERT_TRUE(map->AddItem(Furniture(kLamp), Cell{2, 0, 0}));
	EXPECT_EQ(map->FurnitureCounts(), (Counts{{kChair, 2}, {kLamp, 1}}));

	ASSERT_TRUE(map->MapModification(Cell{0, 3, 0}, Cell{0, 0, 0}, false));
	ASSERT_TRUE(map->MapModification(Cell{1, 3, 0}, Cell{1, 0, 0}, false));
	// Moved pieces go to the end of the order: chair, chair, lamp becomes lamp, chair, chair, so
	// the lamp is counted first.
	EXPECT_EQ(map->FurnitureCounts(), (Counts{{kLamp, 1}, {kChair, 2}})) << "both chairs moved after the lamp";

	ASSERT_TRUE(map->MapModification(Cell{0, 3, 0}, Cell{2, 0, 0}, false));
	// In the order (2,0), (0,3), (1,3) the cells now hold chair, lamp, chair, which puts the
	// chairs first again.
	EXPECT_EQ(map->FurnitureCounts(), (Counts{{kChair, 2}, {kLamp, 1}})) << "the lamp swapped onto a chair's cell";

	ASSERT_TRUE(map->MapModification(Cell{}, Cell{1, 3, 0}, true));
	EXPECT_EQ(map->FurnitureCounts(), (Counts{{kChair, 1}, {kLamp, 1}}));
	// Placing all tiles anew must change neither the counts nor their order, since the bonuses are
	// summed in that order.
	map->RestAllTiles();
	EXPECT_EQ(map->FurnitureCounts(), (Counts{{kChair, 1}, {kLamp, 1}}));
	EXPECT_EQ(map->PlacedFurniture().size(), 2u);
}

TEST_F(MapManagerTest, AFullBagKeepsFurnitureInTheOffice)
{
	std::shared_ptr<Item> chair = Furniture(kChair);
	ASSERT_TRUE(map->AddItem(chair, Cell{0, 0, 0}));
	// The filling brings in no chairs, as the itemGotDic check below shows, so the placed chair
	// has no stack to join and would need a slot of its own.
	FillBag(items().Capacity(), kChair);
	ASSERT_TRUE(items().IsBagFull());
	saves = 0;
	// The refusal comes before anything changes: the chair stays on its cell and in use, and no
	// save is asked for.
	EXPECT_FALSE(map->MapModification(Cell{}, Cell{0, 0, 0}, true));
	EXPECT_EQ(map->lastTips, "背包已经满了，您不能将其放入背包");
	EXPECT_EQ(map->GetTile(Cell{0, 0, 0})->Id, kChair);
	EXPECT_EQ(InUse(kChair), 1);
	EXPECT_FALSE(items().itemGotDic.contains(kChair));
	EXPECT_EQ(saves, 0);

	// With a unit of the same chair still in the bag it goes back onto that stack.
	Remove(items().itemGotList.front()->id, 1);
	// This chair takes the slot just freed. The bag is full again, but now it has a chair stack,
	// so the returning unit needs no slot and the count becomes 2.
	Furniture(kChair);
	ASSERT_TRUE(items().IsBagFull());
	EXPECT_TRUE(map->MapModification(Cell{}, Cell{0, 0, 0}, true));
	EXPECT_EQ(Count(kChair), 2);
}

TEST_F(MapManagerTest, ExpansionNeedsMoreDiamondsThanItsCostAndEndsWithTheTable)
{
	std::vector<int32_t> reported;
	reports.TakeAchivements([&](int32_t type) { reported.push_back(type); });
	int32_t cost = map->itemDic.find(1)->cost;
	// A balance equal to the cost is refused, since it must be greater; with cost + 1 the
	// expansion goes through and leaves 1.
	SetBalance(2, cost);
	ExpanTileReason reason = ExpanTileReason::Done;
	EXPECT_FALSE(map->ExpanTile(reason));
	EXPECT_EQ(reason, ExpanTileReason::TooFewDiamonds);
	EXPECT_EQ(map->expanTimes, 0);
	EXPECT_EQ(Count(2), cost);
	EXPECT_TRUE(reported.empty());

	SetBalance(2, cost + 1);
	ASSERT_TRUE(map->ExpanTile(reason));
	EXPECT_EQ(reason, ExpanTileReason::Done);
	EXPECT_EQ(Count(2), 1);
	EXPECT_EQ(map->expanTimes, 1);
	// One more row of five: 45 + 5 = 50.
	EXPECT_EQ(map->floorLayer.Count(), 50u);
	EXPECT_EQ(std::count(reported.begin(), reported.end(), 5), 1) << "the office expansion is reported";

	SetBalance(2, 1000000);
	// Runs until an expansion is refused; the Limit reason checked below shows that the table
	// ended it and not the balance.
	while (map->ExpanTile(reason)) {
	}
	EXPECT_EQ(map->expanTimes, 11);
	EXPECT_EQ(reason, ExpanTileReason::Limit);
	int64_t left = Count(2);
	EXPECT_FALSE(map->ExpanTile(reason));
	EXPECT_EQ(reason, ExpanTileReason::Limit);
	EXPECT_EQ(Count(2), left);
	// Eleven expansions from row -3 end at row -14.
	EXPECT_EQ(map->LowestRow(), -14);
}

TEST_F(MapManagerTest, ADecorationSwapReturnsTheOldOneToTheBag)
{
	std::shared_ptr<Item> floor = Furniture(kFloor);
	// The cell passed here is not filled; a decoration changes the whole floor or wall.
	ASSERT_TRUE(map->AddItem(floor, Cell{0, 0, 0}));
	// Slot 0 of curDecorate is the floor and slot 1 the wall.
	EXPECT_EQ(map->curDecorate[0], kFloor);
	EXPECT_EQ(Count(1300), 1) << "the default floor goes into the bag";
	EXPECT_EQ(Count(kFloor), 0);
	EXPECT_TRUE(map->TileDic.empty()) << "a decoration leaves the cell empty";
	EXPECT_EQ(map->floorLayer.GetTile(Cell{0, 0, 0})->tile, "Other/floor_1301");

	// Choosing 1300 again takes it back out and returns the other floor.
	ASSERT_TRUE(map->AddItem(*items().itemGotDic.find(1300)));
	EXPECT_EQ(map->curDecorate[0], 1300);
	EXPECT_EQ(Count(1300), 0);
	EXPECT_EQ(Count(kFloor), 1);

	std::shared_ptr<Item> wall = Furniture(kWall);
	ASSERT_TRUE(map->AddItem(wall));
	EXPECT_EQ(map->curDecorate[1], kWall);
	EXPECT_EQ(Count(1350), 1);
	// Wall tile names carry the decoration's id; index 0 is the top wall and index 2 the right
	// one.
	EXPECT_EQ(map->WallTileNames()[0], "Other/topWall_1351");
	EXPECT_EQ(map->WallTileNames()[2], "Other/rightWall_1351");
}

TEST_F(MapManagerTest, ADecorationSwapIntoAFullBagIsRefused)
{
	// With two units, placing one leaves the stack in its slot, so no room opens for the returning
	// floor 1300.
	Furniture(kFloor, 2);
	FillBag(items().Capacity() - 1, kFloor);
	ASSERT_TRUE(items().IsBagFull());
	std::shared_ptr<Item> floor = *items().itemGotDic.find(kFloor);
	EXPECT_FALSE(map->AddItem(floor));
	EXPECT_EQ(map->lastTips, "背包已经满了，您不能将其放入背包");
	// The refused swap leaves the current floor, both bag counts and the drawn tiles as they were.
	EXPECT_EQ(map->curDecorate[0], 1300);
	EXPECT_EQ(Count(kFloor), 2);
	EXPECT_EQ(Count(1300), 0);
	EXPECT_EQ(map->floorLayer.GetTile(Cell{0, 0, 0})->tile, "Other/floor_1300");

	// The last unit of the new floor leaves room for the old one.
	Remove(kFloor, 1);
	// Placing the single remaining unit empties its slot, and floor 1300 moves into it although
	// the bag was full.
	EXPECT_TRUE(map->AddItem(floor));
	EXPECT_EQ(Count(1300), 1);
	EXPECT_EQ(map->curDecorate[0], kFloor);

	// A decoration the bag does not hold is refused, so the old one is never given for free.
	auto stray = std::make_shared<Item>(*floor);
	// The copy keeps the floor's other data, so the id missing from the bag is what gets it
	// refused.
	stray->id = 1302;
	EXPECT_FALSE(map->AddItem(stray));
	EXPECT_EQ(map->curDecorate[0], kFloor);
}
