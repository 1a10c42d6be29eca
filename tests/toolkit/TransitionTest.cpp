#include "Helpers.h"

#include <toolkit/Graph.h>
#include <toolkit/Transition.h>
#include <toolkit/TweenManager.h>

#include <gtest/gtest.h>

using namespace toolkit;
using testing_toolkit::make;

namespace {

// The floating tip's shape: fade in, a "delay" hook, a hold, a "revert"
// hook, fade out, hide.
struct Tip {
	Root root;
	Component* owner = nullptr;
	Graph* box = nullptr;
	Transition* wave = nullptr;

	Tip()
	{
		owner = root.addChild(make("tip", 0, 0, 400, 100));
		box = owner->add(make<Graph>("box", 0, 0, 400, 100));
		auto t = std::make_unique<Transition>("wave", owner);
		auto tween = [](float time, TransitionProperty p, float from, float to, float duration) {
			TransitionItem i;
			i.time = time;
			i.targetPath = "box";
			i.property = p;
			i.tween = true;
			i.start.number = from;
			i.end.number = to;
			i.duration = duration;
			i.ease = Ease::Linear;
			return i;
		};
		auto label = [](float time, const char* name) {
			TransitionItem i;
			i.time = time;
			i.label = name;
			return i;
		};
		TransitionItem show;
		show.targetPath = "box";
		show.property = TransitionProperty::Visible;
		show.start.flag = true;
		t->addItem(show);
		t->addItem(tween(0, TransitionProperty::Alpha, 0, 1, 0.2f));
		t->addItem(label(0.3f, "delay"));
		t->addItem(label(1.5f, "revert"));
		t->addItem(tween(1.5f, TransitionProperty::Alpha, 1, 0, 0.3f));
		TransitionItem hide;
		hide.time = 1.8f;
		hide.targetPath = "box";
		hide.property = TransitionProperty::Visible;
		hide.start.flag = false;
		t->addItem(hide);
		wave = owner->addTransition(std::move(t));
		EXPECT_TRUE(wave->resolveTargets());
	}
};

} // namespace

TEST(Transition, ValuesAtKeyTimesAndCompletion)
{
	Tip tip;
	EXPECT_FLOAT_EQ(tip.wave->totalDuration(), 1.8f);
	int completed = 0;
	tip.wave->play(1, 0, [&] { ++completed; });
	EXPECT_TRUE(tip.box->visible());
	EXPECT_FLOAT_EQ(tip.box->alpha(), 0);
	tip.root.update(0.1f);
	EXPECT_NEAR(tip.box->alpha(), 0.5f, 1e-4);
	tip.root.update(0.1f);
	EXPECT_NEAR(tip.box->alpha(), 1, 1e-4);
	tip.root.update(1.45f);  // t = 1.65, half-way through the fade-out
	EXPECT_NEAR(tip.box->alpha(), 0.5f, 1e-3);
	EXPECT_TRUE(tip.box->visible());
	tip.root.update(0.2f);
	EXPECT_FALSE(tip.box->visible());
	EXPECT_FALSE(tip.wave->playing());
	EXPECT_EQ(completed, 1);
}

TEST(Transition, HooksRunAtTheirTimeAndATimeScaleSetInAHookAppliesFromThere)
{
	Tip tip;
	std::vector<std::pair<std::string, float>> calls;
	Transition* wave = tip.wave;
	EXPECT_TRUE(wave->setHook("delay", [&] {
		calls.emplace_back("delay", wave->time());
		wave->setTimeScale(0.3f);
	}));
	EXPECT_TRUE(wave->setHook("revert", [&] {
		calls.emplace_back("revert", wave->time());
		wave->setTimeScale(1);
	}));
	EXPECT_FALSE(wave->setHook("nothing", [] {}));

	wave->play();
	// One big step straddling the hook: 0.3 s at full speed, then 0.1 s at 0.3.
	tip.root.update(0.4f);
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_FLOAT_EQ(calls[0].second, 0.3f);
	EXPECT_NEAR(wave->time(), 0.33f, 1e-4);
	// The hold of 1.2 s at 0.3 speed lasts 4 s of real time.
	tip.root.update(3.8f);
	EXPECT_EQ(calls.size(), 1u);
	tip.root.update(0.2f);  // passes 1.5 after 0.1 s, then 0.1 s at full speed
	ASSERT_EQ(calls.size(), 2u);
	EXPECT_FLOAT_EQ(calls[1].second, 1.5f);
	EXPECT_NEAR(wave->time(), 1.6f, 1e-3);
}

