// How fast the bot plays: game hours of headless autoplay on the shipped tables, from a new
// game, on one core. The target is a game-day in under 10 seconds of wall time; the counter
// game_s_per_wall_s says how far above or below it a run is (8640 is the line). A game-day is
// played on seeds 1 to 3, since the office and the roster differ from seed to seed.
//
// Measured on the 15-core build machine, RelWithDebInfo, the same day's tables, with
//   taskset -c N build/bin/agency --headless --autoplay --seconds 86400 --seed S --content build/content
// (a game-day): 12.6 s wall / 12.2 s CPU before a still window tree stopped being walked every
// frame and behaviours without a fixed step stopped being called fifty times a game second;
// 8.3 s wall / 8.0 s CPU (47 MB peak) after.
//
// Later the same machine ran slower and busier (the 8.3 s binary took 11 to 13 s). The old and
// the new binary taken in turns on the same cores within the same minutes, seeds 1, 2, 3
// (best of two each, wall / user CPU):
//   before: 11.4 / 10.7 s, 10.4 / 9.7 s, 10.4 / 9.6 s
//   after:   4.7 /  4.1 s,  4.3 /  3.8 s,  4.4 /  3.9 s   (48 MB peak, the CSV of each seed the same)
// and this bench after, on a loaded machine: 3.7 s, 5.4 s, 4.8 s a game-day (16000 to 23000
// game seconds a wall second). With the retuned tables of the same evening, main before and
// this branch after, in turns (load 14 to 27): before 11.0 / 7.7 to 11.5 / 9.2 s, after 4.5 /
// 3.8 to 5.3 / 4.3 s; on a saturated machine the wall figure of either can double while the
// CPU figure holds.
// What went: the bot read the office's rings again for every cell and every piece in the bag
// each look; every payout rebuilt the placed-furniture table twice through a hashed map and
// summed the income on all three currency bars, the hidden ones too; hidden battle and boss
// windows drew lanes, numbers and level pages nobody saw; the fixed steps walked every
// behaviour and cast each danmaku's parts; every send copied its handlers' closures. About a
// fifth of what is left is the save snapshot the game takes after a purchase, a draw or an
// accepted task. The machine is shared: read a figure with `uptime`, and compare before and
// after in turns on the same core.

#include "bot/AutoPlay.h"

#include "game/GameBoot.h"
#include "core/StartupError.h"
#include "data/DataInit.h"
#include "game/GameWiring.h"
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
		GameWiring::ForgetAll();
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
		GameWiring::ForgetAll();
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
