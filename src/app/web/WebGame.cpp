/*
 * Boots the game into a window front end and advances it one browser frame at a time, while
 * keeping the page's stored files up to date. start must succeed before frame runs, since frame
 * uses the front end that start creates. A frame pumps input, steps the engine, checks for a
 * start-up error, draws, then updates the timing figures and decides whether to ask the page to
 * persist. The away flag links hidden, shown and frame, and a non-empty failed text stops further
 * frames.
 */
#include "app/web/WebGame.h"

#include "app/StartupReport.h"
#include "app/WindowFrontEnd.h"

#include "ads/AdManager.h"
#include "ads/ServiceSettings.h"
#include "battle/BattleManager.h"
#include "bot/PlayFigures.h"
#include "core/GameManager.h"
#include "core/StartupError.h"
#include "game/GameBoot.h"
#include "office/MapManager.h"
#include "save/SaveCenter.h"
#include "time/TimeClock.h"

#include "platform/Log.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

WebGame::WebGame() = default;

// Defined here because destroying the unique_ptr needs the full WindowFrontEnd type, which the
// header only forward-declares.
WebGame::~WebGame() = default;

bool WebGame::start(const WebSettings& settings, std::string& error)
{
	frontEnd = CreateWindowFrontEnd();
	if (!frontEnd) {
		error = "this build has no window front end";
		return false;
	}
	GameBoot::Reset();
	BootSettings boot;
	boot.dataFolder = settings.dataFolder;
	boot.contentRoot = settings.contentRoot;
	if (!frontEnd->open(engine, WindowFrontEnd::Screen::Window, error))
		return false;

	// The same settings file as on the desktop, in the page's data folder; an
	// address given to the page wins.
	std::string warning;
	ServiceSettings services = ServiceSettings::Load(boot.dataFolder / ServiceSettings::kFileName, warning);
	if (!warning.empty())
		platform::Log::always(platform::LogLevel::Warning, "Settings", warning);
	if (!settings.timeURL.empty())
		services.timeURL = settings.timeURL;
	// Both Configure calls come before GameBoot::Start, so the settings are in place when the game
	// boots.
	TimeClock::Configure(services.timeURL);
	AdManagerSettings ads;
	ads.ads = services.ads;
	ads.analytics = services.analytics;
	ads.dataFolder = boot.dataFolder;
	AdManager::Configure(std::move(ads));

	GameBoot::Start(engine, boot);
	AdManager::Instance();
	return true;
}

bool WebGame::frame(double nowMillis)
{
	if (!failed.empty())
		return false;
	// A frame arriving while still marked away counts as the return, even if shown was not called
	// first.
	if (away)
		shown(nowMillis);
	// The first frame has lastMillis at -1 and steps 0 seconds. Later, 1000 to 1016 ms gives
	// 0.016, while a 2 second stall is clamped to 0.25.
	double delta = lastMillis < 0 ? 0.0 : (nowMillis - lastMillis) / 1000.0;
	lastMillis = nowMillis;
	delta = std::clamp(delta, 0.0, kLongestFrameSeconds);
	const double began = emscripten_get_now();
	frontEnd->pumpEvents(engine);
	engine.step(delta);
	// Checked after the step and before drawing, so a failed start is neither presented nor
	// counted; the kept message makes later calls return false at once.
	if (const auto& message = StartupError::Message()) {
		failed = *message;
		platform::Log::always(platform::LogLevel::Error, "Boot", *message);
		return false;
	}
	frontEnd->present(engine);
	++frames;
	countFrame(emscripten_get_now() - began, delta * 1000.0);
	persistIfDue(nowMillis);
	return true;
}

// Sums until 120 frames are in, then publishes and restarts: 600 ms of work in total gives an
// average of 5. The gap passed in is the clamped delta, so a long stall adds at most 250 ms.
void WebGame::countFrame(double workMillis, double gapMillis)
{
	workSum += workMillis;
	workWorst = std::max(workWorst, workMillis);
	gapSum += gapMillis;
	if (++windowFrames < kFrameWindow)
		return;
	lastWorkAvg = workSum / windowFrames;
	lastWorkWorst = workWorst;
	lastGapAvg = gapSum / windowFrames;
	workSum = workWorst = gapSum = 0;
	windowFrames = 0;
}

void WebGame::persistIfDue(double nowMillis)
{
	const SaveCenter* save = SaveCenter::Existing();
	const int64_t saves = save ? save->WritesDone() : 0;
	// Either trigger resets both marks, so a save also restarts the five-second wait.
	if (saves != savesSeen || nowMillis - lastPersistMillis >= kPersistSeconds * 1000.0) {
		savesSeen = saves;
		lastPersistMillis = nowMillis;
		persist();
	}
}

void WebGame::persist()
{
	++persistRequests;
	EM_ASM({
		if (Module.agencyPersist)
			Module.agencyPersist();
	});
}

void WebGame::hidden()
{
	// A repeated hide must not record the leaving time again.
	if (away || !failed.empty())
		return;
	away = true;
	// As at quit: the time the player left, and a save.
	if (TimeClock* clock = TimeClock::Existing(); clock && clock->OfflineDone())
		clock->RecordGameOut();
	persist();
}

void WebGame::shown(double nowMillis)
{
	if (!away)
		return;
	away = false;
	// Restarting from now keeps the time away out of the next delta; it is left to ComeBack
	// instead.
	lastMillis = nowMillis;
	if (TimeClock* clock = TimeClock::Existing(); clock && clock->ComeBack())
		++absences;
}

std::string WebGame::status() const
{
	nlohmann::json out;
	out["frames"] = frames;
	out["interactive"] = StartupReport::Interactive(engine);
	out["failed"] = failed;
	const SaveCenter* save = SaveCenter::Existing();
	out["loadedSave"] = save && save->isLoadSave;
	out["savesWritten"] = save ? save->WritesDone() : 0;
	out["savesFailed"] = save ? save->WritesFailed() : 0;
	out["persistRequests"] = persistRequests;
	out["absences"] = absences;
	out["frameWorkMsAvg"] = lastWorkAvg;
	out["frameWorkMsWorst"] = lastWorkWorst;
	out["frameGapMsAvg"] = lastGapAvg;
	SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(1));
	SDL_RendererInfo info{};
	if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
		out["renderer"] = info.name;
	const TimeClock* clock = TimeClock::Existing();
	out["offlineDone"] = clock && clock->OfflineDone();
	// These keys, like the player's figures below, are absent until their source exists, so
	// readers must allow for missing ones.
	if (clock) {
		out["shopRefreshLeft"] = clock->LeftTime();
		out["danmakuRefreshLeft"] = clock->DanmakuTime();
		out["giftBoxLeft"] = clock->BoxTime();
	}
	if (const GameManager* game = GameManager::Existing(); game && game->isInitOk) {
		const PlayFigures f = PlayFigures::Read(*game, BattleManager::Existing(), MapManager::Existing());
		out["views"] = f.views;
		out["diamonds"] = f.diamonds;
		out["subscribers"] = f.subscribers;
		out["skillPoints"] = f.skillPoints;
		out["exp"] = f.exp;
		out["streamers"] = f.streamers;
		out["team"] = f.team;
	}
	return out.dump();
}
