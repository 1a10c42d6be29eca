// The recruiting raffle: the free first draw, the price and bag-room checks at their
// boundaries, the special pick of the first three ten-draws, duplicates turning into pieces,
// the weight ranges, and a seeded game replaying draw for draw.

#include "economy/GameFixture.h"

#include <algorithm>

namespace {

// Helpers that make a random draw predictable: OnlyRows narrows the table to chosen rows,
// UseFreeDraw spends the unpaid first draw so that later ones are charged, and DiamondsIn counts
// what a draw gave back to the balance it was paid from.
class RaffleManagerTest : public GameFixture {
protected:
	// Diamonds granted by the results (so a balance can be checked after a draw).
	static int64_t DiamondsIn(const std::vector<RaffleInfo>& results)
	{
		int64_t sum = 0;
		for (const RaffleInfo& row : results)
			if (row.type == 2 && row.reward == 2)
				sum += row.nums;
		return sum;
	}
	// Keeps only the rows named with their weights; every other row gets weight 0.
	void OnlyRows(const std::vector<std::pair<int32_t, int32_t>>& rows)
	{
		// The table arrives with weights of its own, so all are cleared before the named ones are
		// set. The ranges are derived from the weights and must be rebuilt after each edit.
		for (auto& [id, row] : raffle().itemDic)
			row.weight = 0;
		for (const auto& [id, weight] : rows)
			raffle().itemDic.find(id)->weight = weight;
		// A failing ASSERT leaves only this helper, so the calling test records the failure and
		// carries on.
		ASSERT_TRUE(raffle().BuildRanges());
	}
	void UseFreeDraw()
	{
		std::vector<RaffleInfo> results;
		bool tip = false;
		RaffleReason reason = RaffleReason::Done;
		ASSERT_TRUE(raffle().RaffleOnce(results, tip, reason));
	}
};

} // namespace

TEST_F(RaffleManagerTest, TheFirstSingleDrawIsFreeEvenWithAFullBag)
{
	FillBag(50);
	BusSpy spy({"RemoveItem", "AddHero"});
	std::vector<int32_t> heads;
	// Starts true so that a save never asked for also fails the check below.
	bool firstWhenSaved = true;
	head.head = [&](int32_t id) { heads.push_back(id); };
	EconomyLinks::Get().settings = &head;
	reports.TakeSaves([&] { firstWhenSaved = raffle().isFirst; });

	std::vector<RaffleInfo> results;
	// Starts true to show that the draw itself clears it.
	bool tip = true;
	RaffleReason reason = RaffleReason::Done;
	EXPECT_TRUE(raffle().RaffleOnce(results, tip, reason));
	EXPECT_EQ(reason, RaffleReason::Done);
	EXPECT_FALSE(tip);
	ASSERT_EQ(results.size(), 1u);
	EXPECT_EQ(results[0].id, 1004);
	EXPECT_NE(heroes().GetHero(1004), nullptr);
	EXPECT_EQ(heads, (std::vector<int32_t>{1004}));
	EXPECT_FALSE(firstWhenSaved) << "the free draw is used up before the save is asked for";
	// The log holds just the two messages named to the spy, so the missing RemoveItem shows that
	// nothing was paid.
	EXPECT_EQ(spy.log, (std::vector<std::string>{"AddHero 1004"}));

	// The second single draw is paid and asks first about the full bag.
	EXPECT_FALSE(raffle().RaffleOnce(results, tip, reason));
	EXPECT_EQ(reason, RaffleReason::BagFull);
	EXPECT_EQ(raffle().faileType, RaffleType::once);
	EXPECT_TRUE(results.empty());
	// The balance is too low for both calls, but the bag question comes first; once it is
	// confirmed, the price check is reached.
	raffle().SetIsConfirmRaffle(true);
	EXPECT_FALSE(raffle().RaffleOnce(results, tip, reason));
	EXPECT_EQ(reason, RaffleReason::TooFewDiamonds);
}

