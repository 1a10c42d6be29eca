/*
 * Keeps the leader's level and the gift box: paying experience for a level, drawing weighted
 * gifts, and the two ready flags for the box and its ad. LoadSaved and LoadLevelFive only store
 * saved values; Init must supply the table before InitNex, which checks the level against it and
 * sets the gift point. Items are added and removed by bus messages, while ItemManager is read
 * directly for counts and room. OpenBox lowers the box flag and starts its countdown; RefreshBox
 * or ResetBoxByAd raises it again.
 */
#include "develop/LeaderManager.h"

#include "core/LogUtil.h"
#include "core/MathUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "develop/DevelopLinks.h"
#include "develop/IDevelopArchive.h"
#include "develop/IDevelopClock.h"
#include "develop/IDevelopPoints.h"
#include "economy/ItemManager.h"

#include <algorithm>
#include <limits>

namespace {

// The goals' stored kinds that this file reports on the bus.
constexpr int32_t kSystemTalent = 3; // SystemType::Talent

constexpr std::string_view kTag = "LeaderManager";

} // namespace

// Takes the dictionary as it stands at this moment, so LeaderData has to be filled first.
void LeaderManager::Init()
{
	itemDic = LeaderData::Instance().dic;
}

// Without LoadSaved beforehand this counts as a new game, and both the box and the ad start ready.
void LeaderManager::InitNex()
{
	if (isLoaded) {
		int32_t top = std::min(kTopLevel, TopTableLevel());
		if (_level < 1 || _level > top) {
			LogUtil::Warning(kTag, "the saved leader level is outside the table; clamped");
			// An empty table gives top 0, and std::clamp is undefined when its upper bound is
			// below the lower one, hence the max with 1.
			_level = std::clamp(_level, 1, std::max(1, top));
		}
		// The gift point is not among the values LoadSaved takes, so it is derived from the box
		// flag.
		SetGiftPoint(isBoxReady);
	} else {
		isBoxReady = true;
		isAdReady = true;
		SetGiftPoint(true);
	}
}

void LeaderManager::LoadLevelFive(bool waiting, bool given)
{
	levelFiveGiven = given;
	// A gift already given wins over one still waiting, so it cannot be collected twice.
	isLevelFiveGift = waiting && !given;
}

void LeaderManager::LoadSaved(int32_t level, bool boxReady, bool adReady)
{
	_level = level;
	isBoxReady = boxReady;
	isAdReady = adReady;
	isLoaded = true;
}

// Counts unbroken levels from 1: ids 1, 2, 3, 5 give 3, and a table without id 1 gives 0.
int32_t LeaderManager::TopTableLevel() const
{
	int32_t top = 0;
	while (itemDic.contains(top + 1))
		++top;
	return top;
}

int32_t LeaderManager::Level() const
{
	return _level;
}

void LeaderManager::SetLevel(int32_t value)
{
	_level = value;
}

// A level without a row reports the largest int32, a price no smaller count can meet.
int32_t LeaderManager::Exp() const
{
	const LeaderInfo* row = itemDic.find(_level);
	return row ? row->cost : std::numeric_limits<int32_t>::max();
}

// Refusals leave the level and the items untouched. The price is that of the level being left, so
// the row is looked up before the level rises. A missing item manager is reported as too little
// experience.
bool LeaderManager::LevelUp(LeaderLevelUpReason& reson)
{
	if (_level >= kTopLevel) {
		reson = LeaderLevelUpReason::TopLevel;
		return false;
	}
	const LeaderInfo* row = itemDic.find(_level);
	if (!row) {
		LogUtil::Warning(kTag, "no leader row for this level; level-up refused");
		reson = LeaderLevelUpReason::TopLevel;
		return false;
	}
	ItemManager* items = DevelopLinks::Get().itemMgr;
	if (!items || items->Count(ItemManager::kExp) < row->cost) {
		reson = LeaderLevelUpReason::TooFewExperience;
		return false;
	}
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REMOVEITEM, MessageData(std::vector<int32_t>{ItemManager::kExp, row->cost}));
	_level += 1;
	if (_level == kGiftLevel && !levelFiveGiven)
		isLevelFiveGift = true;
	ActiveOtherSyster();
	reson = LeaderLevelUpReason::Done;
	return true;
}

