// Routine semantics: the first segment runs inside start, seconds waits round
// up to a frame, scale 0 stops seconds waits but not NextFrame, stopping by
// owner, handle and name, self stop, exceptions.

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::Engine;
using platform::NextFrame;
using platform::Routine;
using platform::WaitSeconds;

struct Host : platform::Behaviour {
};

// Appends "<tag>:<frame>" at the start and after each wait.
Routine Waiter(Engine& engine, std::vector<std::string>& log, std::string tag)
{
	log.push_back(tag + ":" + std::to_string(engine.frameCount()));
	co_await NextFrame{};
	log.push_back(tag + ":" + std::to_string(engine.frameCount()));
}

// Records the frame before and after the wait, so the list has one entry while waiting and two
// once resumed.
Routine Seconds(Engine& engine, std::vector<int64_t>& frames, double seconds)
{
	frames.push_back(engine.frameCount());
	co_await WaitSeconds{seconds};
	frames.push_back(engine.frameCount());
}

// Records only after a wait, so the list stays empty through the first segment and its size is the
// number of times the routine was resumed.
Routine Frames(Engine& engine, std::vector<int64_t>& frames, int count)
{
	for (int i = 0; i < count; ++i) {
		co_await NextFrame{};
		frames.push_back(engine.frameCount());
	}
}

class RoutineTest : public ::testing::Test {
protected:
	Engine engine;
	// Uses engine in its initializer, so it must stay declared after it.
	Host* host = engine.create("host")->add<Host>();
};

} // namespace

TEST_F(RoutineTest, FirstSegmentRunsInsideStart)
{
	std::vector<std::string> log;
	host->startRoutine(Waiter(engine, log, "r"));
	EXPECT_EQ(log, (std::vector<std::string>{"r:0"}));
	// The only wait ends on frame 1, the routine runs to its end, and the same step drops it from
	// the count.
	engine.step(0.02);
	EXPECT_EQ(log, (std::vector<std::string>{"r:0", "r:1"}));
	EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, SecondsWaitResumesOnTheFirstFrameThatReachedTheTarget)
{
	struct Case {
		double wait;
		double frame;
		float scale;
		int64_t resumedFrame; // frame on which the wait ended
	};
	// The first case is sensitive to rounding: five added steps of 0.02 must count as having
	// reached 0.1, or the wait would end on frame 6.
	const Case cases[] = {
		{0.1, 0.02, 1.0f, 5},   // exactly five frames
		{0.05, 0.02, 1.0f, 3},  // rounded up to the frame at 0.06
		{0.0, 0.02, 1.0f, 1},   // zero still waits for the next frame
		{-1.0, 0.02, 1.0f, 1},
		{1.0, 0.1, 2.0f, 5},    // scaled time: 0.2 s of game time per frame
	};
	for (const Case& c : cases) {
		// A new engine for each case starts again at frame 0 and time 0, so resumedFrame can be
		// compared directly.
		Engine local;
		local.setTimeScale(c.scale);
		Host* owner = local.create("h")->add<Host>();
		std::vector<int64_t> frames;
		owner->startRoutine(Seconds(local, frames, c.wait));
		// The limit of 20 frames turns a wait that never ends into a failed check instead of a
		// hang.
		for (int i = 0; i < 20 && frames.size() < 2; ++i)
			local.step(c.frame);
		ASSERT_EQ(frames.size(), 2u) << c.wait;
		EXPECT_EQ(frames[1], c.resumedFrame) << "wait " << c.wait << " frame " << c.frame;
	}
}

TEST_F(RoutineTest, ScaleZeroStopsSecondsWaitsButNotNextFrame)
{
	std::vector<int64_t> seconds;
	std::vector<int64_t> frames;
	host->startRoutine(Seconds(engine, seconds, 0.04));
	host->startRoutine(Frames(engine, frames, 3));
	// Both first segments have already run at scale 1, so seconds holds frame 0 and its wait is
	// aimed at game time 0.04.
	engine.setTimeScale(0.0f);
	for (int i = 0; i < 10; ++i)
		engine.step(0.02);
	EXPECT_EQ(seconds.size(), 1u);
	EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3}));
	engine.setTimeScale(1.0f);
	// Ten frames passed at scale 0 without moving game time. Frame 11 brings it to 0.02, still
	// short of 0.04, and frame 12 reaches it, which gives {0, 12}.
	engine.step(0.02);
	EXPECT_EQ(seconds.size(), 1u);
	engine.step(0.02);
	EXPECT_EQ(seconds, (std::vector<int64_t>{0, 12}));
}

TEST_F(RoutineTest, RealSecondsWaitsKeepRunningWhileThePauseHoldsGameTime)
{
	std::vector<int64_t> frames;
	// Captures nothing and takes all it needs as parameters: a coroutine keeps its parameters in
	// its own frame, but captures stay in the lambda object, which may be gone when it resumes.
	auto real = [](Engine& engine, std::vector<int64_t>& frames) -> Routine {
		co_await platform::WaitRealSeconds{0.1};
		frames.push_back(engine.frameCount());
	};
	host->startRoutine(real(engine, frames));
	engine.setTimeScale(0.0f);
	for (int i = 0; i < 6; ++i)
		engine.step(0.02);
	// 0.1 s at 0.02 s a frame ends on frame 5 although game time stands still; the sixth step
	// shows it is not resumed again.
	EXPECT_EQ(frames, (std::vector<int64_t>{5}));
	EXPECT_EQ(engine.time(), 0.0);
	// Six added steps of 0.02 may carry a rounding error, so this is compared within a tolerance,
	// while game time never moved and is exactly 0.
	EXPECT_NEAR(engine.unscaledTime(), 0.12, 1e-9);
}

