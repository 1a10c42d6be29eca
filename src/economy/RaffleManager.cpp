/*
 * Turns the raffle table into adjoining number ranges, rolls a number to pick a row, and sends the
 * prize and the price out as bus messages. RaffleOnce and RaffleTenth pass through their refusals
 * first and grant afterwards, so a refused draw costs nothing. Init loads the table and InitLater
 * builds the ranges; BuildRanges has to run again if itemDic changes, as it also sets the drawable
 * flag that paid draws depend on. The bag room and diamond balance are read straight from
 * ItemManager.
 */
#include "economy/RaffleManager.h"

#include "core/LogUtil.h"
#include "core/MathUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "economy/EconomyLinks.h"
#include "economy/IEconomySettings.h"
#include "economy/IRaffleRoster.h"
#include "economy/ItemManager.h"
#include "economy/RewardType.h"

#include <algorithm>
#include <limits>

namespace {

// The goals' stored kinds that this file reports on the bus.
constexpr int32_t kTaskRaffle = 4; // TaskType::Raffle

constexpr std::string_view kTag = "RaffleManager";

} // namespace

// Widened before multiplying so that a large cost cannot overflow; a cost of 5 gives 45.
int64_t RaffleManager::TenthCost(int32_t cost)
{
	return static_cast<int64_t>(9) * cost;
}

void RaffleManager::Init()
{
	itemDic = RaffleData::Instance().dic;
}

void RaffleManager::InitLater()
{
	BuildRanges();
}

void RaffleManager::InitNex()
{
	// A damaged save cannot hand out more special picks than a new game has.
	certainlyGet = std::clamp(certainlyGet, 0, 3);
}

// Lays the weights end to end as half-open ranges. Weights 30, 10, 0 and 60 sort to 0, 10, 30, 60
// and become [0,0), [0,10), [10,40) and [40,100). The ranges are written to the copies in
// raffleList, not to itemDic.
bool RaffleManager::BuildRanges()
{
	raffleList.clear();
	for (const auto& [id, row] : itemDic)
		raffleList.push_back(row);
	std::stable_sort(raffleList.begin(), raffleList.end(),
		[](const RaffleInfo& a, const RaffleInfo& b) { return a.weight < b.weight; });
	int64_t s = 0;
	bool negative = false;
	for (RaffleInfo& row : raffleList) {
		if (row.weight < 0)
			negative = true;
		// A negative weight gets no width, so the running sum cannot go backwards; the flag above
		// still makes the table undrawable.
		int64_t high = s + std::max(row.weight, 0);
		// The sum runs in 64 bits and the stored bounds are pinned to 32. Pinned bounds are not
		// used for a draw, since such a total fails the test below.
		row.weightArray = {static_cast<int32_t>(std::min<int64_t>(s, std::numeric_limits<int32_t>::max())),
			static_cast<int32_t>(std::min<int64_t>(high, std::numeric_limits<int32_t>::max()))};
		s = high;
	}
	bool specials = true;
	for (int32_t i = 0; i < kSpecialCount; ++i)
		specials = specials && itemDic.contains(kSpecialFirst + i);
	drawable = !negative && s >= 1 && s <= std::numeric_limits<int32_t>::max() && specials && itemDic.contains(kFreeRow);
	if (!drawable)
		LogUtil::Error(kTag, "the raffle table allows no draw: weights must be >= 0, add up to 1..2^31-1, and rows 1000..1041 exist");
	return drawable;
}

int64_t RaffleManager::TotalWeight() const
{
	int64_t total = 0;
	for (const RaffleInfo& row : raffleList)
		total += std::max(row.weight, 0);
	return total;
}

// The pointer leads into raffleList and is invalidated by the next BuildRanges. Null means the
// total is outside 1 to the 32-bit maximum, or no range held the roll.
const RaffleInfo* RaffleManager::RandomReward() const
{
	int64_t total = TotalWeight();
	if (total < 1 || total > std::numeric_limits<int32_t>::max())
		return nullptr;
	int32_t a = MathUtil::Source().range(0, static_cast<int32_t>(total));
	// The ranges cover 0 to total - 1 without gaps or overlaps, so one row matches. With ranges
	// [0,10), [10,40) and [40,100), a roll of 25 gives the row of weight 30; a row of weight 0 has
	// an empty range and cannot match.
	for (const RaffleInfo& row : raffleList) {
		if (row.weightArray.size() >= 2 && row.weightArray[0] <= a && a < row.weightArray[1])
			return &row;
	}
	return nullptr;
}

// An index of -1 matches no slot, which makes all ten draws ordinary weighted ones. The special
// pick ignores weights and gives the 42 rows equal chances.
const RaffleInfo* RaffleManager::GetTenthRaffleInfo(int32_t index, int32_t i) const
{
	if (i == index)
		return itemDic.find(kSpecialFirst + MathUtil::Source().range(0, kSpecialCount));
	return RandomReward();
}

