// How fast the bot plays: game hours of headless autoplay on the shipped tables, from a new
// game, on one core. The target is a game-day in under 10 seconds of wall time; the counter
// game_s_per_wall_s says how far above or below it a run is (8640 is the line).
//
// Measured on the 15-core build machine, RelWithDebInfo, the same day's tables, with
//   build/bin/agency --headless --autoplay --seconds 86400 --seed 1 --content build/content
// (a game-day): 12.6 s wall / 12.2 s CPU before a still window tree stopped being walked every
// frame and behaviours without a fixed step stopped being called fifty times a game second;
// 8.3 s wall / 8.0 s CPU (47 MB peak) after. Run with a light machine load: check `uptime`.

#include "bot/AutoPlay.h"

#include "core/GameBoot.h"
#include "core/StartupError.h"
#include "data/DataInit.h"
#include "economy/GameHooks.h"
#include "save/SaveCenter.h"

#include "platform/Engine.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

void BM_AutoPlayHours(benchmark::State& state)
{
	const fs::path content = fs::path(AGENCY_SOURCE_DIR) / "content";
	const double seconds = static_cast<double>(state.range(0)) * 3600.0;
	double gameSeconds = 0;
	double wallSeconds = 0;
	for (auto _ : state) {
		state.PauseTiming();
		GameBoot::Reset();
		GameHooks::Reset();
		const fs::path folder = fs::temp_directory_path() / ("agency-bench-bot-" + std::to_string(::getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder);
		DataInit::tablesFolder = content / "tables";
		auto engine = std::make_unique<platform::Engine>();
		engine->random().seed(static_cast<uint64_t>(state.range(1)));
		auto play = std::make_unique<AutoPlay>(*engine, BotSettings{});
		play->Connect();
		BootSettings boot;
		boot.dataFolder = folder;
		boot.contentRoot = content;
		GameBoot::Start(*engine, boot);
		state.ResumeTiming();

		const AutoPlay::Result result = play->Run(seconds, nullptr, [] { return StartupError::Message().has_value(); });
		if (!result.ok)
			state.SkipWithError(result.error.c_str());
		gameSeconds += result.gameSeconds;
		wallSeconds += result.wallSeconds;

		state.PauseTiming();
		if (SaveCenter* save = SaveCenter::Existing())
			save->WaitForWriter(5.0);
		play.reset();
		engine.reset();
		GameHooks::Reset();
		GameBoot::Reset();
		fs::remove_all(folder);
		state.ResumeTiming();
	}
	state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0;
}

} // namespace

BENCHMARK(BM_AutoPlayHours)
	->ArgNames({"hours", "seed"})
	->Args({1, 1})
	->Args({24, 1})
	->Args({24, 2})
	->Args({24, 3})
	->Iterations(1)
	->Unit(benchmark::kSecond)
	->UseRealTime();

BENCHMARK_MAIN();
