// Scene objects, the frame order and time.

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Engine;
using platform::SceneObject;

// Shared log of all recorders, in the order the engine calls them. It outlives each test, hence
// the clear in SetUp.
std::vector<std::string> calls;

// Appends its tag and the callback's name to the shared log, so a test can compare the engine's
// whole call order with one list of strings.
class Recorder : public platform::Behaviour {
public:
	explicit Recorder(std::string tag, bool throwOnFrame = false)
		: tag(std::move(tag))
		, throwOnFrame(throwOnFrame)
	{
	}

	std::string tag;
	bool throwOnFrame;
	// Must be set in a derived constructor to have an effect: creation runs inside add(), before
	// the caller gets the pointer back.
	std::function<void()> onCreateDo;

protected:
	void onCreate() override
	{
		calls.push_back(tag + ".create");
		if (onCreateDo)
			onCreateDo();
	}
	void onFirstFrame() override { calls.push_back(tag + ".first"); }
	void onFixedStep() override { calls.push_back(tag + ".fixed"); }
	void onFrame() override
	{
		// Logged before the throw, so a call that fails is still counted.
		calls.push_back(tag + ".frame");
		if (throwOnFrame)
			throw std::runtime_error("boom");
	}
	void onQuit() override { calls.push_back(tag + ".quit"); }
	void onDestroy() override { calls.push_back(tag + ".destroy"); }
};

class EngineTest : public ::testing::Test {
protected:
	void SetUp() override { calls.clear(); }
	Engine engine;
};

} // namespace

TEST_F(EngineTest, CreationRunsInsideAddAndNestsInCallOrder)
{
	// Adds a child's part from within its own creation. The inner creation finishes before the
	// outer one goes on, so "c.create" lands between "n.create" and "n.after".
	struct Nester : Recorder {
		Nester()
			: Recorder("n")
		{
			onCreateDo = [this] {
				engine().create("child")->add<Recorder>("c");
				calls.push_back("n.after");
			};
		}
	};
	engine.create("nest")->add<Nester>();
	calls.push_back("returned");
	EXPECT_EQ(calls, (std::vector<std::string>{"n.create", "c.create", "n.after", "returned"}));
}

TEST_F(EngineTest, FrameOrderFirstFrameFixedStepsFramesQuit)
{
	engine.create("a")->add<Recorder>("a");
	engine.create("b")->add<Recorder>("b");
	// Drops the creation entries, leaving only what the frames produce.
	calls.clear();
	// One step of 0.02 s equals one fixed step. Each stage runs over all objects before the next
	// stage begins, so "b.first" comes before "a.fixed".
	engine.step(0.02);
	EXPECT_EQ(calls, (std::vector<std::string>{"a.first", "b.first", "a.fixed", "b.fixed", "a.frame", "b.frame"}));
	calls.clear();
	engine.step(0.01); // half a fixed step: none this frame
	engine.step(0.01); // the accumulated half makes one
	EXPECT_EQ(calls, (std::vector<std::string>{"a.frame", "b.frame", "a.fixed", "b.fixed", "a.frame", "b.frame"}));
	calls.clear();
	engine.quit();
	// A second quit must add nothing to the log.
	engine.quit();
	EXPECT_EQ(calls, (std::vector<std::string>{"a.quit", "b.quit"}));
}

TEST_F(EngineTest, InactiveObjectsGetNoCallbacksAndStartWhenActivated)
{
	SceneObject* parent = engine.create("parent");
	SceneObject* child = engine.create("child", parent);
	child->add<Recorder>("c");
	// Only the parent is switched off; the child counts as inactive through the hierarchy. Its
	// first frame has not run yet and is held back until the parent is active again.
	parent->setActive(false);
	calls.clear();
	engine.step(0.02);
	EXPECT_TRUE(calls.empty());
	EXPECT_FALSE(child->activeInHierarchy());
	parent->setActive(true);
	engine.step(0.02);
	EXPECT_EQ(calls, (std::vector<std::string>{"c.first", "c.fixed", "c.frame"}));
}

