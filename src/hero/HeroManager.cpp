/*
 * Keeps the player's roster and carries out recruits and paid development. The owned streamers
 * live in a dictionary; the plain list the windows show is rebuilt from it, and a third list holds
 * those working in the office, all sharing the same records. Recruits arrive as a bus message and
 * end as a new record or as pieces. Paid operations check everything first, then send the payment
 * over the bus, change the streamer's numbers, and have the battle sum its team again. The tables
 * must be loaded before any of this runs, since each recruit and price is looked up in them.
 */
#include "hero/HeroManager.h"

#include "core/GamePreferences.h"
#include "core/LogUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "economy/ItemManager.h"
#include "hero/HeroLinks.h"
#include "hero/IHeroBattle.h"
#include "hero/IHeroLeader.h"

#include "platform/Preferences.h"

#include <algorithm>
#include <limits>

namespace {

// The goals' stored kinds that this file reports on the bus.
constexpr int32_t kHeroGot = 1; // AchivementType::HeroGot
constexpr int32_t kHeroQuality = 2; // AchivementType::HeroQuality
constexpr int32_t kHeroLeve = 7; // AchivementType::HeroLeve
constexpr int32_t kHeroFetter = 8; // AchivementType::HeroFetter
constexpr int32_t kTaskStageUp = 6; // TaskType::StageUp
constexpr int32_t kTaskLevelUp = 7; // TaskType::LevelUp
constexpr int32_t kTaskClearAttribute = 8; // TaskType::ClearAttribute

constexpr std::string_view kTag = "HeroManager";
constexpr const char* kGotOrderKey = "gotOrder";

} // namespace

void HeroManager::Init()
{
	itemDic = HeroData::Instance().dic;
	levelRateDic = LevelRateData::Instance().dic;
	qulityRateDic = QualityRateData::Instance().dic;
	heroClearDic = HeroClearData::Instance().dic;
}

// Recruits reach the roster through this registration; with no bus running, AddHero is only
// reached by a direct call.
void HeroManager::InitLater()
{
	if (MessageManager* bus = MessageManager::Bus())
		bus->Register(MessageName::MSG_ADDHERO, this, &HeroManager::AddHero);
}

void HeroManager::InitNex()
{
	// A damaged save may hold empty entries; every walk of the roster would trip on them.
	std::vector<int32_t> empty;
	for (const auto& [id, hero] : heroDic) {
		if (!hero)
			empty.push_back(id);
	}
	// The ids are gathered first because erasing inside the walk would disturb the map being
	// iterated.
	for (int32_t id : empty)
		heroDic.erase(id);
	// heroList has to be filled from the cleaned dictionary, as the count, the sorts and the
	// working check read the list.
	DicToList();
}

// Takes the streamer id from the message's intValue. An id the table lacks is dropped, an owned
// one turns into pieces, and a new one joins the roster, after which the roster and bag windows
// are told to refresh.
void HeroManager::AddHero(const MessageData* data)
{
	if (!data) {
		LogUtil::Warning(kTag, "\"AddHero\" without a streamer id; ignored");
		return;
	}
	int32_t id = data->intValue;
	if (!itemDic.contains(id)) {
		LogUtil::Warning(kTag, "\"AddHero\" names a streamer the table lacks; dropped");
		return;
	}
	if (heroDic.contains(id)) {
		GotPice(id);
		return;
	}
	GotHero(id);
	Send(MessageName::MSG_REFRESHHERO);
	Send(MessageName::MSG_REFRESHBAGCONTENT);
}

void HeroManager::GotPice(int32_t id)
{
	// A streamer's pieces are the item numbered id + kPiceOffset; QualityUp looks them up by the
	// same sum, so both must change together.
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_ADDITEM,
			MessageData(std::vector<int32_t>{id + ItemManager::kPiceOffset, kDuplicatePices}));
}

// Does nothing for an unknown or already owned id, so a direct call cannot replace a developed
// streamer with a fresh one.
void HeroManager::GotHero(int32_t id)
{
	const HeroInfo* row = itemDic.find(id);
	if (!row || heroDic.contains(id))
		return;
	platform::Preferences& preferences = GamePreferences::Get();
	int32_t n = preferences.getInt(kGotOrderKey, 0);
	auto hero = std::make_shared<Hero>(*row);
	hero->getOrder = n;
	// The streamer keeps the number read before this step: a stored 7 gives it 7 and leaves 8 for
	// the next. At the largest int32_t the counter stays put, because adding one would overflow.
	preferences.setInt(kGotOrderKey, n == std::numeric_limits<int32_t>::max() ? n : n + 1);
	heroDic.insert(id, hero);
	DicToList();
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_ACHIVEMENTEVENT, MessageData(kHeroGot));
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_ACHIVEMENTEVENT, MessageData(kHeroFetter));
}

// The roster keeps ownership, so the pointer is good only while the record lives; GetHeroRecord
// gives a shared hold instead. Null when the id is not owned.
Hero* HeroManager::GetHero(int32_t id) const
{
	const std::shared_ptr<Hero>* hero = heroDic.find(id);
	return hero ? hero->get() : nullptr;
}

