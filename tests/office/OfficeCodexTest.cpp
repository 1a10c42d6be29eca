// The neighbourhood rules: codex sets found around streamers once the codex is open, their
// arrangement bits, one copy per streamer, and the bonuses that reach a streamer's income and
// attributes; the office's side of the furniture bonuses.

#include "office/OfficeFixture.h"

#include "hero/HeroAttribute.h"

namespace {

class OfficeCodexTest : public OfficeFixture {
protected:
	void Open() { archives().IsUnLockArchive = true; }
	void Place(int32_t id, const Cell& cell) { ASSERT_TRUE(map->AddItem(Furniture(id), cell)) << id; }
};

constexpr int32_t kChair = 1101;   // set 1 with the lamp: views income + 10 %
constexpr int32_t kLamp = 1104;
constexpr int32_t kSofa = 1106;    // set 2 with the table: attribute 1 + 6
constexpr int32_t kTable = 1107;

} // namespace

TEST_F(OfficeCodexTest, TheRingBitsFollowTheCellsAroundTheStreamer)
{
	struct Case {
		int32_t dx;
		int32_t dy;
		int32_t bit;
	};
	const Case cases[] = {{-1, -1, 0}, {0, -1, 1}, {1, -1, 2}, {1, 0, 3}, {1, 1, 4}, {0, 1, 5}, {-1, 1, 6}, {-1, 0, 7}};
	for (const Case& c : cases)
		EXPECT_EQ(MapManager::RingBit(c.dx, c.dy), c.bit) << c.dx << "," << c.dy;
}

TEST_F(OfficeCodexTest, AClosedCodexFindsNothing)
{
	std::shared_ptr<Hero> hero = Streamer(1001);
	ASSERT_TRUE(map->AddHero(hero, Cell{0, 0, 0}));
	Place(kChair, Cell{1, 0, 0});
	Place(kLamp, Cell{-1, -1, 0});
	EXPECT_TRUE(hero->activeArchives.empty());
	EXPECT_EQ(archives().GetArchive(1)->state, ArchiveState::Lock);
}

TEST_F(OfficeCodexTest, AWholeSetAroundAStreamerIsActiveWithItsArrangement)
{
	Open();
	std::shared_ptr<Hero> hero = Streamer(1001);
	ASSERT_TRUE(map->AddHero(hero, Cell{0, 0, 0}));
	Place(kChair, Cell{1, 0, 0});
	EXPECT_TRUE(hero->activeArchives.empty());
	Place(kLamp, Cell{-1, -1, 0});
	ASSERT_EQ(hero->activeArchives.size(), 1u) << "found through both items, carried once";
	EXPECT_EQ(hero->activeArchives[0]->id, 1);
	EXPECT_EQ(hero->activeArchives[0]->combine, 9);
	EXPECT_EQ(archives().GetArchive(1)->state, ArchiveState::UnLock);
	EXPECT_TRUE(archives().GetArchive(1)->isUsed);
	EXPECT_FALSE(archives().ArchivePoint()) << "a neighbourhood unlock lights no red point";

	// Moving the lamp next to the chair keeps the set with a new arrangement.
	ASSERT_TRUE(map->MapModification(Cell{1, 1, 0}, Cell{-1, -1, 0}, false));
	ASSERT_EQ(hero->activeArchives.size(), 1u);
	EXPECT_EQ(hero->activeArchives[0]->combine, 8 + 16);

	// Taking the lamp back breaks it.
	ASSERT_TRUE(map->MapModification(Cell{}, Cell{1, 1, 0}, true));
	EXPECT_TRUE(hero->activeArchives.empty());
	EXPECT_FALSE(archives().GetArchive(1)->isUsed);
	EXPECT_EQ(archives().GetArchive(1)->state, ArchiveState::UnLock) << "an unlock stays";
}

