/*
 * Checks how ItemBuffManager sums the bonuses of placed furniture into one array for flat amounts
 * and one for fractions. Tests fill a list of rows with copy counts, which the manager fetches
 * through its placedFurniture hook, and then ask for reward or attribute sums. Currencies and
 * attributes are numbered from 1 in the rows, while the arrays start at 0.
 */
#include "buff/ItemBuffManager.h"
#include "buff/ItemBuffType.h"
#include "buff/ValueType.h"
#include "economy/Reports.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

ItemBuffInfo Row(int32_t id, ItemBuffType type, ValueType value, int32_t reward, std::vector<int32_t> attributes, int32_t flat,
	float fraction)
{
	ItemBuffInfo row;
	row.id = id;
	row.buffType = static_cast<int32_t>(type);
	row.ValueType = static_cast<int32_t>(value);
	row.reward = reward;
	row.idiosyncrasy = std::move(attributes);
	row.intValue = flat;
	row.floatValue = fraction;
	return row;
}

class ItemBuffTest : public ::testing::Test {
protected:
	ItemBuffTest()
	{
		ResetLinks();
		manager.Init();
		// The hook reads the member at each call, so tests may fill the list after construction.
		// The list holds pointers to rows, which must live until the last query.
		manager.placedFurniture = [this] { return placed; };
	}
	~ItemBuffTest() override { ResetLinks(); }

	ItemBuffManager manager;
	ItemBuffManager::PlacedList placed;
	std::array<int32_t, 4> rewardInt{};
	std::array<float, 4> rewardFloat{};
	std::array<int32_t, 14> attributeInt{};
	std::array<float, 14> attributeFloat{};
};

TEST_F(ItemBuffTest, SumsEveryPlacedPieceTimesItsCopies)
{
	const ItemBuffInfo views = Row(1, ItemBuffType::AddReward, ValueType::Relative, 2, {}, 0, 0.05f);
	const ItemBuffInfo coins = Row(2, ItemBuffType::AddReward, ValueType::Absolute, 1, {}, 40, 0);
	const ItemBuffInfo stage = Row(3, ItemBuffType::AddAttribute, ValueType::Absolute, 0, {3, 4}, 3, 0);
	const ItemBuffInfo light = Row(4, ItemBuffType::AddAttribute, ValueType::Relative, 0, {4}, 0, 0.1f);
	// Absolute rows go to the whole-number sums and relative ones to the fractions, each times its
	// copies: 40 x 3 = 120 in slot 0 for currency 1. Attributes 3 and 4 land in slots 2 and 3, and
	// slot 4 staying 0 would expose an index that is off by one.
	placed = {{&views, 2}, {&coins, 3}, {&stage, 1}, {&light, 2}};
	manager.GetExReward(rewardInt, rewardFloat);
	EXPECT_FLOAT_EQ(rewardFloat[1], 0.05f * 2.0f);
	EXPECT_EQ(rewardInt[0], 120);
	manager.GetExAttribute(attributeInt, attributeFloat);
	EXPECT_EQ(attributeInt[2], 3);
	EXPECT_EQ(attributeInt[3], 3);
	EXPECT_EQ(attributeInt[4], 0);
	EXPECT_FLOAT_EQ(attributeFloat[3], 0.1f * 2.0f);
}

TEST_F(ItemBuffTest, NothingPlacedGivesZeros)
{
	// Stale values are put in first, to show that a query overwrites the caller's arrays instead
	// of adding to them.
	rewardInt.fill(9);
	attributeFloat.fill(1.0f);
	manager.GetExReward(rewardInt, rewardFloat);
	manager.GetExAttribute(attributeInt, attributeFloat);
	EXPECT_EQ(rewardInt, (std::array<int32_t, 4>{}));
	EXPECT_EQ(attributeFloat, (std::array<float, 14>{}));
}

TEST_F(ItemBuffTest, OutOfRangeCurrencyAndAttributeAreSkippedWithAWarning)
{
	LogCapture log;
	const ItemBuffInfo badCurrency = Row(5, ItemBuffType::AddReward, ValueType::Absolute, 5, {}, 10, 0);
	// Of 14 attribute slots, 0 and 15 lie just outside and 14 is the last one inside. A bad entry
	// must not cost the row its good one, so slot 13 still gets 2.
	const ItemBuffInfo badAttribute = Row(6, ItemBuffType::AddAttribute, ValueType::Absolute, 0, {0, 15, 14}, 2, 0);
	placed = {{&badCurrency, 1}, {&badAttribute, 1}};
	manager.GetExReward(rewardInt, rewardFloat);
	manager.GetExAttribute(attributeInt, attributeFloat);
	EXPECT_EQ(rewardInt, (std::array<int32_t, 4>{}));
	EXPECT_EQ(attributeInt[13], 2);
	EXPECT_TRUE(log.has("ItemBuff::bonus 5 names currency 5, skipped"));
	EXPECT_TRUE(log.has("ItemBuff::bonus 6 names attribute 15, skipped"));
	EXPECT_TRUE(log.has("ItemBuff::bonus 6 names attribute 0, skipped"));
}

TEST_F(ItemBuffTest, ACallerAddingOnTopNeverChangesTheNextCallersSums)
{
	const ItemBuffInfo coins = Row(2, ItemBuffType::AddReward, ValueType::Absolute, 1, {}, 40, 0);
	placed = {{&coins, 1}};
	// The streamer's totals add the codex bonus into what the hook gave.
	std::array<int32_t, 4> first{};
	std::array<float, 4> firstFloat{};
	HeroLinks::Get().furniture->FurnitureReward(first, firstFloat);
	// The 500 goes into the caller's own array. The next caller must still see 40, so the sums may
	// not be kept in storage that callers can change.
	first[0] += 500;
	std::array<int32_t, 4> second{};
	std::array<float, 4> secondFloat{};
	HeroLinks::Get().furniture->FurnitureReward(second, secondFloat);
	EXPECT_EQ(second[0], 40);
	manager.GetExReward(rewardInt, rewardFloat);
	EXPECT_EQ(rewardInt[0], 40);
}

} // namespace
