#include "app/sdl/game/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>

void FrameStats::FrameShown()
{
	const double cpu = ThreadCpuSeconds();
	const auto now = std::chrono::steady_clock::now();
	// The first mark only starts the clocks: what came before it is the start, not a frame.
	if (lastCpu < 0) {
		firstShown = now;
	} else {
		Add(cpu - lastCpu);
		lastShown = now;
	}
	lastCpu = cpu;
}

void FrameStats::Add(double cpuSeconds)
{
	const auto bucket = static_cast<int64_t>(std::max(0.0, cpuSeconds) * 1e6 / kBucketMicros);
	++buckets[static_cast<std::size_t>(std::min<int64_t>(bucket, kBuckets - 1))];
	++frames;
}

void FrameStats::Clear()
{
	buckets.fill(0);
	frames = 0;
	lastCpu = -1;
}

double FrameStats::FramesPerSecond() const
{
	const double wall = std::chrono::duration<double>(lastShown - firstShown).count();
	return wall > 0 ? static_cast<double>(frames) / wall : 0.0;
}

double FrameStats::CpuPercentileMs(double fraction) const
{
	if (frames == 0)
		return 0.0;
	// The frame whose rank is the fraction of the count, at its bucket's middle.
	const auto rank = static_cast<int64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(frames)));
	int64_t seen = 0;
	for (int i = 0; i < kBuckets; ++i) {
		seen += buckets[static_cast<std::size_t>(i)];
		if (seen >= std::max<int64_t>(rank, 1))
			return (i + 0.5) * kBucketMicros / 1000.0;
	}
	return kBuckets * kBucketMicros / 1000.0;
}

std::string FrameStats::Summary() const
{
	return fmt::format("frames: {0} shown, {1:.1f} per second, main-thread CPU per frame median {2:.2f} ms, "
					   "99th percentile {3:.2f} ms",
		frames, FramesPerSecond(), CpuPercentileMs(0.5), CpuPercentileMs(0.99));
}

double FrameStats::ThreadCpuSeconds()
{
#if defined(CLOCK_THREAD_CPUTIME_ID)
	timespec t{};
	if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
		return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
	// Without a per-thread clock the process's is the nearest: the game draws on one thread.
	return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}