TEST_F(EngineTest, DestructionIsDeferredToTheEndOfTheFrameAndTakesChildren)
{
	SceneObject* parent = engine.create("parent");
	engine.create("child", parent)->add<Recorder>("c");
	// Destroys another object from inside a frame callback. It is created after the child, so the
	// child's frame comes first.
	struct Killer : platform::Behaviour {
		SceneObject* victim = nullptr;
		void onFrame() override
		{
			engine().destroy(victim);
			calls.push_back("kill");
		}
	};
	// The victim can be set after add() because onFrame runs only within step(). One step is
	// enough, and after it the pointer refers to a destroyed object.
	engine.create("killer")->add<Killer>()->victim = parent;
	calls.clear();
	engine.step(0.02);
	// Destroyed in the killer's frame callback: the child's own frame had
	// already run; destruction comes at the end of the frame.
	EXPECT_EQ(calls, (std::vector<std::string>{"c.first", "c.fixed", "c.frame", "kill", "c.destroy"}));
	EXPECT_EQ(engine.find("parent"), nullptr);
	EXPECT_EQ(engine.find("child"), nullptr);
}

// Behaviours without a fixed step drop out of the step walk; the ones that step keep the order
// they were made in, a later one joins at the end and a destroyed one leaves.
TEST_F(EngineTest, FixedStepsKeepCreationOrderWhileQuietBehavioursDropOut)
{
	// Overrides only the frame callback, so it has nothing to do in a fixed step.
	struct Quiet : platform::Behaviour {
		void onFrame() override { calls.push_back("q.frame"); }
	};
	SceneObject* first = engine.create("a");
	first->add<Recorder>("a");
	engine.create("quiet")->add<Quiet>();
	engine.create("b")->add<Recorder>("b");
	// Filters the log down to the fixed steps, so frame and creation entries do not disturb the
	// order being compared.
	auto fixedCalls = [] {
		std::vector<std::string> fixed;
		for (const std::string& call : calls)
			if (call.ends_with(".fixed"))
				fixed.push_back(call);
		return fixed;
	};
	calls.clear();
	// 0.04 s holds two fixed steps. The whole list is walked once per step, giving a, b, a, b and
	// not a, a, b, b, while the frame callback runs once.
	engine.step(0.04);
	EXPECT_EQ(fixedCalls(), (std::vector<std::string>{"a.fixed", "b.fixed", "a.fixed", "b.fixed"}));
	EXPECT_EQ(std::count(calls.begin(), calls.end(), "q.frame"), 1) << "a quiet behaviour still gets its frames";

	engine.create("c")->add<Recorder>("c");
	engine.destroy(first);
	calls.clear();
	engine.step(0.02); // a destroyed object gets no more calls; c starts at the frame's beginning
	engine.step(0.02);
	EXPECT_EQ(fixedCalls(), (std::vector<std::string>{"b.fixed", "c.fixed", "b.fixed", "c.fixed"}));
}

// A look-up by type finds the first part of that type or one derived from it.
TEST_F(EngineTest, GetFindsTheFirstPartOfATypeOrItsDerivedTypes)
{
	struct Base : platform::Behaviour {};
	struct Derived : Base {};
	struct Other : platform::Behaviour {};
	struct Absent : platform::Behaviour {};
	// The order of the add() calls below decides the results: Other, then Derived, then Base.
	SceneObject* object = engine.create("parts");
	Other* other = object->add<Other>();
	Derived* derived = object->add<Derived>();
	Base* base = object->add<Base>();
	EXPECT_EQ(object->get<Other>(), other);
	// A derived part added earlier wins over an exact match added later.
	EXPECT_EQ(object->get<Base>(), derived) << "the derived part comes first";
	EXPECT_EQ(object->get<Derived>(), derived);
	// Every part is a Behaviour, so this gives the first one added.
	EXPECT_EQ(object->get<platform::Behaviour>(), other);
	EXPECT_EQ(object->get<Absent>(), nullptr);
	EXPECT_NE(base, nullptr);
}

TEST_F(EngineTest, SceneChangeKeepsPersistentRootsWithTheirChildren)
{
	SceneObject* kept = engine.create("kept");
	// Set on the root only; the child has no flag of its own and survives through its parent.
	kept->setPersistent(true);
	engine.create("keptChild", kept);
	engine.create("gone");
	engine.changeScene();
	// The frame has to end before the look-ups, as destruction takes effect at the end of a frame.
	engine.step(0.02);
	EXPECT_NE(engine.find("kept"), nullptr);
	EXPECT_NE(engine.find("keptChild"), nullptr);
	EXPECT_EQ(engine.find("gone"), nullptr);
}

