#include "time/TimeClock.h"

#include "core/LogUtil.h"
#include "core/MessageData.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "core/StartupTrace.h"

#include "net/NetworkTime.h"
#include "net/OfflineRules.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr int32_t kRewardAdSeconds = 300;
// How long past its own limit the quit waits for a request that will not end.
[[maybe_unused]] constexpr double kQuitGraceSeconds = 0.5;

// Function-local statics exist from their first use, so Configure works before any clock has been
// made.
std::string& ConfiguredURL()
{
	static std::string url;
	return url;
}

std::function<int64_t()>& ConfiguredSystemClock()
{
	static std::function<int64_t()> clock;
	return clock;
}

// Looked up anew for each request, so a changed source also serves the running clock's next
// request, unlike the address, which a clock copies once when it is created.
net::NetworkTime::SystemClock SystemClock()
{
	if (ConfiguredSystemClock())
		return ConfiguredSystemClock();
	return net::NetworkTime::systemSeconds;
}

} // namespace

void TimeClock::Configure(std::string timeURL)
{
	ConfiguredURL() = std::move(timeURL);
}

void TimeClock::ConfigureSystemClock(std::function<int64_t()> systemClock)
{
	ConfiguredSystemClock() = std::move(systemClock);
}

// Constructor and destructor are defined here because the unique_ptr member needs the full
// NetworkTime type, which the header only declares.
TimeClock::TimeClock() = default;
TimeClock::~TimeClock() = default;

// The periods are public so the design can tune them, but every run starts
// from the game's values.
void TimeClock::OnSingletonCreate()
{
	refreshTime = 1800;
	danmakuRefreshTime = 600;
	giftBoxRefreshTime = 3600;
	adFrefreshTime = 300;
	timeURL = ConfiguredURL();
}

void TimeClock::onFirstFrame()
{
	// The flag is read once, on the first frame. If it is turned off later, this routine still
	// asks, and the offlineAsked guard in OfflineTime lets only the first of the two requests
	// through.
	if (offlineAtStart)
		startRoutine(OfflineWhenStarted(), std::string(kOfflineRoutine));
}

void TimeClock::onQuit()
{
	RecordGameOut();
}

int32_t TimeClock::LeftTime() const
{
	return time;
}

void TimeClock::SetLeftTime(int32_t value)
{
	// Stopping at 0 lets the countdown test for the end right after writing. On the last tick an
	// open shop gets two messages, one with 0 and one with the full period.
	time = std::max(0, value);
	if (links.shop && links.shop->IsShowShop()) {
		const MessageData data(time);
		Send(MessageName::MSG_REFRESHTIME, &data);
	}
}

int32_t TimeClock::DanmakuTime() const
{
	return danmakuTime;
}

void TimeClock::SetDanmakuTime(int32_t value)
{
	danmakuTime = std::max(0, value);
	// The message carries no value, so a listener has to read DanmakuTime itself.
	if (links.battle && links.battle->IsShowBattle())
		Send(MessageName::MSG_REFRESHATTRIBUTETIME);
}

int32_t TimeClock::BoxTime() const
{
	return boxTime;
}

void TimeClock::SetBoxTime(int32_t value)
{
	boxTime = std::max(0, value);
	// Sent on every write, as no window is checked first.
	const MessageData data(boxTime);
	Send(MessageName::MSG_REFRESHBOXTIME, &data);
}

int32_t TimeClock::BossChallengeTime() const
{
	return bossChallengeTime;
}

void TimeClock::SetBossChallengeTime(int32_t value)
{
	// Capped at 45 but with no lower bound, so callers pass values from 0 up.
	bossChallengeTime = std::min(challengeTime, value);
	Send(MessageName::MSG_REFRESHBOSSHP);
}

int32_t TimeClock::RewardAdTime() const
{
	return rewardAdTime;
}

// A loaded game keeps its saved timers, the box ad's too; its countdown
// started here is one of the two box-ad countdowns of a start.
void TimeClock::StartTime(bool isNewGame)
{
	newGame = isNewGame;
	if (isNewGame) {
		SetDanmakuTime(danmakuRefreshTime);
		SetLeftTime(refreshTime);
		SetBoxTime(giftBoxRefreshTime);
		AdTime = adFrefreshTime;
	}
	startTimeDone = true;
	if (isNewGame) {
		LeaderAdCd();
		return;
	}
	// A loaded game's box ad goes on from where the save left it: a restart must not put
	// five minutes back on it. It still gets the second countdown a start always had.
	startRoutine(BoxAdCountdown(), std::string(kBoxAdRoutine));
	stopRoutine(kGiftBoxRoutine);
}

