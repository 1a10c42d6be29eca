/*
 * Pays the working heroes' income, both while the game runs and for the time it was closed. A
 * routine started on the first frame ticks each hero once a second, and the hero does its own
 * counting. Offline time skips those ticks: GetOfflineReward computes whole intervals per hero,
 * sums them by currency, and hands the totals to the items, the task goals and the reward window.
 * Both paths read the working list from the hero manager on each use and do nothing without one.
 */
#include "battle/HeroLiveManager.h"

#include "battle/BattleLinks.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "economy/ItemManager.h"
#include "hero/Hero.h"
#include "hero/HeroManager.h"
#include "time/TimeClock.h"

#include "platform/Log.h"

#include <algorithm>
#include <limits>

namespace {

// The goals' stored kinds that this file reports on the bus.
constexpr int32_t kTaskLivingReward = 2; // TaskType::LivingReward

} // namespace

void HeroLiveManager::OnSingletonCreate()
{
	itemDic = HeroLiveData::Instance().dic;
	if (TimeClock* clock = BattleLinks::Get().clock)
		clock->links.offlineReward = this;
}

void HeroLiveManager::onFirstFrame()
{
	// Registers again because the clock may not have existed yet when the singleton was created.
	if (TimeClock* clock = BattleLinks::Get().clock)
		clock->links.offlineReward = this;
	startRoutine(Income(), "LiveIncome");
}

const std::vector<std::shared_ptr<Hero>>* HeroLiveManager::Working() const
{
	return BattleLinks::Get().heroMgr ? &BattleLinks::Get().heroMgr->heroWorkingList : nullptr;
}

platform::Routine HeroLiveManager::Income()
{
	for (;;) {
		co_await platform::WaitSeconds{1.0};
		const std::vector<std::shared_ptr<Hero>>* working = Working();
		if (!working)
			continue;
		// A payout may change the list (a level-up event, a task); walk what was there.
		const std::vector<std::shared_ptr<Hero>> snapshot = *working;
		for (const auto& hero : snapshot)
			if (hero)
				hero->LiveTimer();
	}
}

int32_t HeroLiveManager::GetSingleRewardTotal(int32_t type) const
{
	const std::vector<std::shared_ptr<Hero>>* working = Working();
	if (!working)
		return 0;
	int64_t sum = 0;
	for (const auto& hero : *working) {
		if (!hero)
			continue;
		const std::array<int32_t, 2> reward = hero->GetFinalReward();
		if (reward[0] == type)
			sum += reward[1];
	}
	// Summed in 64 bits and clamped, so many large rewards stop at the int limit instead of
	// wrapping.
	return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

int64_t HeroLiveManager::OfflineCapSeconds() const
{
	return kOfflineCap;
}

void HeroLiveManager::GetOfflineReward(int64_t elapsedSeconds)
{
	if (elapsedSeconds <= 0)
		return;
	const int64_t m = std::min(elapsedSeconds, kOfflineCap);
	const std::vector<std::shared_ptr<Hero>>* working = Working();
	if (!working)
		return;
	platform::OrderedMap<int32_t, int64_t> totals;
	for (const auto& hero : *working) {
		// A zero interval would divide by zero below, so such a hero earns nothing offline.
		if (!hero || hero->liveInfo.intervalTime <= 0)
			continue;
		// The remainder is dropped per hero and not carried over: 100 seconds at an interval of 30
		// pay 3 times and the last 10 are lost. An absence of 18000 seconds is first cut to 14400.
		const int64_t n = m / hero->liveInfo.intervalTime;
		if (n == 0)
			continue;
		const int32_t currency = hero->FinalReward[0];
		const int64_t amount = n * static_cast<int64_t>(hero->FinalReward[1]);
		if (amount <= 0)
			continue;
		// Each total saturates at the int limit, which keeps the narrowing casts in the payout
		// loop below exact.
		if (int64_t* total = totals.find(currency))
			*total = std::min<int64_t>(*total + amount, std::numeric_limits<int32_t>::max());
		else
			totals.set(currency, std::min<int64_t>(amount, std::numeric_limits<int32_t>::max()));
	}
	if (totals.empty())
		return;
	platform::OrderedMap<int32_t, int32_t> shown;
	for (const auto& [currency, amount] : totals) {
		if (BattleLinks::Get().itemMgr)
			BattleLinks::Get().itemMgr->AddItemMessage(currency, amount, 0);
		if (MessageManager* bus = MessageManager::Bus())
			bus->Send(MessageName::MSG_TASKEVENT,
				MessageData(std::vector<int32_t>{kTaskLivingReward, currency, static_cast<int32_t>(amount)}));
		shown.set(currency, static_cast<int32_t>(amount));
	}
	platform::Log::info("Live", "offline {0} s paid for {1} s", elapsedSeconds, m);
	// Stored before the message goes out, so a receiver that asks for the report gets this payout.
	// The serial grows by one per paid report, which tells two equal payouts apart.
	lastOfflineReport = OfflineReport{elapsedSeconds, m, kOfflineCap, lastOfflineReport.serial + 1};
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_SHOWMAINWINEREWARD, MessageData(shown));
}
