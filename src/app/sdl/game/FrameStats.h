#pragma once

// What the shown frames cost the thread that makes them: the main thread's
// CPU time from one shown frame to the next (input, the game's update, the
// drawing and the present; time spent waiting for the next frame costs
// none), kept as a histogram so a run of hours stays a few kilobytes, and the
// frames shown per second of wall time. The measuring script and the window
// benchmark read the median and the 99th percentile.

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

class FrameStats {
public:
	// Histogram buckets of 10 microseconds up to 100 ms; slower frames share the last.
	static constexpr int kBucketMicros = 10;
	static constexpr int kBuckets = 10000;

	// Marks a frame as shown: the CPU used since the last mark is that frame's.
	void FrameShown();
	// Adds one frame's cost directly (the benchmark, which times its own frames).
	void Add(double cpuSeconds);
	void Clear();

	int64_t Frames() const { return frames; }
	double FramesPerSecond() const;
	// The CPU per frame, in milliseconds, below which `fraction` of the frames lie.
	double CpuPercentileMs(double fraction) const;
	// "frames: N shown, F per second, main-thread CPU per frame median A ms, 99th percentile B ms".
	std::string Summary() const;

	// CPU seconds the calling thread has used.
	static double ThreadCpuSeconds();

private:
	std::array<uint32_t, kBuckets> buckets{};
	int64_t frames = 0;
	double lastCpu = -1;
	std::chrono::steady_clock::time_point firstShown;
	std::chrono::steady_clock::time_point lastShown;
};
