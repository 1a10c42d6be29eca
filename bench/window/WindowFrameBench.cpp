// One frame of a full live room (FullLiveRoom) in the game's real window, drawn by SDL's
// software renderer as on a machine without a graphics device: input, the engine's step (logic,
// layout, the front end's drawing) and the present. It needs a display (Xvfb will do); the
// window opens at the program's own first size.
//
// Counters: the main thread's CPU per frame, median and 99th percentile, in milliseconds.
// Goals: a median of at most 2 ms and a 99th percentile of at most 4 ms.
//
// The main screen as a player looks at it (the office under the bars, the game's time running)
// is timed the same way.

#include "FullLiveRoom.h"

#include "app/WindowFrontEnd.h"
#include "app/sdl/game/FrameStats.h"

#include "battle/BattleManager.h"
#include "game/GameBoot.h"

#include "platform/Engine.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// What the program does on a machine without /dev/dri, or with --software-renderer.
bool SoftwareWindow(benchmark::State& state)
{
	const char* display = std::getenv("DISPLAY");
	if (!display || !*display) {
		state.SkipWithError("no display (run under Xvfb: DISPLAY=:N)");
		return false;
	}
	::setenv("SDL_RENDER_DRIVER", "software", 1);
	::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
	return true;
}

void BM_MainScreenWindowFrame(benchmark::State& state)
{
	if (!SoftwareWindow(state))
		return;
	namespace fs = std::filesystem;
	const fs::path folder = fs::temp_directory_path() / ("agency-bench-window-main-" + std::to_string(::getpid()));
	fs::remove_all(folder);
	fs::create_directories(folder);
	std::string error;
	{
		GameBoot::Reset();
		auto engine = std::make_unique<platform::Engine>();
		engine->random().seed(7);
		std::unique_ptr<WindowFrontEnd> front = CreateWindowFrontEnd();
		if (front->open(*engine, WindowFrontEnd::Screen::Window, error)) {
			BootBenchGame(*engine, folder, "MainPanel");
			for (int i = 0; i < 120; ++i) {
				front->pumpEvents(*engine);
				engine->step(FullLiveRoom::kFrameSeconds);
				front->present(*engine);
			}
			FrameStats frames;
			for (auto _ : state) {
				const double began = FrameStats::ThreadCpuSeconds();
				front->pumpEvents(*engine);
				engine->step(FullLiveRoom::kFrameSeconds);
				front->present(*engine);
				frames.Add(FrameStats::ThreadCpuSeconds() - began);
			}
			state.counters["median ms"] = frames.CpuPercentileMs(0.5);
			state.counters["p99 ms"] = frames.CpuPercentileMs(0.99);
		} else {
			state.SkipWithError(("no window: " + error).c_str());
		}
		front.reset();
		engine.reset();
		GameBoot::Reset();
	}
	std::error_code ignored;
	fs::remove_all(folder, ignored);
}
BENCHMARK(BM_MainScreenWindowFrame)->Unit(benchmark::kMillisecond)->MinTime(5.0);

void BM_FullLiveRoomWindowFrame(benchmark::State& state)
{
	if (!SoftwareWindow(state))
		return;
	std::unique_ptr<WindowFrontEnd> front = CreateWindowFrontEnd();
	std::string error;
	FullLiveRoom room([&](platform::Engine& engine) {
		if (!front || !front->open(engine, WindowFrontEnd::Screen::Window, error))
			front.reset();
	});
	if (!front) {
		state.SkipWithError(("no window: " + error).c_str());
		return;
	}
	if (!room.error.empty()) {
		state.SkipWithError(room.error.c_str());
		return;
	}
	FrameStats frames;
	int64_t busy = 0;
	for (auto _ : state) {
		const double began = FrameStats::ThreadCpuSeconds();
		front->pumpEvents(room.engine());
		room.Frame();
		front->present(room.engine());
		frames.Add(FrameStats::ThreadCpuSeconds() - began);
		busy += room.BusyLanes();
	}
	state.counters["median ms"] = frames.CpuPercentileMs(0.5);
	state.counters["p99 ms"] = frames.CpuPercentileMs(0.99);
	state.counters["lanes busy"] = static_cast<double>(busy) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FullLiveRoomWindowFrame)->Unit(benchmark::kMillisecond)->MinTime(5.0);

} // namespace