TEST_F(EngineTest, ParentCycleIsRefused)
{
	SceneObject* a = engine.create("a");
	SceneObject* b = engine.create("b", a);
	// The object b is already below a, so this would close a loop. The refusal leaves a as a root.
	EXPECT_FALSE(a->setParent(b));
	EXPECT_EQ(a->parent(), nullptr);
	// A null parent is allowed: it detaches b, which also leaves a's list of children.
	EXPECT_TRUE(b->setParent(nullptr));
	EXPECT_TRUE(a->children().empty());
}

TEST_F(EngineTest, ExceptionInACallbackEndsOnlyThatCall)
{
	// Made before the good one, so an exception that escaped would cost the good one its frame.
	// Two steps show that the failing part is still called afterwards.
	engine.create("bad")->add<Recorder>("bad", true);
	engine.create("good")->add<Recorder>("good");
	calls.clear();
	engine.step(0.02);
	engine.step(0.02);
	EXPECT_EQ(std::count(calls.begin(), calls.end(), "bad.frame"), 2);
	EXPECT_EQ(std::count(calls.begin(), calls.end(), "good.frame"), 2);
}

TEST_F(EngineTest, TimeScaleRealDeltaClampAndFixedStepCap)
{
	struct Case {
		float scale;
		double real;
		double game;
		int64_t fixedSteps;
	};
	// The clamp comes before the scale: 1 s at scale 3 becomes 0.333333 x 3 = 0.999999 s of game
	// time, not 3 s.
	const Case cases[] = {
		{1.0f, 0.02, 0.02, 1},
		{0.0f, 0.02, 0.0, 0},
		{2.0f, 0.02, 0.04, 2},
		{1.0f, 5.0, 0.333333, 16},   // real delta clamped to 1/3 s
		{3.0f, 1.0, 0.999999, 17},   // 49 steps due, capped, the rest dropped
	};
	for (const Case& c : cases) {
		// A fresh engine for each row, because the step count and any unused fraction of a fixed
		// step carry over between frames.
		Engine local;
		local.setTimeScale(c.scale);
		local.step(c.real);
		EXPECT_NEAR(local.deltaTime(), c.game, 1e-9) << c.scale << " " << c.real;
		// Unscaled time is clamped like game time but ignores the scale, so it keeps running at
		// scale 0.
		EXPECT_NEAR(local.unscaledDeltaTime(), std::min(c.real, 0.333333), 1e-9);
		EXPECT_EQ(local.fixedStepCount(), c.fixedSteps) << c.scale << " " << c.real;
	}
	// A negative scale is stored as 0, so game time can stop but not run backwards.
	engine.setTimeScale(-1.0f);
	EXPECT_EQ(engine.timeScale(), 0.0f);
}

TEST_F(EngineTest, ManualClockRunsAFortyFiveSecondChallengeIn2250FixedSteps)
{
	for (int i = 0; i < 2250; ++i)
		engine.step(0.02);
	// 2250 x 0.02 s = 45 s. Both checks are exact, so rounding must not build up over the frames
	// and cost or add a step.
	EXPECT_EQ(engine.fixedStepCount(), 2250);
	EXPECT_EQ(engine.gameMicros(), 45000000);
}

TEST_F(EngineTest, InputIsHandedOutInTheInputStageOfTheNextFrame)
{
	std::vector<platform::TouchEvent> seen;
	// The listener copies each event, so the order can be checked after the frame.
	engine.input().addTouchListener([&](const platform::TouchEvent& e) { seen.push_back(e); });
	engine.input().pushTouch({platform::TouchPhase::Begin, 0, 10.0f, 20.0f});
	engine.input().pushTouch({platform::TouchPhase::End, 0, 12.0f, 22.0f});
	engine.input().pushKey('p');
	// Pushing only queues the events; listeners hear of them when a frame runs.
	EXPECT_TRUE(seen.empty());
	engine.step(0.02);
	ASSERT_EQ(seen.size(), 2u);
	EXPECT_EQ(seen[1].phase, platform::TouchPhase::End);
	// Touches and key presses can be read until the next step, which clears them when nothing new
	// was pushed.
	EXPECT_EQ(engine.input().touches().size(), 2u);
	EXPECT_TRUE(engine.input().keyPressed('p'));
	engine.step(0.02);
	EXPECT_TRUE(engine.input().touches().empty());
	EXPECT_FALSE(engine.input().keyPressed('p'));
}