void TimeClock::RecordTime()
{
	StartupTrace::Note("TimeClock.RecordTime");
	// Without a save centre to set the timers up they would all start at 0
	// and refresh everything in the first second; start them as a new game.
	if (!startTimeDone) {
		LogUtil::Log("Time", "no save was read before the clock started; the timers start as in a new game");
		StartTime(true);
	}
	// Call this once per run: a second set of countdowns on the same counters would make them run
	// twice as fast. The free-diamond ad and the refused tasks are not started here, because their
	// saved times are first settled by the offline step.
	startRoutine(ShopCountdown(), std::string(kShopRoutine));
	startRoutine(DanmakuCountdown(), std::string(kDanmakuRoutine));
	startRoutine(BossCountdown(), std::string(kBossRoutine));
	startRoutine(GiftBoxCountdown(), std::string(kGiftBoxRoutine));
	startRoutine(BoxAdCountdown(), std::string(kBoxAdRoutine));
	startRoutine(MinuteLog(), "MinuteLog");
}

void TimeClock::OfflineTime()
{
	// The flag stays set after the step has ended, so further calls do nothing until ComeBack
	// clears it. That keeps the same absence from being paid twice.
	if (offlineAsked)
		return;
	offlineAsked = true;
	startRoutine(OfflineStep(), std::string(kOfflineRoutine));
}

bool TimeClock::ComeBack()
{
	// Both flags are needed: asked without done means a reading is still pending, and a second
	// step would replace the request being polled.
	if (!offlineAsked || !offlineDone)
		return false;
	offlineAsked = false;
	offlineDone = false;
	OfflineTime();
	return true;
}

void TimeClock::ResetDanmakuTime()
{
	SetDanmakuTime(danmakuRefreshTime);
}

void TimeClock::StartChallenge()
{
	// Counts on from the current BossChallengeTime without resetting it. From 0 the challenge
	// lasts 45 seconds; from 40 it would last 5.
	startRoutine(ChallengeCountup(), std::string(kChallengeRoutine));
}

void TimeClock::StopChallenge()
{
	stopRoutine(kChallengeRoutine);
}

void TimeClock::ChallengePause(bool isPause)
{
	// The scale belongs to the whole engine, so a pause also halts the shop, box and skill timers.
	// Resuming sets it to 1, whatever it was before.
	engine().setTimeScale(isPause ? 0.0f : 1.0f);
}

void TimeClock::SkillCd(ICoolingSkill* skill)
{
	if (!skill)
		return;
	const int32_t id = skill->SkillId();
	// An id already in the list has a running countdown. A second one would take the frame time
	// off the same skill twice, so the call is dropped.
	if (std::find(skillOnCDList.begin(), skillOnCDList.end(), id) != skillOnCDList.end())
		return;
	skillOnCDList.push_back(id);
	startRoutine(SkillCountdown(skill), std::string(kSkillRoutine));
}

void TimeClock::GiftBoxCd()
{
	// The time is set first, because the countdown ends at once when it finds 0.
	SetBoxTime(giftBoxRefreshTime);
	startRoutine(GiftBoxCountdown(), std::string(kGiftBoxRoutine));
}

void TimeClock::LeaderAdCd()
{
	AdTime = adFrefreshTime;
	startRoutine(BoxAdCountdown(), std::string(kBoxAdRoutine));
	stopRoutine(kGiftBoxRoutine);
}

void TimeClock::TaskReset(int32_t select)
{
	startRoutine(TaskCountdown(select), std::string(kTaskRoutine));
}

void TimeClock::RewardAdCd()
{
	// Must precede the start of the routine, which returns immediately on a counter of 0.
	rewardAdTime = kRewardAdSeconds;
	startRoutine(RewardAdCountdown(), std::string(kRewardAdRoutine));
}

bool TimeClock::StartTimeDone() const
{
	return startTimeDone;
}

