// Delayed calls: never inside the scheduling call, game time (paused at scale
// 0), independent pending calls, nothing without an action.

#include "time/DelayInvoke.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <gtest/gtest.h>

TEST(DelayInvokeTest, RunsAfterTheDelayInGameTime)
{
	struct Case {
		float delay;
		int64_t frame; // frame on which the action runs, at 0.02 s per frame
	};
	// A delay ends on the first frame that reaches it: 0.05 s is 2.5 frames of 0.02 s, so it runs
	// on the third. Zero and negative delays still wait for the next frame.
	const Case cases[] = {{0.0f, 1}, {-3.0f, 1}, {0.2f, 10}, {0.05f, 3}, {0.5f, 25}};
	for (const Case& c : cases) {
		platform::Engine engine;
		int64_t ranOn = -1;
		auto handle = DelayInvoke::DelayInvokeSecond([&] { ranOn = engine.frameCount(); }, c.delay);
		ASSERT_TRUE(handle);
		EXPECT_EQ(ranOn, -1) << "never inside the scheduling call";
		for (int i = 0; i < 40; ++i)
			engine.step(0.02);
		EXPECT_EQ(ranOn, c.frame) << c.delay;
	}
}

TEST(DelayInvokeTest, APausedGameHoldsPositiveDelays)
{
	platform::Engine engine;
	engine.setTimeScale(0.0f);
	// The two actions add 1 and 10, so the sum tells which of them ran: 10 is the zero delay
	// alone, 11 is both, once each.
	int ran = 0;
	DelayInvoke::DelayInvokeSecond([&] { ++ran; }, 0.1f);
	DelayInvoke::DelayInvokeSecond([&] { ran += 10; }, 0.0f);
	for (int i = 0; i < 50; ++i)
		engine.step(0.02);
	EXPECT_EQ(ran, 10) << "the next-frame call runs, the timed one waits";
	engine.setTimeScale(1.0f);
	// Five frames make exactly 0.1 s, the full delay, so none of the paused second was counted.
	for (int i = 0; i < 5; ++i)
		engine.step(0.02);
	EXPECT_EQ(ran, 11);
}

TEST(DelayInvokeTest, OneHiddenPersistentRunnerAndNothingWithoutAnAction)
{
	platform::Engine engine;
	EXPECT_FALSE(DelayInvoke::DelayInvokeSecond(nullptr, 1.0f));
	// Checked before the first real call, since that call creates the runner.
	EXPECT_EQ(engine.find("DelayInvoke"), nullptr);
	int ran = 0;
	DelayInvoke::DelayInvokeSecond([&] { ++ran; }, 0.1f);
	DelayInvoke::DelayInvokeSecond([&] { ++ran; }, 0.1f);
	platform::SceneObject* runner = engine.find("DelayInvoke");
	ASSERT_NE(runner, nullptr);
	EXPECT_TRUE(runner->persistent());
	// The scene changes while both calls are still pending, so they finish only if the runner
	// outlives it.
	engine.changeScene();
	for (int i = 0; i < 10; ++i)
		engine.step(0.02);
	EXPECT_EQ(ran, 2);
	EXPECT_EQ(engine.find("DelayInvoke"), runner);
}