TEST_F(RoutineTest, StopByHandleNameAndOwner)
{
	std::vector<int64_t> a, b, c, d;
	auto handle = host->startRoutine(Frames(engine, a, 5), "tick");
	// Two routines of one owner share a name, and another owner uses it too, so stopping by name
	// has to take both of the first and leave the third.
	host->startRoutine(Frames(engine, b, 5), "count");
	host->startRoutine(Frames(engine, c, 5), "count");
	Host* other = engine.create("other")->add<Host>();
	other->startRoutine(Frames(engine, d, 5), "count");
	// Gives each of the four lists one entry; a list that stays at one from here on belongs to a
	// stopped routine.
	engine.step(0.02);
	EXPECT_TRUE(engine.isRunning(handle));
	EXPECT_TRUE(host->stopRoutine(handle));
	EXPECT_FALSE(engine.isRunning(handle));
	EXPECT_EQ(host->stopRoutine("count"), 2); // both of this owner, not the other's
	engine.step(0.02);
	EXPECT_EQ(a.size(), 1u);
	EXPECT_EQ(b.size(), 1u);
	EXPECT_EQ(c.size(), 1u);
	EXPECT_EQ(d.size(), 2u);
	// d has two entries by now. Two more steps would add two more if its routine were still alive.
	engine.destroy(other->object());
	engine.step(0.02);
	engine.step(0.02);
	EXPECT_EQ(d.size(), 2u); // asking for destruction stops the owner's routines at once
	EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsItsRoutines)
{
	std::vector<int64_t> frames;
	host->startRoutine(Frames(engine, frames, 5));
	// The routine is already waiting for its first frame, so an empty list after the step means it
	// was stopped, not just delayed.
	host->object()->setActive(false);
	engine.step(0.02);
	EXPECT_TRUE(frames.empty());
	EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, SelfStopFinishesTheSegmentAndNeverResumes)
{
	std::vector<std::string> log;
	auto routine = [](Engine& engine, Host* host, std::vector<std::string>& log) -> Routine {
		co_await NextFrame{};
		// The routine stops itself while its code is running. Its frame has to outlive the call,
		// since the push below still uses log; the stop takes effect at the next co_await.
		host->stopRoutine(engine.currentRoutine());
		log.push_back("after stop");
		co_await NextFrame{};
		log.push_back("resumed");
	};
	host->startRoutine(routine(engine, host, log), "self");
	// Two steps would be enough to reach "resumed", so four leave room for a late resumption to
	// show up.
	for (int i = 0; i < 4; ++i)
		engine.step(0.02);
	EXPECT_EQ(log, (std::vector<std::string>{"after stop"}));
	EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineAndIsLogged)
{
	std::vector<std::string> lines;
	// The switch and the sink belong to the whole process, so both are put back below before an
	// assertion can return early and leave the sink pointing at a dead vector.
	platform::Log::setEnabled(true);
	platform::Log::setSink([&](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
	auto thrower = [](Engine&) -> Routine {
		co_await NextFrame{};
		throw std::runtime_error("broken routine");
	};
	std::vector<int64_t> frames;
	host->startRoutine(thrower(engine), "thrower");
	// Started after the thrower, so it comes later in the same frame; three entries show that the
	// exception did not cut the frame's remaining work short.
	host->startRoutine(Frames(engine, frames, 3));
	for (int i = 0; i < 3; ++i)
		engine.step(0.02);
	platform::Log::setSink({});
	platform::Log::setEnabled(false);
	EXPECT_EQ(frames.size(), 3u);
	// Stops here when nothing was logged, as lines[0] is read next.
	ASSERT_EQ(lines.size(), 1u);
	EXPECT_NE(lines[0].find("broken routine"), std::string::npos);
	EXPECT_NE(lines[0].find("thrower"), std::string::npos);
}

TEST_F(RoutineTest, ResumptionFollowsStartOrderAndEndOfFrameComesLast)
{
	std::vector<std::string> log;
	auto named = [](std::vector<std::string>& log, std::string tag, bool end) -> Routine {
		if (end)
			co_await platform::EndOfFrame{};
		else
			co_await NextFrame{};
		log.push_back(tag);
	};
	// Started first on purpose: by start order alone "end" would lead the list, so its last place
	// comes from the kind of wait.
	host->startRoutine(named(log, "end", true));
	host->startRoutine(named(log, "first", false));
	host->startRoutine(named(log, "second", false));
	engine.step(0.02);
	EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "end"}));
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame)
{
	bool flag = true;
	std::vector<int64_t> frames;
	auto until = [](Engine& engine, bool& flag, std::vector<int64_t>& frames) -> Routine {
		// The condition refers to the test's own flag, so a change made between steps is seen at
		// the next check.
		co_await platform::WaitUntil{[&flag] { return flag; }};
		frames.push_back(engine.frameCount());
	};
	flag = false;
	host->startRoutine(until(engine, flag, frames));
	engine.step(0.02);
	engine.step(0.02);
	// Frames 1 and 2 went by with the flag down. It is raised before the third step, so the
	// routine resumes in that step and records 3.
	flag = true;
	engine.step(0.02);
	EXPECT_EQ(frames, (std::vector<int64_t>{3}));
}

TEST_F(RoutineTest, StartOnAnInactiveOwnerIsRefused)
{
	std::vector<int64_t> frames;
	host->object()->setActive(false);
	// The handle of a refused start tests as false, which is how a caller can tell, and the count
	// of 0 shows that nothing was kept for later.
	EXPECT_FALSE(host->startRoutine(Frames(engine, frames, 1)));
	EXPECT_EQ(engine.routineCount(), 0u);
}