bool TimeClock::IsNewGame() const
{
	return newGame;
}

bool TimeClock::OfflineDone() const
{
	return offlineDone;
}

const std::optional<net::TimeReading>& TimeClock::LastReading() const
{
	return lastReading;
}

platform::Routine TimeClock::ShopCountdown()
{
	for (;;) {
		co_await platform::WaitSeconds{1.0};
		SetLeftTime(LeftTime() - 1);
		if (LeftTime() <= 0) {
			// The full period is written before the owner is called, so RefreshGoods already sees
			// the new countdown. With no shop linked the timer still restarts, and the next try
			// comes a whole period later.
			SetLeftTime(refreshTime);
			if (links.shop)
				links.shop->RefreshGoods();
			else
				Missing("shop manager", "RefreshGoods");
		}
	}
}

platform::Routine TimeClock::DanmakuCountdown()
{
	for (;;) {
		co_await platform::WaitSeconds{1.0};
		SetDanmakuTime(DanmakuTime() - 1);
		if (DanmakuTime() <= 0) {
			SetDanmakuTime(danmakuRefreshTime);
			if (links.danmaku)
				links.danmaku->InitDanmaku();
			else
				Missing("danmaku manager", "InitDanmaku");
		}
	}
}

platform::Routine TimeClock::BossCountdown()
{
	for (;;) {
		co_await platform::WaitSeconds{1.0};
		// Read again on every tick, so a battle manager that connects late is picked up. Its
		// absence is passed over silently, since a message here would repeat each second.
		IClockBattle* battle = links.battle;
		if (!battle)
			continue;
		for (int32_t k = 0; k < battle->BossSlotCount(); ++k) {
			const int32_t left = battle->BossLeftTime(k);
			// Skips slots with no reset pending, both 0 and -1, so -1 is never counted further
			// down.
			if (left <= 0)
				continue;
			battle->SetBossLeftTime(k, left - 1);
			// A slot at 1 is written as 0 and reset in the same tick, so it is not left at 0 for
			// the check above to skip.
			if (left - 1 <= 0)
				battle->ResetBoss(k);
		}
		if (battle->IsShowBoss())
			Send(MessageName::MSG_REFESHBOSSTIME);
	}
}

platform::Routine TimeClock::GiftBoxCountdown()
{
	// A box that is already at 0 has been announced, so nothing is counted and RefreshBox is not
	// called again. After running out, the routine ends, and GiftBoxCd starts the next round.
	if (BoxTime() <= 0)
		co_return;
	for (;;) {
		co_await platform::WaitSeconds{1.0};
		SetBoxTime(BoxTime() - 1);
		if (BoxTime() <= 0) {
			if (links.leader)
				links.leader->RefreshBox();
			else
				Missing("leader manager", "RefreshBox");
			co_return;
		}
	}
}

// Unclamped, as the stored box-ad time always was: with the two countdowns of
// a start both running, the second one takes it to -1 and refreshes again.
platform::Routine TimeClock::BoxAdCountdown()
{
	if (AdTime <= 0)
		co_return;
	for (;;) {
		co_await platform::WaitSeconds{1.0};
		// Two countdowns sharing 300 use it up in 150 seconds: one of them reaches 0 and ends, and
		// a second later the other writes -1 and ends too.
		AdTime -= 1;
		if (AdTime <= 0) {
			if (links.leader)
				links.leader->RefreshAd();
			else
				Missing("leader manager", "RefreshAd");
			co_return;
		}
	}
}

platform::Routine TimeClock::RewardAdCountdown()
{
	if (rewardAdTime <= 0)
		co_return;
	for (;;) {
		co_await platform::WaitSeconds{1.0};
		rewardAdTime = std::max(0, rewardAdTime - 1);
		if (rewardAdTime == 0) {
			if (links.ad)
				links.ad->AdReady();
			else
				Missing("ad manager", "AdReady");
			co_return;
		}
	}
}

