// A window tree where nothing moves is not walked each frame; these show that whatever starts
// moving later in it (a transition, a chained transition, an animated or flung scroller) still
// runs to its end, however long the tree sat still first.

#include "Helpers.h"

#include <toolkit/Graph.h>
#include <toolkit/ScrollPane.h>
#include <toolkit/Transition.h>

#include <gtest/gtest.h>

using namespace toolkit;
using testing_toolkit::make;

namespace {

// A fade of the "box" child from 0 to 1 over `seconds`.
std::unique_ptr<Transition> Fade(const char* name, Component* owner, float seconds)
{
	auto t = std::make_unique<Transition>(name, owner);
	TransitionItem i;
	i.targetPath = "box";
	i.property = TransitionProperty::Alpha;
	i.tween = true;
	i.start.number = 0;
	i.end.number = 1;
	i.duration = seconds;
	i.ease = Ease::Linear;
	t->addItem(i);
	return t;
}

struct StillTree {
	Root root;
	Component* deep = nullptr;
	Graph* box = nullptr;
	Component* view = nullptr;
	ScrollPane* pane = nullptr;

	StillTree()
	{
		Component* window = root.addChild(make("window", 0, 0, 300, 400));
		Component* panel = window->addChild(make("panel", 0, 0, 300, 400));
		deep = panel->addChild(make("deep", 0, 0, 300, 100));
		box = deep->add(make<Graph>("box", 0, 0, 300, 100));
		view = window->addChild(make("view", 0, 100, 300, 300));
		pane = view->enableScrolling();
		view->add(make<Graph>("content", 0, 0, 300, 3000));
		testing_toolkit::run(root, 2);  // long enough for everything to be still
	}
};

} // namespace

TEST(StillTree, TransitionsStartedLaterStillPlayToTheEnd)
{
	StillTree tree;
	Transition* first = tree.deep->addTransition(Fade("first", tree.deep, 0.5f));
	Transition* second = tree.deep->addTransition(Fade("second", tree.deep, 0.5f));
	ASSERT_TRUE(first->resolveTargets());
	ASSERT_TRUE(second->resolveTargets());
	testing_toolkit::run(tree.root, 1);
	EXPECT_FALSE(first->playing());

	// Played from outside a frame, then a second one played from the first one's end.
	bool chainedDone = false;
	first->play(1, 0, [&] { second->play(1, 0, [&] { chainedDone = true; }); });
	tree.root.update(0.25f);
	EXPECT_NEAR(tree.box->alpha(), 0.5f, 1e-4);
	testing_toolkit::run(tree.root, 0.3f);
	EXPECT_FALSE(first->playing());
	EXPECT_TRUE(second->playing());
	testing_toolkit::run(tree.root, 1);
	EXPECT_TRUE(chainedDone);
	EXPECT_NEAR(tree.box->alpha(), 1, 1e-4);

	// And again after another still spell, with a delay before it starts.
	testing_toolkit::run(tree.root, 3);
	first->play(1, 0.5f);
	testing_toolkit::run(tree.root, 0.75f);
	EXPECT_TRUE(first->playing());
	EXPECT_NEAR(tree.box->alpha(), 0.5f, 0.05f);
	testing_toolkit::run(tree.root, 1);
	EXPECT_FALSE(first->playing());
}

TEST(StillTree, ScrollingStartedLaterStillMovesAndSettles)
{
	struct Case {
		const char* what;
		bool fling;
	};
	for (const Case& c : {Case{"animated scroll", false}, Case{"flick", true}}) {
		SCOPED_TRACE(c.what);
		StillTree tree;
		if (c.fling) {
			tree.root.touchBegin(0, {150, 380});
			float y = 380;
			for (int i = 0; i < 10; ++i) {
				tree.root.update(1.0f / 60);
				y -= 20;
				tree.root.touchMove(0, {150, y});
			}
			tree.root.touchEnd(0, {150, y});
		} else {
			tree.pane->setPosition({0, 600}, true);
		}
		const float released = tree.pane->position().y;
		EXPECT_TRUE(tree.pane->moving());
		testing_toolkit::run(tree.root, 5);
		EXPECT_FALSE(tree.pane->moving());
		if (c.fling)
			EXPECT_GT(tree.pane->position().y, released + 100);
		else
			EXPECT_FLOAT_EQ(tree.pane->position().y, 600);
	}
}