void LeaderManager::ActiveOtherSyster()
{
	IDevelopArchive* codex = DevelopLinks::Get().archive;
	// Testing for 40 or more, not exactly 40, lets a later level-up unlock the codex if it was not
	// connected at 40.
	if (_level < 40 || !codex)
		return;
	if (codex->IsArchiveLocked())
		codex->UnlockArchiveSystem();
}

bool LeaderManager::CollectLevelFiveGift()
{
	if (!isLevelFiveGift)
		return false;
	// Both flags change before the messages go out, so a listener that calls back in here gets
	// false instead of a second gift.
	isLevelFiveGift = false;
	levelFiveGiven = true;
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{ItemManager::kDiamond, kLevelFiveDiamonds}));
	// The diamonds and the mark that they were given reach the disk together.
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REQUESTSAVE);
	return true;
}

bool LeaderManager::GiftPoint() const
{
	return giftPoint;
}

void LeaderManager::SetGiftPoint(bool value)
{
	giftPoint = value;
	if (IDevelopPoints* points = DevelopLinks::Get().points) {
		points->PointShow(kSystemTalent, value);
		return;
	}
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_SYSTEMPOINT, MessageData(std::vector<int32_t>{kSystemTalent, value ? 1 : 0}));
}

// Draws one {item id, count} by weight; {0, 0} means nothing was drawn. With weights 50, 30, 20
// and r = 65, the running sum passes r at 80, so the second entry is picked.
std::array<int32_t, 2> LeaderManager::GetReward() const
{
	const LeaderInfo* row = itemDic.find(_level);
	if (!row || row->reward.empty()) {
		LogUtil::Warning(kTag, "no gift rows at this level; nothing drawn");
		return {0, 0};
	}
	int32_t r = MathUtil::Source().range(0, 100);
	// Entry 0 stays picked when the weights sum to r or less, for example 50 and 30 with r = 90.
	std::size_t picked = 0;
	int64_t sum = 0;
	for (std::size_t i = 0; i < row->reward.size(); ++i) {
		sum += row->reward[i][2];
		if (r < sum) {
			picked = i;
			break;
		}
	}
	const auto& gift = row->reward[picked];
	std::array<int32_t, 2> result{gift[0], gift[1]};
	// An id of -1 stands for a random piece: the id comes from piceList with equal chances, and
	// the count stays the row's.
	if (gift[0] == -1) {
		ItemManager* items = DevelopLinks::Get().itemMgr;
		if (!items || items->piceList.empty()) {
			LogUtil::Warning(kTag, "a piece gift with no piece items; nothing drawn");
			return {0, 0};
		}
		int32_t at = MathUtil::Source().range(0, static_cast<int32_t>(items->piceList.size()));
		result[0] = items->piceList[static_cast<std::size_t>(at)].id;
	}
	LogUtil::Log(kTag, "gift {0} x{1}, weight {2}", result[0], result[1], gift[2]);
	return result;
}

// Compares ids only and ignores counts; index is -1 when nothing matches.
bool LeaderManager::ContainsArray(const std::vector<std::array<int32_t, 2>>& list, const std::array<int32_t, 2>& array,
	int32_t& index)
{
	for (std::size_t i = 0; i < list.size(); ++i) {
		if (list[i][0] == array[0]) {
			index = static_cast<int32_t>(i);
			return true;
		}
	}
	index = -1;
	return false;
}

bool LeaderManager::OpenBox(std::vector<std::array<int32_t, 2>>& reward)
{
	int32_t reson = 0;
	return OpenBox(reward, reson);
}

