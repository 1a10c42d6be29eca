#pragma once

// The game clock: the single owner of the game's wall-clock timers, a
// persistent scene singleton made at start-up. Once a second of game time it
// counts down the shop refresh (1800 s), the live room's attribute refresh
// (600 s), the leader's gift box (3600 s) and box ad (300 s), the
// free-diamond ad (300 s), each refused task slot and each boss slot; it
// counts up the 45-second boss challenge; and at the end of every frame it
// runs the active skills' cool-downs. All of them are routines waiting in game
// time, so a time scale of 0 (ChallengePause) stops every one at once. A
// countdown works on the shared counter: two countdowns on one counter take
// two seconds off per second.
//
// At start it asks the network time how long the game was closed, pays the
// offline income and advances every timer by that much (CalculateOfflineTime);
// at quit it records the network time again and saves. The absence is measured
// from the stamp: the time the game's state was settled up to. It is stored
// in the save file beside the records (so the paid income and its stamp
// become durable in one write) and mirrored into the preference "time" once a
// write holding it succeeded. While a run is settled the stamp runs on with
// the engine's real time from the reading that settled it, so a run killed
// without a quit is owed only the time after its last save. The rules for a
// missing stamp and a failed or backward reading are net::OfflineRules'.
//
// When a countdown runs out the clock calls its owner's refresh through
// `links` (ClockLinks).

#include "time/ClockLinks.h"
#include "time/ICoolingSkill.h"

#include "core/SceneSingleton.h"

#include "net/TimeReading.h"

#include "platform/Routine.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MessageData;
class MessageManager;
namespace net {
class NetworkTime;
}

class TimeClock : public SceneSingleton<TimeClock> {
public:
	static constexpr std::string_view kName = "TimeClock";
	static constexpr std::string_view kTimePreference = "time";
	static constexpr int32_t challengeTime = 45;
	// Routine names; the gift box and the challenge are stopped by name.
	static constexpr std::string_view kShopRoutine = "ShopTime";
	static constexpr std::string_view kDanmakuRoutine = "DanmakuTime";
	static constexpr std::string_view kBossRoutine = "BossTime";
	static constexpr std::string_view kGiftBoxRoutine = "GiftBoxTime";
	static constexpr std::string_view kBoxAdRoutine = "AdTime";
	static constexpr std::string_view kRewardAdRoutine = "RewardAdTime";
	static constexpr std::string_view kTaskRoutine = "TaskTime";
	static constexpr std::string_view kChallengeRoutine = "ChallengeTime";
	static constexpr std::string_view kSkillRoutine = "SkillCd";
	static constexpr std::string_view kOfflineRoutine = "OfflineTime";

	// The time-service address the next clock is made with (the settings
	// file, or --time-url); empty: the system clock serves.
	static void Configure(std::string timeURL);
	// Where "now" comes from when no address is set, for the next clock and
	// its requests; empty: the machine's clock. A simulated clock here lets a
	// headless run be away for hours in no time.
	static void ConfigureSystemClock(std::function<int64_t()> systemClock);

	TimeClock();
	~TimeClock() override;

	// The timers with rules on write.
	int32_t LeftTime() const;
	void SetLeftTime(int32_t value);
	int32_t DanmakuTime() const;
	void SetDanmakuTime(int32_t value);
	int32_t BoxTime() const;
	void SetBoxTime(int32_t value);
	int32_t BossChallengeTime() const;
	void SetBossChallengeTime(int32_t value);
	int32_t RewardAdTime() const;

	// Start-up: after the save was read (no save file: a new game), at the end
	// of the managers' start, and once the office is placed.
	void StartTime(bool isNewGame);
	void RecordTime();
	void OfflineTime();
	void CalculateOfflineTime(int64_t elapsed);
	// The player comes back to the game after being away: the offline step
	// runs again, as at a start, against the time recorded when they left
	// (RecordGameOut). False while an offline step is still waiting for its
	// reading, or before the first one was asked for.
	bool ComeBack();

	// Countdowns started by the game.
	void ResetDanmakuTime();
	void StartChallenge();
	void StopChallenge();
	void ChallengePause(bool isPause);
	void SkillCd(ICoolingSkill* skill);
	void GiftBoxCd();
	void LeaderAdCd();
	void TaskReset(int32_t select);
	void RewardAdCd();

	// Quit: records the network time (waiting at most the quit limit) and saves.
	void RecordGameOut();

	// The stamp: what the loaded save held (0: none the game can trust), and
	// the time the running game is settled up to now, never less than it.
	void LoadStamp(int64_t seconds);
	int64_t StampNow() const;
	// This run settled its start (a good reading after or without a stamp).
	bool Settled() const;
	// When the income of an absence that starts now reaches its cap, or
	// nothing while the game has no time it can trust.
	std::optional<int64_t> OfflineCapFullAt() const;

	// How the start went.
	bool StartTimeDone() const;
	bool IsNewGame() const;
	bool OfflineDone() const;
	const std::optional<net::TimeReading>& LastReading() const;

protected:
	void OnSingletonCreate() override;
	void onFirstFrame() override;
	void onQuit() override;

private:
	platform::Routine ShopCountdown();
	platform::Routine DanmakuCountdown();
	platform::Routine BossCountdown();
	platform::Routine GiftBoxCountdown();
	platform::Routine BoxAdCountdown();
	platform::Routine RewardAdCountdown();
	platform::Routine TaskCountdown(int32_t select);
	platform::Routine ChallengeCountup();
	platform::Routine SkillCountdown(ICoolingSkill* skill);
	platform::Routine OfflineStep();
	platform::Routine OfflineWhenStarted();
	platform::Routine MinuteLog();

	void ApplyOfflineReading(const net::TimeReading& reading);
	void StartSavedCountdowns();
	void Save(std::string_view why);
	void Missing(std::string_view owner, std::string_view action) const;
	void Send(std::string_view key, const MessageData* data = nullptr) const;

public:
	// Settings and periods.
	std::string timeURL;
	int32_t refreshTime = 1800;
	int32_t danmakuRefreshTime = 600;
	int32_t giftBoxRefreshTime = 3600;
	int32_t adFrefreshTime = 300;

	// Ids of the skills whose cool-down runs.
	std::vector<int32_t> skillOnCDList;
	// Seconds until the leader's box ad is ready; written directly.
	int32_t AdTime = 0;
	// Seconds until the free-diamond ad is ready; written directly.
	int32_t rewardAdTime = 0;

	// Until the office map exists to ask for the offline step once its tiles
	// are placed, the clock asks for it itself when the managers' start is
	// done. The map turns this off when it takes the call over.
	bool offlineAtStart = true;

	ClockLinks links;
	// The bus the clock's messages go on; empty: the game manager's.
	MessageManager* bus = nullptr;

private:
	int32_t time = 0;
	int32_t danmakuTime = 0;
	int32_t boxTime = 0;
	int32_t bossChallengeTime = 0;

	bool startTimeDone = false;
	bool newGame = false;
	bool offlineAsked = false;
	bool offlineDone = false;
	std::optional<net::TimeReading> lastReading;
	// When lastReading was taken, so a page can carry it forward without asking again.
	std::chrono::steady_clock::time_point lastReadingAt;
	std::unique_ptr<net::NetworkTime> networkTime;

	int64_t stamp = 0;
	// The reading that settled this run and the engine's real time then.
	bool anchored = false;
	int64_t anchorSeconds = 0;
	int64_t anchorMicros = 0;
};