TEST_F(RaffleManagerTest, DrawsAcceptABalanceEqualToThePrice)
{
	UseFreeDraw();
	struct Case {
		bool ten;
		int64_t balance;
		bool done;
	};
	// A single draw costs 5 and a ten-draw 45, each tried one diamond short and then with the
	// exact price.
	const std::vector<Case> cases = {{false, 4, false}, {false, 5, true}, {true, 44, false}, {true, 45, true}};
	for (const Case& c : cases) {
		SetBalance(2, c.balance);
		std::vector<RaffleInfo> results;
		bool tip = false;
		RaffleReason reason = RaffleReason::Done;
		bool done = c.ten ? raffle().RaffleTenth(results, tip, reason) : raffle().RaffleOnce(results, tip, reason);
		EXPECT_EQ(done, c.done) << c.ten << " " << c.balance;
		EXPECT_EQ(reason, c.done ? RaffleReason::Done : RaffleReason::TooFewDiamonds);
		EXPECT_EQ(results.size(), c.done ? (c.ten ? 10u : 1u) : 0u);
		// A paid draw spends the whole balance, so what remains is just the diamonds it granted; a
		// refused one leaves the balance alone.
		EXPECT_EQ(Count(2), c.done ? DiamondsIn(results) : c.balance);
	}
}

TEST_F(RaffleManagerTest, ATenDrawAsksFirstWhenTenMoreKindsMightNotFit)
{
	UseFreeDraw();
	SetBalance(2, 1000);
	std::vector<RaffleInfo> results;
	bool tip = false;
	RaffleReason reason = RaffleReason::Done;
	// With room for 50 kinds, 41 held plus 10 new could reach 51, while 40 plus 10 still fits.
	FillBag(41);
	EXPECT_FALSE(raffle().RaffleTenth(results, tip, reason));
	EXPECT_EQ(reason, RaffleReason::BagFull);
	EXPECT_EQ(raffle().faileType, RaffleType::tence);
	EXPECT_EQ(Count(2), 1000);
	// The refusal uses up none of the three special picks.
	EXPECT_EQ(raffle().certainlyGet, 3);
	items().RemoveItem(items().itemGotList.front()->id, 1);
	ASSERT_EQ(items().ItemCount(), 40);
	EXPECT_TRUE(raffle().RaffleTenth(results, tip, reason));
}

TEST_F(RaffleManagerTest, TheFirstThreeTenDrawsHoldOneSpecialPickEach)
{
	UseFreeDraw();
	// Only item rows can be drawn by weight, so a streamer in a result is the special pick.
	OnlyRows({{2001, 10}, {2003, 10}});
	// Pays for exactly five ten-draws, 225 diamonds; neither drawable row gives diamonds back, so
	// the balance ends at 0.
	SetBalance(2, 45 * 5);
	for (int draw = 1; draw <= 5; ++draw) {
		std::vector<RaffleInfo> results;
		bool tip = false;
		RaffleReason reason = RaffleReason::Done;
		ASSERT_TRUE(raffle().RaffleTenth(results, tip, reason));
		ASSERT_EQ(results.size(), 10u);
		auto specials = std::count_if(results.begin(), results.end(), [](const RaffleInfo& row) {
			return row.id >= 1000 && row.id <= 1041;
		});
		EXPECT_EQ(specials, draw <= 3 ? 1 : 0) << "ten-draw " << draw;
	}
	// Draws four and five must leave the counter at 0, not take it below.
	EXPECT_EQ(raffle().certainlyGet, 0);
	EXPECT_EQ(Count(2), 0);
}

TEST_F(RaffleManagerTest, AStreamerAlreadyOwnedBecomesThirtyPiecesAndATip)
{
	UseFreeDraw();
	// A single row with any positive weight is certain to be drawn.
	OnlyRows({{1001, 1}});
	SetBalance(2, 5 + 5 + 45);
	std::vector<RaffleInfo> results;
	bool tip = true;
	RaffleReason reason = RaffleReason::Done;
	ASSERT_TRUE(raffle().RaffleOnce(results, tip, reason));
	EXPECT_FALSE(tip);
	EXPECT_NE(heroes().GetHero(1001), nullptr);
	ASSERT_TRUE(raffle().RaffleOnce(results, tip, reason));
	EXPECT_TRUE(tip);
	EXPECT_EQ(Count(2001), 30);
	// The special pick may add one other streamer; every other result is a duplicate.
	ASSERT_TRUE(raffle().RaffleTenth(results, tip, reason));
	EXPECT_TRUE(tip);
	// The second single gave 30 pieces and nine weighted draws give 270, so 300 is the least; a
	// special pick of 1001 as well makes it 330.
	EXPECT_GE(Count(2001), 30 + 30 * 9);
	// The two are 1004 from the free draw and 1001. Exactly 300 pieces is read as the special pick
	// having been a new, third streamer.
	EXPECT_EQ(heroes().HeroCount(), 2 + (Count(2001) == 30 + 30 * 9 ? 1 : 0));
}