bool HeroManager::Owns(int32_t heroId) const
{
	return GetHero(heroId) != nullptr;
}

std::shared_ptr<Hero> HeroManager::GetHeroRecord(int32_t id) const
{
	const std::shared_ptr<Hero>* hero = heroDic.find(id);
	return hero ? *hero : nullptr;
}

// Counts heroList, not heroDic, so a change to the dictionary shows here only after DicToList.
int32_t HeroManager::HeroCount() const
{
	return static_cast<int32_t>(heroList.size());
}

int32_t HeroManager::Capacity() const
{
	return capacity;
}

int32_t HeroManager::CheckBagCapacity() const
{
	return capacity - HeroCount();
}

bool HeroManager::CapacityExpan()
{
	return false;
}

// The list comes back in the dictionary's order, so an earlier sort of heroList is lost;
// heroWorkingList is left alone.
void HeroManager::DicToList()
{
	heroList.clear();
	for (const auto& [id, hero] : heroDic)
		heroList.push_back(hero);
}

void HeroManager::ChangeHeroState(int32_t id, bool isLiving)
{
	std::shared_ptr<Hero> hero = GetHeroRecord(id);
	if (!hero) {
		LogUtil::Warning(kTag, "the office placed a streamer the roster does not hold; ignored");
		return;
	}
	// The search compares shared pointers, so it matches the very same record. Placing a working
	// streamer twice adds no second entry, and removing an idle one changes nothing.
	auto at = std::find(heroWorkingList.begin(), heroWorkingList.end(), hero);
	if (isLiving) {
		if (at == heroWorkingList.end())
			heroWorkingList.push_back(hero);
	} else if (at != heroWorkingList.end()) {
		heroWorkingList.erase(at);
	}
	hero->isLiving = isLiving;
	DicToList();
}

// Derives each flag from heroWorkingList, which is the authority here; the list must therefore be
// complete before this is called.
void HeroManager::CheckHeroIsLiving()
{
	for (const std::shared_ptr<Hero>& hero : heroList)
		hero->isLiving = std::find(heroWorkingList.begin(), heroWorkingList.end(), hero) != heroWorkingList.end();
	DicToList();
}

void HeroManager::ChangeBagHeroShowList(bool isWork)
{
	// Points at the member list itself, so the sorts below reorder the roster or the working list
	// in place, not a copy.
	bagShowHeroList = isWork ? &heroWorkingList : &heroList;
}

void HeroManager::HeroSortLevel(bool isUp)
{
	if (!bagShowHeroList)
		return;
	// Equal levels go by rank, high to low, in both directions.
	std::stable_sort(bagShowHeroList->begin(), bagShowHeroList->end(),
		[isUp](const std::shared_ptr<Hero>& a, const std::shared_ptr<Hero>& b) {
			// With isUp the higher level comes first: levels 30 and 12 stay in that order, and
			// reverse without it.
			int32_t la = a->heroAttribute->Level();
			int32_t lb = b->heroAttribute->Level();
			if (la != lb)
				return isUp ? la > lb : la < lb;
			return a->heroAttribute->Quality() > b->heroAttribute->Quality();
		});
}

void HeroManager::HeroSortByGotOrder(bool isUp)
{
	if (!bagShowHeroList)
		return;
	std::stable_sort(bagShowHeroList->begin(), bagShowHeroList->end(),
		[isUp](const std::shared_ptr<Hero>& a, const std::shared_ptr<Hero>& b) {
			// With isUp the newest recruit, the one with the largest number, comes first.
			return isUp ? a->getOrder > b->getOrder : a->getOrder < b->getOrder;
		});
}

bool HeroManager::LevelUp(int32_t id, LevelUpReason& reson, bool isByAd)
{
	Hero* hero = GetHero(id);
	if (!hero || !hero->heroAttribute) {
		reson = LevelUpReason::NoData;
		return false;
	}
	HeroAttribute& attribute = *hero->heroAttribute;
	int32_t level = attribute.Level();
	if (level == 100) {
		reson = LevelUpReason::TopLevel;
		return false;
	}
	// Without a linked leader the cap falls back to the top level, so the next check refuses
	// nothing.
	int32_t leaderLevel = 100;
	if (const IHeroLeader* leader = HeroLinks::Get().leader)
		leaderLevel = leader->Level();
	// A streamer may reach the leader's level but not pass it: under a level 20 leader, 19 can
	// rise to 20 and 20 is refused.
	if (level >= leaderLevel) {
		reson = LevelUpReason::LeaderLevel;
		return false;
	}
	// The row is keyed by the present level, so the step from 9 to 10 is priced by row 9.
	const LevelRateInfo* row = levelRateDic.find(level);
	if (!row) {
		LogUtil::Warning(kTag, "no level-rate row for this level; level-up refused");
		reson = LevelUpReason::NoData;
		return false;
	}
	int32_t cost = row->cost;
	ItemManager* items = HeroLinks::Get().itemMgr;
	bool viewsExist = items && items->currencyDic.contains(ItemManager::kViews);
	// An ad waives the price, not the need for a views entry in the currency dictionary.
	if (!viewsExist || !(items->Count(ItemManager::kViews) >= cost || isByAd)) {
		reson = LevelUpReason::TooFewViews;
		return false;
	}
	Pay(ItemManager::kViews, isByAd ? 0 : cost);
	attribute.SetLevel(level + 1);
	// Comes after SetLevel, so that the battle sums the new numbers.
	if (HeroLinks::Get().battle)
		HeroLinks::Get().battle->RefreshAttributeTotal();
	reson = LevelUpReason::Done;
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_ACHIVEMENTEVENT, MessageData(kHeroLeve));
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_TASKEVENT, MessageData(std::vector<int32_t>{kTaskLevelUp, 0}));
	Send(MessageName::MSG_REFRESHTOPINFO);
	return true;
}