bool RaffleManager::Grant(const RaffleInfo& row)
{
	MessageManager* bus = MessageManager::Bus();
	if (row.type == static_cast<int32_t>(RewardType::item)) {
		if (bus)
			bus->Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{row.reward, row.nums}));
		return false;
	}
	if (row.type == static_cast<int32_t>(RewardType::hero)) {
		bool owned = false;
		// Ownership has to be read before the hero message goes out, because afterwards the new
		// streamer could count as already owned.
		if (const IRaffleRoster* roster = EconomyLinks::Get().roster)
			owned = roster->Owns(row.reward);
		if (bus)
			bus->Send(MessageName::MSG_ADDHERO, MessageData(row.reward));
		return owned;
	}
	LogUtil::Warning(kTag, "a raffle row that gives neither a streamer nor an item; nothing granted");
	return false;
}

bool RaffleManager::RaffleOnce(std::vector<RaffleInfo>& reward, bool& isTip, RaffleReason& reason)
{
	reward.clear();
	isTip = false;
	ItemManager* items = EconomyLinks::Get().itemMgr;
	// The free draw comes before the room, price and drawable tests, so none of them can block it,
	// and it makes no random roll.
	if (isFirst) {
		if (const RaffleInfo* row = itemDic.find(kFreeRow)) {
			if (MessageManager* bus = MessageManager::Bus())
				bus->Send(MessageName::MSG_ADDHERO, MessageData(row->reward));
			reward.push_back(*row);
			if (IEconomySettings* settings = EconomyLinks::Get().settings)
				settings->ChangeHead(kFreeRow);
			// Cleared before the save is asked for, so a crash cannot give a second free draw.
			isFirst = false;
			if (MessageManager* bus = MessageManager::Bus())
				bus->Send(MessageName::MSG_REQUESTSAVE);
			reason = RaffleReason::Done;
			return true;
		}
		LogUtil::Warning(kTag, "no row 1004 for the free first draw; the draw is a paid one");
	}
	// Once the player has agreed, the draw goes on with a full bag; ItemManager still turns away a
	// new kind that finds no room. The agreement stays set until SetIsConfirmRaffle changes it.
	if (items && items->ItemCount() >= items->Capacity() && !isConfirmRaffle) {
		faileType = RaffleType::once;
		reason = RaffleReason::BagFull;
		return false;
	}
	if (!items || items->Count(ItemManager::kDiamond) < cost) {
		reason = RaffleReason::TooFewDiamonds;
		return false;
	}
	if (!drawable) {
		reason = RaffleReason::NoRow;
		return false;
	}
	const RaffleInfo* r = RandomReward();
	if (!r) {
		reason = RaffleReason::NoRow;
		return false;
	}
	// Copied because r points into raffleList, while the messages below run other code.
	RaffleInfo drawn = *r;
	isTip = Grant(drawn);
	reward.push_back(drawn);
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REMOVEITEM, MessageData(std::vector<int32_t>{ItemManager::kDiamond, cost}));
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_TASKEVENT, MessageData(std::vector<int32_t>{kTaskRaffle, 1}));
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REQUESTSAVE);
	reason = RaffleReason::Done;
	return true;
}

bool RaffleManager::RaffleTenth(std::vector<RaffleInfo>& reward, bool& isTip, RaffleReason& reason)
{
	reward.clear();
	isTip = false;
	ItemManager* items = EconomyLinks::Get().itemMgr;
	// Asks for ten free places, enough if all ten prizes are new kinds. With a capacity of 50,
	// holding 40 kinds passes and holding 41 is refused.
	if (items && static_cast<int64_t>(items->Capacity()) < static_cast<int64_t>(items->ItemCount()) + 10
		&& !isConfirmRaffle) {
		faileType = RaffleType::tence;
		reason = RaffleReason::BagFull;
		return false;
	}
	int64_t price = TenthCost(cost);
	if (!items || items->Count(ItemManager::kDiamond) < price) {
		reason = RaffleReason::TooFewDiamonds;
		return false;
	}
	if (!drawable) {
		reason = RaffleReason::NoRow;
		return false;
	}
	// The slot of the special pick is rolled before the ten prizes, and a seeded run depends on
	// that order. The count drops after all refusals, so a refused draw does not use up a special
	// pick.
	int32_t index = -1;
	if (certainlyGet > 0) {
		index = MathUtil::Source().range(0, 10);
		certainlyGet -= 1;
	}
	for (int32_t i = 0; i < 10; ++i) {
		const RaffleInfo* r = GetTenthRaffleInfo(index, i);
		if (!r)
			continue;
		RaffleInfo drawn = *r;
		// One streamer already owned among the ten is enough to set isTip; later prizes do not
		// clear it.
		if (Grant(drawn))
			isTip = true;
		reward.push_back(drawn);
	}
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REMOVEITEM,
			MessageData(std::vector<int32_t>{ItemManager::kDiamond, static_cast<int32_t>(price)}));
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_TASKEVENT, MessageData(std::vector<int32_t>{kTaskRaffle, 10}));
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REQUESTSAVE);
	reason = RaffleReason::Done;
	return true;
}

bool RaffleManager::IsConfirmRaffle() const
{
	return isConfirmRaffle;
}

void RaffleManager::SetIsConfirmRaffle(bool value)
{
	isConfirmRaffle = value;
}
