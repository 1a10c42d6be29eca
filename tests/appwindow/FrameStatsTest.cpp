// The frame figures the measuring script and the window benchmark report.

#include "app/sdl/game/FrameStats.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameStats, MedianAndNinetyNinthPercentileComeFromTheFramesCosts)
{
	FrameStats stats;
	EXPECT_EQ(stats.CpuPercentileMs(0.5), 0.0) << "no frame, no figure";
	// 98 frames of 1 ms, one of 3 ms, one of 250 ms (past the histogram's end).
	for (int i = 0; i < 98; ++i)
		stats.Add(0.001);
	stats.Add(0.003);
	stats.Add(0.25);
	EXPECT_EQ(stats.Frames(), 100);
	EXPECT_NEAR(stats.CpuPercentileMs(0.5), 1.0, 0.01);
	EXPECT_NEAR(stats.CpuPercentileMs(0.99), 3.0, 0.01);
	EXPECT_NEAR(stats.CpuPercentileMs(1.0), FrameStats::kBuckets * FrameStats::kBucketMicros / 1000.0, 0.01);
	EXPECT_NE(stats.Summary().find("median 1.00 ms, 99th percentile 3.00 ms"), std::string::npos) << stats.Summary();
	stats.Clear();
	EXPECT_EQ(stats.Frames(), 0);
}

TEST(FrameStats, AShownFrameCostsTheThreadsCpuSinceTheLastOne)
{
	FrameStats stats;
	stats.FrameShown();
	EXPECT_EQ(stats.Frames(), 0) << "the first mark only starts the clocks";
	volatile double sink = 0;
	const double began = FrameStats::ThreadCpuSeconds();
	while (FrameStats::ThreadCpuSeconds() - began < 0.004)
		sink = sink + 1;
	stats.FrameShown();
	ASSERT_EQ(stats.Frames(), 1);
	EXPECT_GE(stats.CpuPercentileMs(0.5), 3.9);
	EXPECT_LT(stats.CpuPercentileMs(0.5), 100.0);
}

} // namespace
