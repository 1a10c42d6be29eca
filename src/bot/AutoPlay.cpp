#include "bot/AutoPlay.h"

#include "battle/BattleManager.h"
#include "bot/PlayFigures.h"
#include "game/GameManager.h"
#include "office/MapManager.h"
#include "time/TimeClock.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>

AutoPlay::AutoPlay(platform::Engine& engine, const BotSettings& settings)
	: engine(engine), settings(settings), simulated(engine, settings.startEpochSeconds)
{
}

// The clock must not call a simulated clock that is gone.
AutoPlay::~AutoPlay()
{
	TimeClock::ConfigureSystemClock({});
}

SimulatedClock& AutoPlay::clock()
{
	return simulated;
}

AutoPlayer* AutoPlay::player() const
{
	return bot;
}

void AutoPlay::Connect()
{
	TimeClock::Configure("");
	TimeClock::ConfigureSystemClock([this] { return simulated.Now(); });
}

AutoPlay::Result AutoPlay::Run(double seconds, std::ostream* csv, const std::function<bool()>& failed)
{
	Result result;
	const auto wallStart = std::chrono::steady_clock::now();
	// A save played before keeps its stored time; the simulated clock starts after it.
	simulated.StartNoEarlierThan(engine.preferences().getInt(TimeClock::kTimePreference, 0));

	platform::SceneObject* holder = engine.create("AutoPlayer");
	holder->setPersistent(true);
	bot = holder->add<AutoPlayer>();
	bot->Configure(settings);

	for (int i = 0; i < kBootFrames && !bot->Ready(); ++i) {
		engine.step(settings.frameSeconds);
		if (failed && failed()) {
			result.error = "the game did not start";
			return result;
		}
	}
	if (!bot->Ready()) {
		result.error = "the game did not start within the boot frames";
		return result;
	}

	if (csv)
		*csv << PlayFigures::CsvHeader() << "\n";
	// Minutes are the player's minutes: a challenge panel that stops the game's time still
	// takes the player's time.
	const int64_t start = engine.realMicros();
	const int64_t target = engine.realMicros() + static_cast<int64_t>(std::llround(seconds * 1e6));
	int64_t minute = 0;
	double nextAway = settings.playedSecondsPerDay;
	WriteRow(csv, result, minute++);
	// The loop counts manual-clock time, so the run ends whatever the time scale does.
	while (engine.realMicros() < target) {
		const double left = static_cast<double>(target - engine.realMicros()) / 1e6;
		engine.step(std::min(settings.frameSeconds, left));
		if (failed && failed()) {
			result.error = "the game stopped on a start-up error";
			return result;
		}
		if (onFrameShown && !onFrameShown())
			break;
		bot->AfterFrame();
		const double played = static_cast<double>(engine.realMicros() - start) / 1e6;
		while (played >= static_cast<double>(minute) * kMinuteSeconds)
			WriteRow(csv, result, minute++);
		if (played >= nextAway && bot->InLiveRoom()) {
			GoAway(result);
			nextAway += settings.playedSecondsPerDay;
		}
	}
	result.ok = true;
	result.gameSeconds = static_cast<double>(engine.realMicros() - start) / 1e6;
	result.frames = engine.frameCount();
	result.counters = bot->counters();
	result.awaySeconds = simulated.AwaySeconds();
	result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
	return result;
}

void AutoPlay::WriteRow(std::ostream* csv, Result& result, int64_t minute)
{
	GameManager* game = GameManager::Existing();
	if (!game)
		return;
	PlayFigures figures = PlayFigures::Read(*game, BattleManager::Existing(), MapManager::Existing());
	figures.minute = minute;
	figures.achievements = bot->counters().achievements;
	figures.tasksDone = bot->counters().tasksDone;
	result.lastRow = figures.CsvRow();
	++result.rows;
	if (csv)
		*csv << result.lastRow << "\n";
}

// The player closes the game (the clock records the time and saves), is away for hours, and
// opens it again: the offline step pays and advances every timer as at a start.
void AutoPlay::GoAway(Result& result)
{
	TimeClock* clock = TimeClock::Existing();
	if (!clock)
		return;
	clock->RecordGameOut();
	simulated.Away(settings.awaySecondsPerDay);
	if (clock->ComeBack()) {
		++result.absences;
		platform::Log::info("Bot", "away for {0} s", settings.awaySecondsPerDay);
	}
}

std::string AutoPlay::Summary(const Result& r)
{
	return fmt::format("autoplay: {0:.0f} game seconds, {1:.3f} s wall, {2} frames, {3} csv rows, {4} taps, "
					   "{5} draws, {6} level-ups, {7} rank-ups, {8} purchases, {9} fights won ({10} bosses), {11} lost, "
					   "{12} absences ({13} s away); last row {14}",
		r.gameSeconds, r.wallSeconds, r.frames, r.rows, r.counters.taps, r.counters.draws, r.counters.levelUps,
		r.counters.rankUps, r.counters.purchases, r.counters.fightsWon, r.counters.bossesWon, r.counters.fightsLost,
		r.absences, r.awaySeconds, r.lastRow);
}
