/*
 * Passes granted ad rewards on to an analytics service. Events get through once the switch is on,
 * a service exists and start has run; before that they are dropped, not kept for later.
 */
#include "ads/Analytics.h"

#include "platform/Log.h"

using platform::Log;

std::string_view Analytics::rewardName(RwardAdType type, bool bossChallenge)
{
	switch (type) {
	case RwardAdType::NormalDiamond: return "获取钻石";
	case RwardAdType::HeroLevelUp: return "广告升级";
	case RwardAdType::HeroClear: return "广告淬炼";
	case RwardAdType::ChallengeResurgence: return bossChallenge ? "挑战boss复活" : "主线boss复活";
	case RwardAdType::ResetAttribute: return "刷新直播间属性";
	case RwardAdType::ResetBoss: return "挑战boss刷新";
	case RwardAdType::ResetBox: return "Tibi礼包刷新";
	case RwardAdType::AddDanmaku: return "看广告添加弹幕";
	}
	// The empty name is the signal on which reportAdReward drops both of its events.
	return {};
}

Analytics::Analytics(std::unique_ptr<AnalyticsService> service, AnalyticsSettings settings)
	: service(std::move(service)), settings(std::move(settings))
{
}

bool Analytics::enabled() const
{
	return settings.enabled && service != nullptr;
}

void Analytics::start(const std::string& account)
{
	// A second call does nothing, so the service is started once and keeps its first account.
	if (!enabled() || started)
		return;
	Log::info("Analytics", "set-up begins");
	service->start(settings.appKey, settings.channel);
	service->setAccount(account);
	started = true;
	Log::info("Analytics", "set-up done");
}

void Analytics::reportAdReward(RwardAdType type, bool bossChallenge)
{
	if (!enabled() || !started)
		return;
	const std::string_view name = rewardName(type, bossChallenge);
	if (name.empty())
		return;
	service->onReward(1, "ad");
	service->onPurchase(std::string(name), 1, 1);
}
