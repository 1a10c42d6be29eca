/*
 * Runs the achievement chains from offer to payment. InitLater builds the offered list from the
 * table minus the locked ids and subscribes to reports; a report makes OnAchivement measure the
 * open entries of that type and mark those that reach their goal. AchivementFinished then pays
 * one, puts its successor in its place and asks for a save. completeNums follows the number of
 * rewards waiting and drives the red dot, so a change to Complete or away from it has to be
 * matched there.
 */
#include "goals/AchivementManager.h"

#include "core/LogUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "economy/ItemManager.h"
#include "economy/ShopManager.h"
#include "goals/GoalLinks.h"
#include "goals/PointManager.h"
#include "goals/TaskManager.h"
#include "hero/HeroManager.h"

#include <algorithm>

namespace {

constexpr std::string_view kTag = "Achivement";

} // namespace

void AchivementManager::Init()
{
	itemDic = AchivementData::Instance().dic;
	lockList = AchivementData::Instance().lockList;
	completeNums = 0;
}

void AchivementManager::InitLater()
{
	// The list needs the tables copied by Init, and it is built before the subscription so that
	// the first report finds entries to measure.
	AchivementListInit();
	if (MessageManager* bus = MessageManager::Bus())
		bus->Register(MessageName::MSG_ACHIVEMENTEVENT, this, &AchivementManager::OnAchivementEvent);
}

void AchivementManager::OnAchivementEvent(const MessageData* data)
{
	if (!data) {
		LogUtil::Warning("Achivement", "an achievement report without its type; ignored");
		return;
	}
	OnAchivement(static_cast<AchivementType>(data->intValue));
}

void AchivementManager::AchivementListInit()
{
	achivementList.clear();
	for (const auto& [id, row] : itemDic) {
		if (std::find(lockList.begin(), lockList.end(), id) != lockList.end())
			continue;
		achivementList.push_back(std::make_shared<Achivement>(row));
	}
	SortList();
}

// Orders by state and then by id: a waiting id 9, an open id 2 and a paid id 1 come out as 9, 2,
// 1. Entries are dereferenced unchecked, so the list must hold no null.
void AchivementManager::SortList()
{
	std::stable_sort(achivementList.begin(), achivementList.end(),
		[](const std::shared_ptr<Achivement>& a, const std::shared_ptr<Achivement>& b) {
			if (a->state != b->state)
				return static_cast<int32_t>(a->state) < static_cast<int32_t>(b->state);
			return a->info.id < b->info.id;
		});
}

// The rewards that wait are counted again after a load, or the first one taken after a restart
// would put the red dot out while others still wait (and none would light it).
void AchivementManager::CountComplete()
{
	completeNums = static_cast<int32_t>(std::count_if(achivementList.begin(), achivementList.end(),
		[](const std::shared_ptr<Achivement>& a) { return a && a->state == AchivementState::Complete; }));
}

int32_t AchivementManager::ComplelteNums() const
{
	return completeNums;
}

// Counts the listed ids found on the roster: for 1, 4 and 7 with only 1 and 7 signed, the result
// is 2. An id listed twice counts twice.
int32_t AchivementManager::GetHeroCount(const std::vector<int32_t>& heros) const
{
	HeroManager* roster = GoalLinks::Get().heroMgr;
	if (!roster)
		return 0;
	int32_t count = 0;
	for (int32_t id : heros) {
		if (roster->heroDic.contains(id))
			++count;
	}
	return count;
}

// An empty result differs from 0: OnAchivement skips the entry and keeps its last value, while 0
// is written as a real measurement.
std::optional<int64_t> AchivementManager::Measure(const Achivement& achivement) const
{
	// Nothing to measure while no game runs.
	HeroManager* roster = GoalLinks::Get().heroMgr;
	if (!roster)
		return std::nullopt;
	const AchivementInfo& row = achivement.info;
	switch (achivement.Type()) {
	case AchivementType::HeroGot:
		return roster ? static_cast<int64_t>(roster->heroDic.size()) : 0;
	case AchivementType::HeroQuality: {
		int64_t count = 0;
		if (roster) {
			for (const auto& [id, hero] : roster->heroDic) {
				if (hero && hero->heroAttribute && hero->heroAttribute->Quality() > 2)
					++count;
			}
		}
		return count;
	}
	case AchivementType::CurrencyGot:
		if ((row.dirItem == ItemManager::kViews || row.dirItem == ItemManager::kSubscribe) && GoalLinks::Get().itemMgr)
			return GoalLinks::Get().itemMgr->Count(row.dirItem);
		return std::nullopt;
	case AchivementType::OpenSlot: {
		SlotType slot = static_cast<SlotType>(row.slotType);
		if (slot != SlotType::Hero && slot != SlotType::Boss)
			return std::nullopt;
		// slotCount is filled from outside, and calling an empty std::function would throw, so an
		// unset one is reported and nothing is measured.
		if (!slotCount) {
			LogUtil::Warning(kTag, "nobody counts the live room's slots yet; not measured");
			return std::nullopt;
		}
		return slotCount(slot);
	}
	case AchivementType::OfficeExapn:
		return 1;
	case AchivementType::BuyItem:
		return GoalLinks::Get().shopMgr ? GoalLinks::Get().shopMgr->BuyTimes() : 0;
	case AchivementType::HeroLeve: {
		// Only these three levels are measured. With a level of 50, streamers at 49, 50 and 80
		// give 2.
		if (row.level != 10 && row.level != 50 && row.level != 100)
			return std::nullopt;
		int64_t count = 0;
		if (roster) {
			for (const auto& [id, hero] : roster->heroDic) {
				if (hero && hero->heroAttribute && hero->heroAttribute->Level() >= row.level)
					++count;
			}
		}
		return count;
	}
	case AchivementType::HeroFetter:
		return GetHeroCount(row.dirHero);
	default:
		return std::nullopt;
	}
}