bool LeaderManager::OpenBox(std::vector<std::array<int32_t, 2>>& reward, int32_t& reson)
{
	reward.clear();
	if (!isBoxReady) {
		reson = kBoxNotReady;
		return false;
	}
	const LeaderInfo* row = itemDic.find(_level);
	int32_t times = row ? row->times : 0;
	ItemManager* items = DevelopLinks::Get().itemMgr;
	// Every gift is drawn before any is sent: one the bag cannot take keeps the box shut, rather
	// than the box opening with that gift gone.
	std::vector<std::array<int32_t, 2>> drawn;
	// Kinds drawn in this opening that would each need a new bag place. With 19 of 20 places used,
	// the first new kind fits (20), and a second one (21) keeps the box shut. A repeat of a kind
	// already listed takes no further place.
	std::vector<int32_t> newInBag;
	for (int32_t i = 0; i < times; ++i) {
		std::array<int32_t, 2> gift = GetReward();
		// Id 0 is GetReward's mark for nothing drawn; it is skipped and does not block the
		// opening.
		if (gift[0] == 0)
			continue;
		// Two new kinds may each fit alone and not together.
		bool fits = items && items->CanTake(gift[0]);
		const ItemInfo* info = items ? items->itemDic.find(gift[0]) : nullptr;
		if (fits && info && info->isInBag == 1 && !items->itemGotDic.contains(gift[0])
			&& std::find(newInBag.begin(), newInBag.end(), gift[0]) == newInBag.end()) {
			newInBag.push_back(gift[0]);
			fits = items->ItemCount() + static_cast<int32_t>(newInBag.size()) <= items->Capacity();
		}
		if (!fits) {
			LogUtil::Warning(kTag, "a gift the bag cannot take; the box stays shut");
			reson = kBagFull;
			return false;
		}
		drawn.push_back(gift);
	}
	for (const std::array<int32_t, 2>& gift : drawn) {
		if (MessageManager* bus = MessageManager::Bus())
			bus->Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{gift[0], gift[1]}));
		int32_t index = -1;
		// The bus gets each gift separately, but the list handed back merges equal ids: 100 and 50
		// of one item show as 150. The sum is made in 64 bits and capped at the int32 maximum.
		if (ContainsArray(reward, gift, index)) {
			int64_t merged = static_cast<int64_t>(reward[static_cast<std::size_t>(index)][1]) + gift[1];
			reward[static_cast<std::size_t>(index)][1] = static_cast<int32_t>(
				std::min<int64_t>(merged, std::numeric_limits<int32_t>::max()));
		} else {
			reward.push_back(gift);
		}
	}
	// The flag, countdown and gift point change before the save is requested, so the save can
	// include the closed box.
	isBoxReady = false;
	if (IDevelopClock* clock = DevelopLinks::Get().clock)
		clock->StartBoxTime(kBoxSeconds);
	SetGiftPoint(false);
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REQUESTSAVE);
	reson = 0;
	return true;
}

void LeaderManager::RefreshBox()
{
	isBoxReady = true;
	Send(MessageName::MSG_REFRESHBOX);
	SetGiftPoint(true);
}

void LeaderManager::RefreshAd()
{
	isAdReady = true;
	Send(MessageName::MSG_REFRESHADBTN);
}

// Makes the box ready at the price of the ad, which stays unready until its own countdown ends in
// RefreshAd. Both flags are set before the messages, so listeners read the new state.
void LeaderManager::ResetBoxByAd()
{
	isBoxReady = true;
	isAdReady = false;
	if (IDevelopClock* clock = DevelopLinks::Get().clock)
		clock->StartAdTime(kAdSeconds);
	Send(MessageName::MSG_REFRESHBOX);
	Send(MessageName::MSG_REFRESHADBTN);
}

void LeaderManager::Send(std::string_view key)
{
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(key);
}
