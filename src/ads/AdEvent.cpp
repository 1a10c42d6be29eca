/*
 * Turns a finished rewarded ad into its payment. The static fields hold what was asked for,
 * CurrentRequest copies them into a request, and Grant picks the handler for its kind, then logs
 * and reports it to analytics. Handlers pay either by a message sent through the ad manager or by
 * a call through the clock's links.
 */
#include "ads/AdEvent.h"

#include "ads/AdLinks.h"
#include "ads/AdManager.h"

#include "core/LogUtil.h"
#include "core/MessageData.h"
#include "core/MessageName.h"

#include "time/TimeClock.h"

#include "platform/Log.h"

namespace {

constexpr int32_t kDiamondId = 2;

AdManager* Manager()
{
	return AdManager::Existing();
}

// Without an ad manager the message is dropped silently.
void Send(std::string_view key, const MessageData* data = nullptr)
{
	if (AdManager* manager = Manager())
		manager->Send(key, data);
}

TimeClock* Clock()
{
	return AdLinks::Get().clock;
}

void Missing(std::string_view owner, std::string_view part)
{
	platform::Log::warning("Reward", "no {0} yet; {1} is not paid", owner, part);
}

} // namespace

RwardAdType AdEvent::type = RwardAdType::NormalDiamond;
int32_t AdEvent::adEvent = 0;
int32_t AdEvent::grantedHeroId = 0;

// The result is a copy, so later changes to the static fields do not alter a request already made.
// Without a context, heroId keeps its default.
RewardRequest AdEvent::CurrentRequest()
{
	RewardRequest request;
	request.type = type;
	request.adEvent = adEvent;
	AdManager* manager = Manager();
	if (manager && manager->context)
		request.heroId = manager->context->SelectedHeroId();
	return request;
}

void AdEvent::GetReward()
{
	Grant(CurrentRequest());
}

// Integer division: levels 0 to 4 give 10, and level 23 gives 4 + 10 = 14.
int32_t AdEvent::DiamondAmount(int32_t leaderLevel)
{
	return leaderLevel / 5 + 10;
}

void AdEvent::Reset()
{
	type = RwardAdType::NormalDiamond;
	adEvent = 0;
	grantedHeroId = 0;
}

// The analytics name of a revival depends on where it happened, so it is read
// before the grant can change the battle.
void AdEvent::Grant(const RewardRequest& request)
{
	AdManager* manager = Manager();
	const bool bossChallenge = manager && manager->context && manager->context->IsBossChallenge();
	switch (request.type) {
	case RwardAdType::NormalDiamond: OnGetDiamond(); break;
	case RwardAdType::HeroLevelUp: OnHeroTraining(request, 0); break;
	case RwardAdType::HeroClear: OnHeroTraining(request, 1); break;
	case RwardAdType::ChallengeResurgence: OnChallengeResurgence(); break;
	case RwardAdType::ResetAttribute: OnResetAttribute(); break;
	case RwardAdType::ResetBoss: OnResetBoss(request.adEvent); break;
	case RwardAdType::ResetBox: OnResetBox(); break;
	case RwardAdType::AddDanmaku: OnAddDanmaku(); break;
	default:
		platform::Log::warning("Reward", "an ad reward of unknown kind {0}; nothing is granted",
			static_cast<int32_t>(request.type));
		// Returns before the log line and the analytics report, so an unknown kind is not counted
		// as granted.
		return;
	}
	LogUtil::Log("Reward", "ad reward {0} granted", static_cast<int32_t>(request.type));
	if (manager && manager->AnalyticsEvents())
		manager->AnalyticsEvents()->reportAdReward(request.type, bossChallenge);
}

void AdEvent::OnGetDiamond()
{
	AdManager* manager = Manager();
	// With no context the level counts as 0, which pays the base 10.
	const int32_t level = manager && manager->context ? manager->context->LeaderLevel() : 0;
	const int32_t amount = DiamondAmount(level);
	const MessageData add(std::vector<int32_t>{kDiamondId, amount});
	Send(MessageName::MSG_ADDITEM, &add);
	platform::OrderedMap<int32_t, int32_t> shown;
	shown[kDiamondId] = amount;
	const MessageData show(std::move(shown));
	Send(MessageName::MSG_SHOWMAINWINEREWARD, &show);
	// Cleared before the refresh message, so a receiver that reads the flag during the send sees
	// the ad as used.
	if (manager)
		manager->isAdReady = false;
	Send(MessageName::MSG_REFRESHADSTATE);
	TimeClock* clock = Clock();
	if (!clock)
		return;
	// The cool-down call comes before the save, so the save runs with the clock already updated.
	clock->RewardAdCd();
	if (clock->links.save)
		clock->links.save->SaveGame();
	else
		Missing("save centre", "the save after the free diamonds");
}

// The message carries only the kind, 0 for a level-up and 1 for a clear. The streamer travels in
// grantedHeroId, which is set just for the duration of the send, so a receiver that reads it later
// finds 0.
void AdEvent::OnHeroTraining(const RewardRequest& request, int32_t kind)
{
	grantedHeroId = request.heroId;
	const MessageData data(kind);
	Send(MessageName::MSG_TRAININGBYAD, &data);
	grantedHeroId = 0;
}

void AdEvent::OnChallengeResurgence()
{
	Send(MessageName::MSG_CHALLENGEWATCHAD);
}

void AdEvent::OnResetAttribute()
{
	TimeClock* clock = Clock();
	if (!clock)
		return;
	if (clock->links.danmaku)
		clock->links.danmaku->InitDanmaku();
	else
		Missing("danmaku manager", "the new room attributes");
	clock->ResetDanmakuTime();
}

void AdEvent::OnResetBoss(int32_t slot)
{
	TimeClock* clock = Clock();
	if (clock && clock->links.battle) {
		// Valid slots run from 0 to the count minus 1: with 3 slots, 2 passes and 3 is refused.
		if (slot < 0 || slot >= clock->links.battle->BossSlotCount()) {
			platform::Log::warning("Reward", "no boss slot {0}; nothing is reset", slot);
			return;
		}
		clock->links.battle->ResetBoss(slot);
	} else {
		// Reached when either the clock or its battle link is null.
		Missing("battle manager", "the boss reset");
	}
}

void AdEvent::OnResetBox()
{
	Send(MessageName::MSG_RESETBOXBYAD);
}

void AdEvent::OnAddDanmaku()
{
	Send(MessageName::MSG_ADDDANMAKUBYAD);
}