void AchivementManager::OnAchivement(AchivementType type)
{
	// A completion may lead a window to re-enter; walk a copy of the list.
	AchivementList snapshot = achivementList;
	for (const std::shared_ptr<Achivement>& achivement : snapshot) {
		// Only open entries are measured, so one that is Complete stays so even if the measured
		// amount falls again, and it is not counted twice.
		if (!achivement || achivement->state != AchivementState::Unfinished || achivement->Type() != type)
			continue;
		std::optional<int64_t> value = Measure(*achivement);
		if (!value)
			continue;
		if (achivement->SetCurSchedule(*value)) {
			++completeNums;
			if (GoalLinks::Get().pointMgr)
				GoalLinks::Get().pointMgr->OnPointShow(SystemType::Achivement, false);
		}
	}
}

bool AchivementManager::AchivementFinished(const std::shared_ptr<Achivement>& achivement)
{
	if (!achivement || achivement->state != AchivementState::Complete)
		return false;
	// Matched by pointer, not by id: another object with the same row does not count as offered.
	auto listed = std::find(achivementList.begin(), achivementList.end(), achivement);
	if (listed == achivementList.end()) {
		LogUtil::Warning(kTag, "a reward asked for an achievement that is not offered; nothing paid");
		return false;
	}
	// Copied and marked before anything is sent, so that whatever the grant sets off cannot pay
	// this reward a second time.
	PackedText::Pairs reward = achivement->info.reward;
	int32_t nextId = achivement->info.nextId;
	achivement->state = AchivementState::Finished;

	if (nextId != 0) {
		const AchivementInfo* next = itemDic.find(nextId);
		if (!next) {
			LogUtil::Warning(kTag, "the next achievement of a chain is not in the table; the chain ends here");
		} else {
			lockList.erase(std::remove(lockList.begin(), lockList.end(), nextId), lockList.end());
			// The parameter may refer to this very list element, so it must not be read after the
			// erase; the reward and the next id were copied for that reason. An entry without a
			// successor stays in the list as Finished.
			achivementList.erase(listed);
			auto follow = std::make_shared<Achivement>(*next);
			achivementList.push_back(follow);
			// Measures the new entry against the current state, so it can be complete at once
			// without waiting for the next report.
			OnAchivement(follow->Type());
		}
	}

	GetReward(reward);
	SortList();
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REFRESHACHIVEMENT);
	if (GoalLinks::Get().taskMgr)
		GoalLinks::Get().taskMgr->OnTask(TaskType::Achive, TaskCondition());
	// Subtracts only the reward just taken. If the successor completed at once, a count of 1 went
	// to 2 and returns to 1 here, so the red dot stays lit.
	--completeNums;
	if (completeNums <= 0) {
		if (GoalLinks::Get().pointMgr)
			GoalLinks::Get().pointMgr->OnPointShow(SystemType::Achivement, true);
	}
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REQUESTSAVE);
	return true;
}

// Sends one add message per pair and a single message with all pairs for display: two pairs make
// two adds and one reward message. Each pair must hold at least two numbers.
void AchivementManager::GetReward(const PackedText::Pairs& reward)
{
	MessageManager* bus = MessageManager::Bus();
	if (!bus)
		return;
	std::vector<std::vector<int32_t>> shown;
	for (const auto& row : reward) {
		bus->Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{row[0], row[1]}));
		shown.push_back({row[0], row[1]});
	}
	bus->Send(MessageName::MSG_SHOWACHIVEMENTREWARD, MessageData(std::move(shown)));
}

// A text that cannot be parsed gives an empty result and an error in the log with the text and the
// reason, leaving the caller to decide what to do with the row.
std::optional<PackedText::Pairs> AchivementManager::GetRewardInfo(std::string_view content)
{
	std::string reason;
	std::optional<PackedText::Pairs> rows = PackedText::RewardList(content, reason);
	if (!rows)
		LogUtil::Error(kTag, std::string(content) + ": " + reason);
	return rows;
}

std::optional<std::vector<int32_t>> AchivementManager::GetDirHero(std::string_view content)
{
	std::string reason;
	std::optional<std::vector<int32_t>> ids = PackedText::IdList(content, reason);
	if (!ids)
		LogUtil::Error(kTag, std::string(content) + ": " + reason);
	return ids;
}

void AchivementManager::LoadSaved(AchivementList list)
{
	std::size_t before = list.size();
	// Removed before the sort, whose comparison would dereference a null entry.
	list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
	if (list.size() != before)
		LogUtil::Warning(kTag, "the saved achievement list held empty entries; they were dropped");
	achivementList = std::move(list);
	CountComplete();
	SortList();
}