TEST_F(OfficeCodexTest, OneItemAloneNeverMakesASet)
{
	Open();
	archives().GetArchive(1)->info.targetItem = {kChair};
	std::shared_ptr<Hero> hero = Streamer(1001);
	ASSERT_TRUE(map->AddHero(hero, Cell{0, 0, 0}));
	Place(kChair, Cell{0, 1, 0});
	EXPECT_TRUE(hero->activeArchives.empty());
	Place(kSofa, Cell{0, -1, 0});
	ASSERT_EQ(hero->activeArchives.size(), 1u);
	EXPECT_EQ(hero->activeArchives[0]->combine, 32);
}

TEST_F(OfficeCodexTest, OneSetAroundTwoStreamersGivesEachItsOwnCopy)
{
	Open();
	std::shared_ptr<Hero> below = Streamer(1001);
	std::shared_ptr<Hero> above = Streamer(1002);
	ASSERT_TRUE(map->AddHero(below, Cell{0, 0, 0}));
	ASSERT_TRUE(map->AddHero(above, Cell{0, 2, 0}));
	Place(kChair, Cell{0, 1, 0});
	Place(kLamp, Cell{1, 1, 0});
	ASSERT_EQ(below->activeArchives.size(), 1u);
	ASSERT_EQ(above->activeArchives.size(), 1u);
	EXPECT_NE(below->activeArchives[0], above->activeArchives[0]);
	EXPECT_EQ(below->activeArchives[0]->combine, 32 + 16);
	EXPECT_EQ(above->activeArchives[0]->combine, 2 + 4);
	EXPECT_TRUE(archives().GetArchive(1)->isUsed);

	ASSERT_TRUE(map->MapModification(Cell{}, Cell{0, 0, 0}, true));
	EXPECT_TRUE(below->activeArchives.empty()) << "a streamer taken back carries no set";
	EXPECT_TRUE(archives().GetArchive(1)->isUsed);
	ASSERT_TRUE(map->MapModification(Cell{}, Cell{0, 2, 0}, true));
	EXPECT_FALSE(archives().GetArchive(1)->isUsed);
}

TEST_F(OfficeCodexTest, OpeningTheCodexAtLevelFortyRePlacesTheOfficeInPlace)
{
	std::shared_ptr<Hero> hero = Streamer(1001);
	ASSERT_TRUE(map->AddHero(hero, Cell{0, 0, 0}));
	Place(kChair, Cell{1, 0, 0});
	Place(kLamp, Cell{-1, -1, 0});
	ASSERT_TRUE(hero->activeArchives.empty());
	saves = 0;
	leader().SetLevel(40);
	leader().ActiveOtherSyster();
	ASSERT_TRUE(archives().IsUnLockArchive);
	ASSERT_EQ(hero->activeArchives.size(), 1u);
	EXPECT_EQ(hero->activeArchives[0]->combine, 9);
	EXPECT_EQ(map->TileDic.size(), 3u);
	EXPECT_EQ(map->GetTile(Cell{1, 0, 0})->Id, kChair);
	EXPECT_EQ(InUse(kChair), 1);
	EXPECT_EQ(InUse(kLamp), 1);
	EXPECT_EQ(Count(kChair), 0) << "re-placing moves nothing out of the bag";
	EXPECT_EQ(saves, 0) << "re-placing requests no save";
	EXPECT_TRUE(hero->isLiving);
}

