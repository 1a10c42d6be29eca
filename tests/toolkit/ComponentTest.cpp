/*
 * Checks the component tree: lookup by path, anchoring on resize, hit testing, and removal during
 * a touch. The tests build a small tree with make, change it, and then ask the root or parent for
 * the outcome. Children are owned by their parent, so the raw pointers returned by add and
 * addChild are valid only while the child stays in the tree.
 */
#include "Helpers.h"

#include <toolkit/Button.h>
#include <toolkit/Graph.h>
#include <toolkit/Image.h>
#include <toolkit/Text.h>

#include <gtest/gtest.h>

using namespace toolkit;
using testing_toolkit::make;

TEST(Component, FindsChildrenByNameAndPathAndTypeReturningNullOnMiss)
{
	Root root;
	Component* bar = root.addChild(make("Lable_topInfo", 0, 0, 640, 80));
	Text* views = bar->add(make<Text>("Txt_watches", 10, 10, 100, 40));
	Button* mask = bar->add(make<Button>("mask", 500, 10, 100, 40));

	EXPECT_EQ(root.child("Lable_topInfo"), bar);
	EXPECT_EQ(root.find("Lable_topInfo/Txt_watches"), views);
	EXPECT_EQ(root.get<Text>("Lable_topInfo/Txt_watches"), views);
	EXPECT_EQ(root.get<Button>("Lable_topInfo/mask"), mask);
	// path() leaves the root out, so its result can be passed straight back to root.find.
	EXPECT_EQ(views->path(), "Lable_topInfo/Txt_watches");
	// Misses and wrong types are null, never a throw or a wrong cast.
	EXPECT_EQ(root.find("Lable_topInfo/Txt_diamond"), nullptr);
	EXPECT_EQ(root.find("nothing/Txt_watches"), nullptr);
	EXPECT_EQ(root.find(""), nullptr);
	EXPECT_EQ(root.get<Button>("Lable_topInfo/Txt_watches"), nullptr);
	EXPECT_EQ(bar->get<Image>("mask"), nullptr);
}

TEST(Component, AnchorsFollowTheParentsSizeChange)
{
	Component parent;
	parent.setSize(640, 1136);
	Component* right = parent.addChild(make("right", 540, 10, 100, 40));
	// Horizontal growth is 720 - 640 = 80, and a right anchor passes all of it to x: 540 + 80 =
	// 620.
	right->setAnchor({Anchor::Horizontal::Right, Anchor::Vertical::Top});
	Component* bottom = parent.addChild(make("bottom", 0, 1036, 640, 100));
	// Stretch gives the 80 px to the width, while the bottom anchor moves y by the 200 px of added
	// height: 1036 + 200 = 1236.
	bottom->setAnchor({Anchor::Horizontal::Stretch, Anchor::Vertical::Bottom});
	Component* middle = parent.addChild(make("middle", 270, 518, 100, 100));
	// Centre anchors take half of the growth: 270 + 40 = 310 and 518 + 100 = 618.
	middle->setAnchor({Anchor::Horizontal::Center, Anchor::Vertical::Center});

	parent.setSize(720, 1336);
	EXPECT_EQ(right->position(), (Vec2{620, 10}));
	EXPECT_EQ(bottom->position(), (Vec2{0, 1236}));
	EXPECT_EQ(bottom->size(), (Vec2{720, 100}));
	EXPECT_EQ(middle->position(), (Vec2{310, 618}));
}

TEST(Component, HitTestingRespectsOrderTouchabilityClipAndTransforms)
{
	Root root;
	Component* panel = root.addChild(make("panel", 100, 100, 200, 200));
	auto* back = panel->add(make<Graph>("back", 0, 0, 200, 200));
	auto* front = panel->add(make<Graph>("front", 50, 50, 100, 100));
	// In root coordinates front covers 150..250 on both axes, inside back's 100..300. Where they
	// overlap, the child added later wins.
	EXPECT_EQ(root.hitTestRoot({200, 200}), front);
	EXPECT_EQ(root.hitTestRoot({110, 110}), back);
	EXPECT_EQ(root.hitTestRoot({50, 50}), nullptr);

	// An untouchable component takes its whole subtree out of hit testing.
	front->setTouchable(false);
	EXPECT_EQ(root.hitTestRoot({200, 200}), back);
	panel->setTouchable(false);
	EXPECT_EQ(root.hitTestRoot({200, 200}), nullptr);
	panel->setTouchable(true);

	// A child sticking out of a clipping parent is not hit outside the clip.
	auto* outside = panel->add(make<Graph>("outside", 190, 0, 100, 50));
	// The graph spans x 290..390 in the root while the panel ends at 300, so x = 350 is hit only
	// as long as the panel does not clip.
	EXPECT_EQ(root.hitTestRoot({350, 120}), outside);
	panel->setClipsChildren(true);
	EXPECT_EQ(root.hitTestRoot({350, 120}), nullptr);

	// Scale and rotation about the pivot are honoured.
	auto* spinner = root.add(make<Graph>("spinner", 400, 400, 100, 20));
	spinner->setPivot(0.5f, 0.5f);
	spinner->setRotation(90);
	// The pivot sits at (450, 410). Turned by 90 degrees, the 100 x 20 box covers x 440..460 and y
	// 360..460, so (405, 410) drops out.
	EXPECT_EQ(root.hitTestRoot({450, 370}), spinner);
	EXPECT_EQ(root.hitTestRoot({405, 410}), nullptr);
	spinner->setRotation(0);
	spinner->setScale(2, 2);
	// Doubled about the same pivot, the box covers x 350..550 and y 390..430.
	EXPECT_EQ(root.hitTestRoot({355, 410}), spinner);
}

TEST(Component, RemovingAChildClearsBindingsAndTouchesThatPointIntoIt)
{
	Root root;
	Component* box = root.addChild(make("box", 0, 0, 100, 100));
	auto* g = box->add(make<Graph>("g", 0, 0, 100, 100));
	bool clicked = false;
	g->onClick.add([&](Event&) { clicked = true; });
	EXPECT_TRUE(root.touchBegin(0, {10, 10}));
	// removeChild hands ownership back, so the reset destroys g while touch 0 is still down on it.
	// The touchEnd that follows must not reach the dead component.
	std::unique_ptr<Component> gone = box->removeChild(g);
	gone.reset();
	EXPECT_TRUE(root.touchEnd(0, {10, 10}));
	EXPECT_FALSE(clicked);
}