TEST(Transition, ReverseRepeatStopAndRuntimeKeyValues)
{
	Tip tip;
	// Reverse runs from the end to the start.
	tip.wave->playReverse();
	EXPECT_FALSE(tip.box->visible());
	tip.root.update(0.15f);  // t = 1.65
	EXPECT_TRUE(tip.box->visible());
	EXPECT_NEAR(tip.box->alpha(), 0.5f, 1e-3);
	tip.root.update(2);
	EXPECT_FALSE(tip.wave->playing());
	EXPECT_FLOAT_EQ(tip.box->alpha(), 0);

	// Repeat: three passes, hooks once per pass.
	int delays = 0;
	tip.wave->setHook("delay", [&] { ++delays; });
	tip.wave->play(3);
	testing_toolkit::run(tip.root, 1.8f * 3 + 0.1f, 0.05f);
	EXPECT_EQ(delays, 3);
	EXPECT_FALSE(tip.wave->playing());

	// stop(setToEnd) leaves the end state and runs the completion when asked.
	bool done = false;
	tip.wave->play(-1, 0, [&] { done = true; });
	tip.root.update(0.5f);
	tip.wave->stop(true, true);
	EXPECT_FALSE(tip.box->visible());
	EXPECT_TRUE(done);

	// Key values set at run time (the earnings label's points).
	TransitionItem move;
	move.targetPath = "box";
	move.property = TransitionProperty::Position;
	move.tween = true;
	move.duration = 1;
	move.ease = Ease::Linear;
	move.label = "first";
	move.endLabel = "last";
	auto path = std::make_unique<Transition>("path", tip.owner);
	path->addItem(move);
	Transition* p = tip.owner->addTransition(std::move(path));
	ASSERT_TRUE(p->resolveTargets());
	TransitionValue first, last;
	first.vec = {100, 0};
	last.vec = {300, 40};
	EXPECT_TRUE(p->setValue("first", first));
	EXPECT_TRUE(p->setValue("last", last));
	EXPECT_FALSE(p->setValue("center", first));
	p->play();
	tip.root.update(0.5f);
	EXPECT_NEAR(tip.box->x(), 200, 1e-3);
	EXPECT_NEAR(tip.box->y(), 20, 1e-3);
}

TEST(Tween, KillWithCompleteEndsSynchronouslyAndDeadOwnersAreSkipped)
{
	TweenManager tweens;
	float value = 0;
	bool done = false;
	int id = 1;
	Tween& t = tweens.to(0, 100, 1).setEase(Ease::Linear).setTarget(&id).onUpdate([&](float v) { value = v; })
				   .onComplete([&] { done = true; });
	tweens.update(0.25f);
	EXPECT_NEAR(value, 25, 1e-3);
	EXPECT_TRUE(tweens.isTweening(&id));
	EXPECT_EQ(tweens.kill(&id, true), 1);
	EXPECT_FLOAT_EQ(value, 100);
	EXPECT_TRUE(done);
	EXPECT_TRUE(t.finished());

	// Yoyo, two passes: out and back.
	float y = -1;
	tweens.to(0, 10, 1).setEase(Ease::Linear).setRepeat(2, true).onUpdate([&](float v) { y = v; });
	tweens.update(1.5f);
	EXPECT_NEAR(y, 5, 1e-3);
	tweens.update(0.6f);
	EXPECT_FLOAT_EQ(y, 0);
	EXPECT_EQ(tweens.running(), 0u);

	// A tween whose owner is gone calls nothing more.
	int calls = 0;
	{
		auto owner = std::make_shared<int>(0);
		tweens.to(0, 1, 1).setOwner(owner).onUpdate([&](float) { ++calls; });
		tweens.update(0.1f);
	}
	tweens.update(0.1f);
	EXPECT_EQ(calls, 1);
	EXPECT_EQ(tweens.running(), 0u);
}

// Frames skip subtrees with nothing to animate; a transition made before its subtree joined
// the root, or one whose subtree moved to another parent, must still be reached.
TEST(Transition, PlaysWhereverItsSubtreeWasBuiltOrMoved)
{
	Root root;
	Component* left = root.addChild(make("left", 0, 0, 400, 400));
	Component* right = root.addChild(make("right", 0, 0, 400, 400));
	auto panel = make("panel", 0, 0, 400, 100);
	Component* inner = panel->addChild(make("inner", 0, 0, 400, 100));
	Graph* box = inner->add(make<Graph>("box", 0, 0, 400, 100));
	auto fade = std::make_unique<Transition>("fade", inner);
	TransitionItem item;
	item.targetPath = "box";
	item.property = TransitionProperty::Alpha;
	item.tween = true;
	item.start.number = 0;
	item.end.number = 1;
	item.duration = 1.0f;
	item.ease = Ease::Linear;
	fade->addItem(item);
	Transition* played = inner->addTransition(std::move(fade));
	ASSERT_TRUE(played->resolveTargets());
	Component* attached = left->addChild(std::move(panel));

	played->play(1, 0, {});
	root.update(0.25f);
	EXPECT_NEAR(box->alpha(), 0.25f, 1e-4) << "built apart, then attached";
	right->addChild(left->removeChild(attached));
	root.update(0.25f);
	EXPECT_NEAR(box->alpha(), 0.5f, 1e-4) << "moved to another parent";
	std::unique_ptr<Component> detached = right->removeChild(attached);
	root.update(0.25f);
	EXPECT_NEAR(box->alpha(), 0.5f, 1e-4) << "out of the tree, out of the frames";
}
