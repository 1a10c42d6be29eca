// The cost of one engine frame with a busy scene: 2,000 scene objects with a
// per-frame callback and 2,000 routines waiting in seconds of game time.

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <benchmark/benchmark.h>

namespace {

struct Ticker : platform::Behaviour {
	int64_t frames = 0;
	int64_t steps = 0;
	void onFrame() override { ++frames; }
	void onFixedStep() override { ++steps; }
};

platform::Routine Countdown(int64_t& counter)
{
	for (;;) {
		co_await platform::WaitSeconds{1.0};
		++counter;
	}
}

void FrameWith2000ObjectsAnd2000WaitingRoutines(benchmark::State& state)
{
	platform::Engine engine;
	int64_t counter = 0;
	for (int i = 0; i < 2000; ++i) {
		auto* ticker = engine.create("object" + std::to_string(i))->add<Ticker>();
		ticker->startRoutine(Countdown(counter), "countdown");
	}
	engine.step(0.02);
	for (auto _ : state)
		engine.step(0.02);
	benchmark::DoNotOptimize(counter);
	state.counters["objects"] = static_cast<double>(engine.objectCount());
	state.counters["routines"] = static_cast<double>(engine.routineCount());
}

} // namespace

BENCHMARK(FrameWith2000ObjectsAnd2000WaitingRoutines)->Unit(benchmark::kMicrosecond);