platform::Routine TimeClock::TaskCountdown(int32_t select)
{
	for (;;) {
		co_await platform::WaitSeconds{1.0};
		IClockTasks* tasks = links.tasks;
		// The slot is checked on every tick because the number of slots may change during the
		// wait. A bad index or an absent manager ends this countdown for good instead of trying
		// again.
		if (!tasks || select < 0 || select >= tasks->TaskSlotCount()) {
			Missing("task manager", "TaskTime");
			co_return;
		}
		// The time is read back after the write, so the manager's own clamping decides the test
		// below. A slot that starts at 0 is therefore refilled one second later.
		tasks->SetTaskTime(select, tasks->TaskTime(select) - 1);
		if (tasks->TaskTime(select) <= 0) {
			tasks->ResetTask(select);
			co_return;
		}
	}
}

platform::Routine TimeClock::ChallengeCountup()
{
	for (;;) {
		co_await platform::WaitSeconds{1.0};
		SetBossChallengeTime(BossChallengeTime() + 1);
		// With a limit of 45 this is true once the count reaches 45, as 44 is not greater than 44.
		if (BossChallengeTime() > challengeTime - 1) {
			// The battle manager stops this count-up from ChallengeEnd; ending
			// here as well keeps a missing battle manager from ending it again
			// every second.
			if (links.battle)
				links.battle->ChallengeEnd(false);
			else
				Missing("battle manager", "ChallengeEnd");
			co_return;
		}
	}
}

platform::Routine TimeClock::SkillCountdown(ICoolingSkill* skill)
{
	// The id is kept in the routine, so removing it from the list does not need the skill after
	// SetReady.
	const int32_t id = skill->SkillId();
	for (;;) {
		co_await platform::EndOfFrame{};
		skill->SetLeftTime(skill->LeftTime() - static_cast<float>(engine().deltaTime()));
		if (skill->LeftTime() <= 0.0f) {
			// The id is still listed during this call, so a SkillCd for the same skill made from
			// inside SetReady is ignored.
			skill->SetReady();
			std::erase(skillOnCDList, id);
			co_return;
		}
	}
}

// A debug run shows the standing timers once a minute of game time.
platform::Routine TimeClock::MinuteLog()
{
	for (;;) {
		co_await platform::WaitSeconds{60.0};
		LogUtil::Log("Time", "shop {0} s, attributes {1} s, gift box {2} s, box ad {3} s, free diamonds {4} s", time,
			danmakuTime, boxTime, AdTime, rewardAdTime);
	}
}

platform::Routine TimeClock::OfflineWhenStarted()
{
	co_await platform::WaitUntil{[this] {
		const bool* started = links.isInitOk;
		return started && *started;
	}};
	OfflineTime();
}

// The reading is taken on the worker and polled here once a frame, so the
// frame loop never waits on the network.
platform::Routine TimeClock::OfflineStep()
{
	// A fresh request for each step. It lives in a member because the wait below polls it over
	// many frames, and the flags in ComeBack make sure the previous one has finished before it is
	// replaced.
	networkTime = std::make_unique<net::NetworkTime>(timeURL, SystemClock());
	networkTime->request(net::NetworkTime::kStartTimeoutSeconds);
	std::optional<net::TimeReading> reading;
	// Capturing the local by reference works because it lives in the routine's frame, which lasts
	// through the wait.
	co_await platform::WaitUntil{[this, &reading] {
		reading = networkTime->poll();
		return reading.has_value();
	}};
	ApplyOfflineReading(*reading);
	// Set only after the reading has been applied, so ComeBack cannot begin a new step halfway
	// through this one.
	offlineDone = true;
}

void TimeClock::ApplyOfflineReading(const net::TimeReading& reading)
{
	lastReading = reading;
	lastReadingAt = std::chrono::steady_clock::now();
	const net::OfflineStart start = net::OfflineRules::settleStart(stamp, reading);

	if (start.advanceTimers) {
		if (start.elapsed > 0 && links.offlineReward)
			links.offlineReward->GetOfflineReward(start.elapsed);
		else if (start.elapsed > 0)
			Missing("live earnings", "GetOfflineReward");
		CalculateOfflineTime(start.elapsed);
	} else if (start.startSavedCountdowns) {
		StartSavedCountdowns();
	}
	if (start.storeTime)
		stamp = *start.storeTime;
	if (reading.ok) {
		anchored = true;
		anchorSeconds = reading.seconds;
		anchorMicros = engine().realMicros();
	}
	// The stamp goes to disk in the same file as what was paid.
	if (start.save)
		Save("offline time");

	switch (start.outcome) {
	case net::OfflineOutcome::Settled:
		LogUtil::Log("Time", "Off-Line Time:{0}", start.elapsed);
		break;
	case net::OfflineOutcome::NoStamp:
		LogUtil::Log("Time", "Off-Line Time:{0}", start.elapsed);
		LogUtil::Log("Time", "no time the game can trust was stored; nothing is owed for the time away");
		break;
	case net::OfflineOutcome::ClockBehind:
		LogUtil::Log("Time", "Off-Line Time:{0}", start.elapsed);
		LogUtil::Warning("Time", "the stored time is later than now; nothing is paid until the clock passes it");
		break;
	case net::OfflineOutcome::RequestFailed:
		LogUtil::Warning("Time", "no network time; the absence is settled at the next start");
		break;
	}
}

