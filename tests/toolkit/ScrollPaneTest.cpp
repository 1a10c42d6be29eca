#include "Helpers.h"

#include <toolkit/Graph.h>
#include <toolkit/ScrollPane.h>

#include <gtest/gtest.h>

using namespace toolkit;
using testing_toolkit::make;

namespace {

struct Scroller {
	Root root;
	Component* view = nullptr;
	ScrollPane* pane = nullptr;
	Graph* content = nullptr;
	int ends = 0;

	Scroller()
	{
		view = root.addChild(make("view", 0, 0, 300, 400));
		pane = view->enableScrolling();
		content = view->add(make<Graph>("content", 0, 0, 300, 2000));
		pane->onScrollEnd.add([this](ScrollPane&) { ++ends; });
	}

	// A finger flick: fast moves of `step` per frame, then release.
	void flick(float fromY, float step, int frames)
	{
		root.touchBegin(0, {150, fromY});
		float y = fromY;
		for (int i = 0; i < frames; ++i) {
			root.update(1.0f / 60);
			y += step;
			root.touchMove(0, {150, y});
		}
		root.touchEnd(0, {150, y});
	}
};

} // namespace

TEST(ScrollPane, FlingCoastsWithInertiaAndSettlesOnceInsideTheContent)
{
	Scroller s;
	s.flick(380, -20, 10);
	float released = s.pane->position().y;
	EXPECT_GT(released, 150);
	EXPECT_EQ(s.ends, 0);
	s.root.update(1.0f / 60);
	EXPECT_GT(s.pane->position().y, released);  // still coasting
	testing_toolkit::run(s.root, 5);
	float rest = s.pane->position().y;
	EXPECT_GT(rest, released + 100);
	EXPECT_LE(rest, 1600);
	EXPECT_FALSE(s.pane->moving());
	EXPECT_EQ(s.ends, 1);
	testing_toolkit::run(s.root, 1);
	EXPECT_FLOAT_EQ(s.pane->position().y, rest);
}

TEST(ScrollPane, PullingPastTheEdgeBouncesBackAndPagesSnap)
{
	Scroller s;
	s.root.touchBegin(0, {150, 100});
	s.root.touchMove(0, {150, 120});  // past the threshold: the pane takes the touch
	s.root.touchMove(0, {150, 220});
	EXPECT_FLOAT_EQ(s.pane->position().y, -50);  // half the pull past the top
	s.root.update(0.5f);
	s.root.touchEnd(0, {150, 220});
	testing_toolkit::run(s.root, 0.5f);
	EXPECT_FLOAT_EQ(s.pane->position().y, 0);
	EXPECT_EQ(s.ends, 1);

	s.pane->pageMode = true;
	s.root.touchBegin(0, {150, 300});
	s.root.touchMove(0, {150, 280});
	s.root.touchMove(0, {150, 150});  // 130 px: less than half a page
	s.root.update(0.5f);              // held still: no fling
	s.root.touchEnd(0, {150, 150});
	testing_toolkit::run(s.root, 0.5f);
	EXPECT_FLOAT_EQ(s.pane->position().y, 0);
	s.flick(380, -30, 4);
	testing_toolkit::run(s.root, 0.5f);
	EXPECT_FLOAT_EQ(s.pane->position().y, 400);
	EXPECT_EQ(s.pane->currentPageY(), 1);
}

TEST(ScrollPane, CatchingABounceAndLettingGoStillReturnsInsideTheEdges)
{
	Scroller s;
	s.root.touchBegin(0, {150, 100});
	s.root.touchMove(0, {150, 120});
	s.root.touchMove(0, {150, 300});
	s.root.update(0.5f);
	s.root.touchEnd(0, {150, 300});
	s.root.update(0.05f);  // bouncing back, still past the top
	ASSERT_LT(s.pane->position().y, 0);
	s.root.touchBegin(0, {150, 200});  // caught mid-bounce
	s.root.touchEnd(0, {150, 200});    // and let go without a drag
	testing_toolkit::run(s.root, 0.5f);
	EXPECT_FLOAT_EQ(s.pane->position().y, 0);
}
