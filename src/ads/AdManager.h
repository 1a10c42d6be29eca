#pragma once

// The game side of rewarded ads and analytics: a persistent scene singleton
// that owns the chosen ad service, the reward flow (pending request, notices
// queued from any thread and handled here once a frame) and the analytics.
// It also keeps `isAdReady`, whether the free-diamond ad can be watched: true
// in a new game, false after that reward until the clock's reward-ad
// cool-down calls AdReady.
//
// The program gives it its settings with Configure before it is made.

#include "ads/AdService.h"
#include "ads/AdSettings.h"
#include "ads/Analytics.h"
#include "ads/AnalyticsSettings.h"
#include "ads/IAdRewardContext.h"
#include "ads/RewardAdFlow.h"

#include "core/SceneSingleton.h"

#include "time/IClockAd.h"

#include <filesystem>
#include <memory>
#include <string_view>

class LocalAdService;
class MessageData;
class MessageManager;

struct AdManagerSettings {
	AdSettings ads;
	AnalyticsSettings analytics;
	// Where the built-in analytics file goes; empty: no analytics file.
	std::filesystem::path dataFolder;
};

class AdManager : public SceneSingleton<AdManager>, public IClockAd {
public:
	static constexpr std::string_view kName = "AdManager";

	// The settings the next AdManager is made with, and a service to use
	// instead of the one they name (tests, a platform's own).
	static void Configure(AdManagerSettings settings, std::unique_ptr<AdService> service = nullptr);

	AdManager();
	~AdManager() override;

	// Shows an ad for AdEvent's current request (granted at once with the debug switch).
	RewardAdFlow::ShowResult ShowRewardAd();
	void AdReady() override;

	// The built-in service when it was chosen (its panel reads and closes it), else null.
	LocalAdService* LocalService() const;
	const RewardAdFlow& Flow() const;
	Analytics* AnalyticsEvents() const;
	void Send(std::string_view key, const MessageData* data = nullptr) const;

protected:
	void OnSingletonCreate() override;
	void onFirstFrame() override;
	void onFrame() override;

private:
	platform::Routine NewGameReady();

public:
	bool isAdReady = false;
	IAdRewardContext* context = nullptr;
	// The bus the grants' messages go on; empty: the game manager's.
	MessageManager* bus = nullptr;

private:
	std::unique_ptr<AdService> service;
	LocalAdService* local = nullptr;
	std::unique_ptr<RewardAdFlow> flow;
	std::unique_ptr<Analytics> analytics;
};