TEST_F(OfficeCodexTest, CodexBonusesReachTheStreamersIncomeAndAttributes)
{
	Open();
	// The codex side alone: the pieces' own furniture bonuses are switched off here and put
	// back as a stand-in at the end.
	HeroLinks::Get().furniture = nullptr;
	std::shared_ptr<Hero> hero = Streamer(1001);
	hero->heroAttribute->SetLevel(26);
	// Streamer 1001 earns views: 20 + 1 x (26 - 1) = 45 a payout.
	ASSERT_EQ(hero->GetFinalReward(), (std::array<int32_t, 2>{1, 45}));
	ASSERT_TRUE(map->AddHero(hero, Cell{0, 0, 0}));
	Place(kChair, Cell{1, 0, 0});
	Place(kLamp, Cell{-1, -1, 0});
	// Set 1's bonus row 3001: views + 10 %: 1.1 x 45 = 49.5, paid as 49.
	EXPECT_EQ(hero->GetFinalReward(), (std::array<int32_t, 2>{1, 49}));

	// Set 2's row 3002: attribute 1 + 6 flat, for this working streamer.
	float base = hero->heroAttribute->BaseValues().find(static_cast<Idiosyncrasy>(1))
		? *hero->heroAttribute->BaseValues().find(static_cast<Idiosyncrasy>(1)) : 0.0f;
	Place(kSofa, Cell{0, 1, 0});
	Place(kTable, Cell{0, -1, 0});
	ASSERT_EQ(hero->activeArchives.size(), 2u);
	const float* effective = hero->heroAttribute->IdiosyncrasyDic().find(static_cast<Idiosyncrasy>(1));
	ASSERT_NE(effective, nullptr);
	EXPECT_FLOAT_EQ(*effective, base + 6.0f);
	EXPECT_EQ(hero->GetFinalReward(), (std::array<int32_t, 2>{1, 49})) << "an attribute set adds no income";

	// The furniture bonuses of the placed pieces arrive through the bonus rules' hook; with the
	// lamp's own row (views + 4 %) the streamer gets 1.14 x 45 = 51.3, paid as 51.
	furniture.reward = [](std::array<int32_t, 4>&, std::array<float, 4>& relative) { relative[0] += 0.04f; };
	HeroLinks::Get().furniture = &furniture;
	EXPECT_EQ(hero->GetFinalReward(), (std::array<int32_t, 2>{1, 51}));
}

TEST_F(OfficeCodexTest, TheOfficeTellsTheBonusRulesWhatStandsWhere)
{
	std::shared_ptr<Hero> hero = Streamer(1001);
	ASSERT_TRUE(map->AddHero(hero, Cell{0, 0, 0}));
	Place(kChair, Cell{-1, 0, 0});
	Place(kLamp, Cell{1, 0, 0});
	ASSERT_TRUE(map->AddItem(Furniture(kChair), Cell{2, 5, 0}));
	const IOfficeFurniture& office = *map;
	platform::OrderedMap<int32_t, int32_t> placed = office.PlacedFurniture();
	EXPECT_EQ(placed.size(), 2u);
	EXPECT_EQ(*placed.find(kChair), 2);
	EXPECT_EQ(*placed.find(kLamp), 1);
	for (const auto& [id, count] : placed)
		EXPECT_EQ(count, InUse(id)) << "the office and the in-use table agree";
	EXPECT_EQ(office.FurnitureAround(1001), (std::vector<int32_t>{kLamp, kChair}));
	EXPECT_TRUE(office.FurnitureAround(1002).empty());
}

// With the real bonus rules in place, a piece of furniture in the office raises every working
// streamer's income by its own row: the ring light (row 1104: views + 4 %) takes streamer 1001's
// 40 views to 1.04 x 40 = 41.6, paid as 41.
TEST_F(OfficeCodexTest, PlacedFurnitureRaisesEveryWorkingStreamersIncome)
{
	Open();
	std::shared_ptr<Hero> hero = Streamer(1001);
	hero->heroAttribute->SetLevel(21);
	ASSERT_TRUE(map->AddHero(hero, Cell{0, 0, 0}));
	ASSERT_EQ(hero->GetFinalReward(), (std::array<int32_t, 2>{1, 40}));
	Place(kLamp, Cell{2, 4, 0});
	EXPECT_EQ(hero->GetFinalReward(), (std::array<int32_t, 2>{1, static_cast<int32_t>(40.0f * (1.0f + 0.04f))}));
	EXPECT_EQ(hero->GetFinalReward(), (std::array<int32_t, 2>{1, 41}));
}
