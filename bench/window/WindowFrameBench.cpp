// One frame of a full live room (FullLiveRoom) in the game's real window, drawn by SDL's
// software renderer as on a machine without a graphics device: input, the engine's step (logic,
// layout, the front end's drawing) and the present. It needs a display (Xvfb will do); the
// window opens at the program's own first size.
//
// Counters: the main thread's CPU per frame, median and 99th percentile, in milliseconds.
// Goals: a median of at most 2 ms and a 99th percentile of at most 4 ms.

#include "FullLiveRoom.h"

#include "app/WindowFrontEnd.h"
#include "app/sdl/game/FrameStats.h"

#include "battle/BattleManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

void BM_FullLiveRoomWindowFrame(benchmark::State& state)
{
	const char* display = std::getenv("DISPLAY");
	if (!display || !*display) {
		state.SkipWithError("no display (run under Xvfb: DISPLAY=:N)");
		return;
	}
	// As the program does on a machine without /dev/dri, or with --software-renderer.
	::setenv("SDL_RENDER_DRIVER", "software", 1);
	::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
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
