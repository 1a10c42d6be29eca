#include "ads/AdManager.h"

#include "ads/AdEvent.h"
#include "ads/AdLinks.h"
#include "ads/AnalyticsAccount.h"
#include "ads/JsonLinesAnalytics.h"
#include "ads/LocalAdService.h"

#include "core/GameInit.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"

#include "net/NetworkTime.h"

#include "time/TimeClock.h"

#include "platform/Engine.h"

namespace {

struct Pending {
	AdManagerSettings settings;
	std::unique_ptr<AdService> service;
};

Pending& Configured()
{
	static Pending pending;
	return pending;
}

} // namespace

void AdManager::Configure(AdManagerSettings settings, std::unique_ptr<AdService> service)
{
	Configured().settings = std::move(settings);
	Configured().service = std::move(service);
}

AdManager::AdManager() = default;

AdManager::~AdManager()
{
	// The flow unhooks itself from the service, so it goes first.
	flow.reset();
	if (TimeClock* clock = AdLinks::Get().clock; clock && clock->links.ad == this)
		clock->links.ad = nullptr;
}

// The service is chosen once, at creation; an "unavailable" service leaves
// every request refused. The debug switch is read here too: it never changes
// during a run.
void AdManager::OnSingletonCreate()
{
	Pending& pending = Configured();
	const AdManagerSettings& settings = pending.settings;
	service = pending.service ? std::move(pending.service) : settings.ads.createService();
	local = dynamic_cast<LocalAdService*>(service.get());
	flow = std::make_unique<RewardAdFlow>(service.get(), settings.ads.appId, settings.ads.placementId, GameInit::isDebug,
		[](const RewardRequest& request) { AdEvent::Grant(request); });

	std::unique_ptr<AnalyticsService> sink;
	if (settings.analytics.enabled && !settings.dataFolder.empty())
		sink = std::make_unique<JsonLinesAnalytics>(settings.dataFolder, net::NetworkTime::systemSeconds);
	analytics = std::make_unique<Analytics>(std::move(sink), settings.analytics);

	// The clock may come later in the start; then the routine below connects.
	if (TimeClock* clock = AdLinks::Get().clock)
		clock->links.ad = this;
}

void AdManager::onFirstFrame()
{
	flow->start();
	platform::Preferences& preferences = engine().preferences();
	const std::string account = AnalyticsAccount::load(
		[&preferences](std::string_view key) -> std::optional<std::string> {
			if (!preferences.hasKey(key))
				return std::nullopt;
			return preferences.getString(key);
		},
		[&preferences](std::string_view key, const std::string& value) { preferences.setString(key, value); });
	analytics->start(account);
	startRoutine(NewGameReady(), "NewGameReady");
}

void AdManager::onFrame()
{
	// The built-in video runs in real time: an ad is not paused with the game.
	if (local)
		local->update(engine().unscaledDeltaTime());
	flow->update();
}

// Whether this is a new game is known once the save centre has set the
// clock's timers up, which may be a few frames after this manager starts.
platform::Routine AdManager::NewGameReady()
{
	co_await platform::WaitUntil{[] {
		TimeClock* clock = AdLinks::Get().clock;
		return clock && clock->StartTimeDone();
	}};
	TimeClock* clock = AdLinks::Get().clock;
	clock->links.ad = this;
	if (clock->IsNewGame())
		isAdReady = true;
}

RewardAdFlow::ShowResult AdManager::ShowRewardAd()
{
	return flow->show(AdEvent::CurrentRequest());
}

void AdManager::AdReady()
{
	isAdReady = true;
	Send(MessageName::MSG_REFRESHADSTATE);
}

LocalAdService* AdManager::LocalService() const
{
	return local;
}

const RewardAdFlow& AdManager::Flow() const
{
	return *flow;
}

Analytics* AdManager::AnalyticsEvents() const
{
	return analytics.get();
}

void AdManager::Send(std::string_view key, const MessageData* data) const
{
	MessageManager* target = bus;
	if (!target)
		target = MessageManager::Bus();
	if (target)
		target->Send(key, data);
}
