// One frame of a full live room (FullLiveRoom), then the whole UI drawn to the recording canvas.
// One iteration is one frame: the engine's step (logic, routines, tweens, layout) and the draw.
// Goal: under 0.33 ms a frame (2 % of a 60 Hz frame).

#include "FullLiveRoom.h"

#include "battle/BattleManager.h"

#include "toolkit/RecordingCanvas.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kFrameSeconds = FullLiveRoom::kFrameSeconds;

void BM_FullLiveRoomFrame(benchmark::State& state)
{
	FullLiveRoom room;
	if (!room.error.empty()) {
		state.SkipWithError(room.error.c_str());
		return;
	}
	toolkit::RecordingCanvas canvas;
	const int64_t killedBefore = room.battle->killed;
	const int64_t tapsBefore = room.taps;
	int64_t busy = 0;
	int64_t waves = 0;
	for (auto _ : state) {
		room.Frame();
		canvas.clear();
		room.Draw(canvas);
		benchmark::DoNotOptimize(canvas.commands().data());
		busy += room.BusyLanes();
		waves += room.WavesShown();
	}
	const double frames = static_cast<double>(state.iterations());
	state.counters["lanes busy"] = static_cast<double>(busy) / frames;
	state.counters["numbers shown"] = static_cast<double>(waves) / frames;
	state.counters["kills/s"] = static_cast<double>(room.battle->killed - killedBefore) / (frames * kFrameSeconds);
	state.counters["taps/s"] = static_cast<double>(room.taps - tapsBefore) / (frames * kFrameSeconds);
	state.counters["draw commands"] = static_cast<double>(canvas.commands().size());
}
BENCHMARK(BM_FullLiveRoomFrame)->Unit(benchmark::kMicrosecond);

} // namespace