// Trades pieces and experience for one rank, priced by the row of the present rank; rank 5 is the
// top, so row 4 is the last one read.
bool HeroManager::QualityUp(int32_t id, QualityUpReason& reson)
{
	Hero* hero = GetHero(id);
	if (!hero || !hero->heroAttribute) {
		reson = QualityUpReason::NoData;
		return false;
	}
	HeroAttribute& attribute = *hero->heroAttribute;
	int32_t q = attribute.Quality();
	if (q >= 5) {
		reson = QualityUpReason::TopRank;
		return false;
	}
	const QualityRateInfo* row = qulityRateDic.find(q);
	if (!row) {
		LogUtil::Warning(kTag, "no rank-rate row for this rank; rank-up refused");
		reson = QualityUpReason::NoData;
		return false;
	}
	ItemManager* items = HeroLinks::Get().itemMgr;
	int32_t piceId = id + ItemManager::kPiceOffset;
	// Both balances are checked before either is paid, so a refusal costs nothing.
	if (!items || !items->itemGotDic.contains(piceId) || items->Count(piceId) < row->cost
		|| items->Count(ItemManager::kExp) < row->expCost) {
		reson = QualityUpReason::TooFewPiecesOrExperience;
		return false;
	}
	Pay(piceId, row->cost);
	Pay(ItemManager::kExp, row->expCost);
	attribute.SetQuality(q + 1);
	if (HeroLinks::Get().battle)
		HeroLinks::Get().battle->RefreshAttributeTotal();
	reson = QualityUpReason::Done;
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_ACHIVEMENTEVENT, MessageData(kHeroQuality));
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_TASKEVENT, MessageData(std::vector<int32_t>{kTaskStageUp, 0}));
	return true;
}

// Only takes the payment, priced by the streamer's current attribute total; no number changes
// until KeepClear applies a draw.
bool HeroManager::AttributeClear(int32_t id, AttributeClearReason& reson, bool isByAd)
{
	Hero* hero = GetHero(id);
	if (!hero || !hero->heroAttribute) {
		reson = AttributeClearReason::NoData;
		return false;
	}
	int32_t cost = GetClearCost(hero->heroAttribute->GetAttributeTotal());
	ItemManager* items = HeroLinks::Get().itemMgr;
	bool viewsExist = items && items->currencyDic.contains(ItemManager::kViews);
	if (!viewsExist || !(items->Count(ItemManager::kViews) >= cost || isByAd)) {
		reson = AttributeClearReason::TooFewViews;
		return false;
	}
	Pay(ItemManager::kViews, isByAd ? 0 : cost);
	reson = AttributeClearReason::Paid;
	return true;
}

bool HeroManager::KeepClear(int32_t id, const HeroAttribute::DeltaMap& clearDic)
{
	Hero* hero = GetHero(id);
	if (!hero || !hero->heroAttribute)
		return false;
	// Must precede the battle's recount and the save request, which would otherwise work from the
	// old values.
	hero->heroAttribute->Add(clearDic);
	if (HeroLinks::Get().battle)
		HeroLinks::Get().battle->RefreshAttributeTotal();
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_TASKEVENT, MessageData(std::vector<int32_t>{kTaskClearAttribute, 0}));
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REQUESTSAVE);
	return true;
}

int32_t HeroManager::GetClearCost(int32_t value) const
{
	for (const auto& [id, band] : heroClearDic) {
		// A band includes its lower bound and excludes its upper: with bands 0 to 100 and 100 to
		// 200, a total of 100 pays the second. A total outside every band logs a warning and costs
		// 0.
		if (band.section[0] <= value && value < band.section[1])
			return band.cost;
	}
	LogUtil::Warning(kTag, "attribute no in section");
	return 0;
}

void HeroManager::Pay(int32_t id, int32_t nums)
{
	// Id 0 stands for no item, so no removal is sent. Balances are not checked here; the callers
	// do that first.
	if (id == 0)
		return;
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REMOVEITEM, MessageData(std::vector<int32_t>{id, nums}));
}

void HeroManager::Send(std::string_view key)
{
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(key);
}