void TimeClock::LoadStamp(int64_t seconds)
{
	stamp = seconds > 0 ? seconds : 0;
}

int64_t TimeClock::StampNow() const
{
	if (!anchored)
		return stamp;
	const int64_t ran = std::max<int64_t>(0, engine().realMicros() - anchorMicros) / 1000000;
	return std::max(stamp, anchorSeconds + ran);
}

bool TimeClock::Settled() const
{
	return anchored;
}

std::optional<int64_t> TimeClock::OfflineCapFullAt() const
{
	if (!links.offlineReward)
		return std::nullopt;
	return net::OfflineRules::forecast(StampNow(), links.offlineReward->OfflineCapSeconds()).capFullAt;
}

void TimeClock::CalculateOfflineTime(int64_t elapsed)
{
	using net::OfflineRules;
	if (elapsed < 0)
		elapsed = 0;
	// The values fit: a remainder is below its period, and a difference is
	// taken only while the absence is shorter than what was left.
	const auto periodic = [&](int32_t remaining, int32_t period, auto write, auto refresh) {
		const net::TimerAdvance advance = OfflineRules::periodic(remaining, period, elapsed);
		if (advance.refresh) {
			// Written before the refresh, as in the live countdowns, so the owner sees a full
			// timer while it refreshes. The write below then puts in what is really left, and it
			// also runs when nothing was refreshed.
			write(period);
			refresh();
		}
		write(static_cast<int32_t>(advance.remaining));
	};

	periodic(LeftTime(), refreshTime, [this](int32_t v) { SetLeftTime(v); }, [this] {
		if (links.shop)
			links.shop->RefreshGoods();
		else
			Missing("shop manager", "RefreshGoods");
	});
	periodic(DanmakuTime(), danmakuRefreshTime, [this](int32_t v) { SetDanmakuTime(v); }, [this] {
		if (links.danmaku)
			links.danmaku->InitDanmaku();
		else
			Missing("danmaku manager", "InitDanmaku");
	});
	periodic(BoxTime(), giftBoxRefreshTime, [this](int32_t v) { SetBoxTime(v); }, [this] {
		if (links.leader)
			links.leader->RefreshBox();
		else
			Missing("leader manager", "RefreshBox");
	});
	// AdTime has no setter, so this write sends no message and is not clamped.
	periodic(AdTime, adFrefreshTime, [this](int32_t v) { AdTime = v; }, [this] {
		if (links.leader)
			links.leader->RefreshAd();
		else
			Missing("leader manager", "RefreshAd");
	});

	const net::TimerAdvance ad = OfflineRules::rewardAd(rewardAdTime, elapsed);
	if (ad.refresh) {
		rewardAdTime = 0;
		if (links.ad)
			links.ad->AdReady();
		else
			Missing("ad manager", "AdReady");
	} else {
		rewardAdTime = static_cast<int32_t>(ad.remaining);
		// RecordTime leaves this countdown out, so after a load it begins here, from the time that
		// is left once the absence is taken off.
		startRoutine(RewardAdCountdown(), std::string(kRewardAdRoutine));
	}

	if (IClockTasks* tasks = links.tasks) {
		for (int32_t i = 0; i < tasks->TaskSlotCount(); ++i) {
			const net::TimerAdvance task = OfflineRules::taskSlot(tasks->TaskTime(i), elapsed);
			if (task.restartCountdown) {
				// The reduced time goes in before TaskReset, because the countdown works from the
				// manager's stored value.
				tasks->SetTaskTime(i, static_cast<int32_t>(task.remaining));
				TaskReset(i);
			} else if (task.refresh) {
				tasks->ResetTask(i);
			}
		}
	}

	if (IClockBattle* battle = links.battle) {
		for (int32_t k = 0; k < battle->BossSlotCount(); ++k) {
			const int32_t left = battle->BossLeftTime(k);
			const net::TimerAdvance boss = OfflineRules::bossSlot(left, elapsed);
			if (boss.refresh)
				battle->ResetBoss(k);
			else if (boss.remaining != left)
				battle->SetBossLeftTime(k, static_cast<int32_t>(boss.remaining));
		}
	}
}