TEST_F(RaffleManagerTest, WeightsBecomeRangesInWeightOrder)
{
	// Weights 70, 10, 20 in table order: sorted 10, 20, 70 -> [0,10), [10,30), [30,100).
	OnlyRows({{2001, 70}, {2002, 10}, {2003, 20}});
	std::vector<std::pair<int32_t, std::vector<int32_t>>> ranges;
	// The list keeps the rows with weight 0, so they are skipped here; the others are compared in
	// list order.
	for (const RaffleInfo& row : raffle().raffleList)
		if (row.weight > 0)
			ranges.push_back({row.id, row.weightArray});
	EXPECT_EQ(ranges, (std::vector<std::pair<int32_t, std::vector<int32_t>>>{
						  {2002, {0, 10}}, {2003, {10, 30}}, {2001, {30, 100}}}));
	// The total is also the upper end of the last range.
	EXPECT_EQ(raffle().TotalWeight(), 100);
	for (int i = 0; i < 200; ++i) {
		const RaffleInfo* row = raffle().RandomReward();
		ASSERT_NE(row, nullptr);
		EXPECT_GT(row->weight, 0);
	}
}

TEST_F(RaffleManagerTest, ATableThatAllowsNoDrawIsRefusedBeforeAnythingIsPaid)
{
	UseFreeDraw();
	// Edited by hand because OnlyRows asserts that the ranges can be built.
	for (auto& [id, row] : raffle().itemDic)
		row.weight = 0;
	EXPECT_FALSE(raffle().BuildRanges());
	SetBalance(2, 100);
	std::vector<RaffleInfo> results;
	bool tip = false;
	RaffleReason reason = RaffleReason::Done;
	EXPECT_FALSE(raffle().RaffleOnce(results, tip, reason));
	// The balance of 100 covers the price of 5, so the reason can only come from the table.
	EXPECT_EQ(reason, RaffleReason::NoRow);
	EXPECT_EQ(Count(2), 100);
	// The two weights add up to 5, so a check of the total alone would pass; a negative weight has
	// to be refused for itself.
	raffle().itemDic.find(2001)->weight = -5;
	raffle().itemDic.find(2002)->weight = 10;
	EXPECT_FALSE(raffle().BuildRanges());
}

namespace {

// One short game of draws from a fresh start with the given seed: the ids drawn in order.
std::vector<int32_t> PlayDraws(uint64_t seed)
{
	ResetLinks();
	platform::Engine engine;
	// Seeded before the managers are asked for, so that random numbers they draw while starting
	// also come from this seed.
	engine.random().seed(seed);
	GameManager* game = GameManager::Instance();
	RaffleManager& raffle = *game->RaffleMgr();
	// Three rounds cost at most 3 x 5 + 3 x 45 = 150, so no draw fails for lack of diamonds.
	game->itemMgr()->currencyDic.find(2)->get()->nums = 1000;
	std::vector<int32_t> drawn;
	std::vector<RaffleInfo> results;
	bool tip = false;
	RaffleReason reason = RaffleReason::Done;
	for (int i = 0; i < 3; ++i) {
		raffle.RaffleOnce(results, tip, reason);
		for (const RaffleInfo& row : results)
			drawn.push_back(row.id);
		raffle.RaffleTenth(results, tip, reason);
		for (const RaffleInfo& row : results)
			drawn.push_back(row.id);
	}
	// Packs two rolled attributes into one number, negative to keep it apart from the ids: 3 and
	// 12 become -312.
	for (const auto& [id, hero] : game->heroMgr()->heroDic)
		drawn.push_back(-static_cast<int32_t>(hero->bossAttribute[0]) * 100 - static_cast<int32_t>(hero->bossAttribute[1]));
	for (const auto& good : game->shopMgr()->goodsList)
		drawn.push_back(good.id);
	return drawn;
}

} // namespace

TEST_F(RaffleManagerTest, ASeededGameReplaysDrawForDraw)
{
	// The fixture's engine goes first, since each played game brings its own.
	engine.reset();
	std::vector<int32_t> first = PlayDraws(42);
	std::vector<int32_t> again = PlayDraws(42);
	std::vector<int32_t> other = PlayDraws(43);
	// Three rounds of 1 + 10 draws make 33 entries; the streamers and shop goods come on top.
	EXPECT_GE(first.size(), 3u * 11u);
	EXPECT_EQ(first, again);
	// Without a differing seed, equal runs could just mean that nothing was random.
	EXPECT_NE(first, other);
}
