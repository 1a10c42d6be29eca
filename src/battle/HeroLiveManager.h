#pragma once

// The passive income of the streamers working in the office: once a second of game time each
// one counts on and is paid every interval, the income per currency is summed for the currency
// bar, and the time the game was closed is paid in whole intervals, at most four hours of it.

#include "battle/OfflineReport.h"
#include "core/SceneSingleton.h"
#include "data/HeroLiveData.h"
#include "time/IClockOfflineReward.h"

#include "platform/OrderedMap.h"
#include "platform/Routine.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class Hero;

class HeroLiveManager : public SceneSingleton<HeroLiveManager>, public IClockOfflineReward {
public:
	static constexpr std::string_view kName = "HeroLiveManager";
	static constexpr int64_t kOfflineCap = 4 * 3600;

	int32_t GetSingleRewardTotal(int32_t type) const;
	void GetOfflineReward(int64_t elapsedSeconds) override;
	int64_t OfflineCapSeconds() const override;
	// The last payout that paid anything (serial 0: none yet); set before "ShowMainWinReward" is sent.
	const OfflineReport& LastOfflineReport() const { return lastOfflineReport; }

public:
	platform::OrderedMap<int32_t, HeroLiveInfo> itemDic;

protected:
	void OnSingletonCreate() override;
	void onFirstFrame() override;

private:
	platform::Routine Income();
	const std::vector<std::shared_ptr<Hero>>* Working() const;

	OfflineReport lastOfflineReport;
};