// A start without a usable reading advances nothing, but the free-diamond ad
// and refused tasks must still count down from where the save left them, or
// they would stand still for the whole run.
void TimeClock::StartSavedCountdowns()
{
	// An absence of 0 asks the rule only whether the ad had already run out when the game was
	// saved. If so it is announced now; otherwise the counter keeps its saved value.
	const net::TimerAdvance ad = net::OfflineRules::rewardAd(rewardAdTime, 0);
	if (ad.refresh) {
		rewardAdTime = 0;
		if (links.ad)
			links.ad->AdReady();
		else
			Missing("ad manager", "AdReady");
	} else {
		startRoutine(RewardAdCountdown(), std::string(kRewardAdRoutine));
	}
	if (IClockTasks* tasks = links.tasks) {
		for (int32_t i = 0; i < tasks->TaskSlotCount(); ++i) {
			if (net::OfflineRules::taskSlot(tasks->TaskTime(i), 0).restartCountdown)
				TaskReset(i);
		}
	}
}

// The quit waits for its answer (the process ends after the quit callbacks),
// but never longer than the quit limit and a short grace. The save is written
// whatever the request answered; only "time" depends on the answer.
void TimeClock::RecordGameOut()
{
	net::NetworkTime quitTime(timeURL, SystemClock());
	std::optional<net::TimeReading> reading;
#ifdef __EMSCRIPTEN__
	// A page answers a fetch only between frames, and one being hidden or
	// closed may get no more of them: the time is the last network reading
	// carried forward by the steady clock. The system clock answers at once.
	if (quitTime.usesSystemClock()) {
		quitTime.request(net::NetworkTime::kQuitTimeoutSeconds);
		reading = quitTime.poll();
	} else if (lastReading && lastReading->ok && lastReading->source == net::TimeSource::Network) {
		const auto since = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - lastReadingAt);
		reading = net::TimeReading::success(lastReading->seconds + since.count(), net::TimeSource::Network);
	}
#else
	quitTime.request(net::NetworkTime::kQuitTimeoutSeconds);
	const auto giveUp = std::chrono::steady_clock::now()
		+ std::chrono::duration<double>(net::NetworkTime::kQuitTimeoutSeconds + kQuitGraceSeconds);
	while (!(reading = quitTime.poll()) && std::chrono::steady_clock::now() < giveUp)
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
#endif
	if (!reading)
		reading = net::TimeReading::failure("the quit request did not end in time");
	lastReading = reading;
	lastReadingAt = std::chrono::steady_clock::now();

	const net::QuitRecord record = net::OfflineRules::settleQuit(StampNow(), anchored, *reading);
	if (record.storeTime)
		stamp = *record.storeTime;
	if (!anchored)
		LogUtil::Warning("Time", "the start's time was not settled; the time away is still owed");
	else if (!reading->ok)
		LogUtil::Warning("Time", "no network time at quit; the time played counts from the start's reading");
	// Gone: until the next reading the stamp stands still.
	anchored = false;
	if (record.save)
		Save("quit");
}

void TimeClock::Save(std::string_view why)
{
	if (links.save)
		links.save->SaveGame();
	else
		Missing("save centre", why);
}

void TimeClock::Missing(std::string_view owner, std::string_view action) const
{
	platform::Log::info("Time", "no {0} yet; {1} skipped", owner, action);
}

void TimeClock::Send(std::string_view key, const MessageData* data) const
{
	MessageManager* target = bus;
	if (!target)
		target = MessageManager::Bus();
	if (target)
		target->Send(key, data);
}
