// The tutorial's overlay on the real windows: where the hole goes and how it moves, which taps
// it lets through, and taking it away.

#include "GameFixture.h"

#include "goals/GuideManager.h"
#include "ui/framework/GuideSteps.h"
#include "game/GameEnter.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/windows/GuideHole.h"
#include "ui/windows/GuideWin.h"

#include "game/GameManager.h"

#include "toolkit/DelegateList.h"
#include "toolkit/Graph.h"
#include "toolkit/Root.h"

namespace {

// Puts the tutorial's overlay over a running main window and touches the screen at points, so that
// the overlay decides whether a tap reaches the button below. Most tests aim at the shop button:
// they release the start mask, highlight the button and compare the mask with its bounds. The
// overlay belongs to the fixture and counts taps on the talk in talkTaps. A last group of checks
// leaves the overlay aside and follows the step handlers in a delegate list.
class GuideWinTest : public GameFixture {
protected:
	void SetUp() override
	{
		GameFixture::SetUp();
		ASSERT_NO_FATAL_FAILURE(Launch("guide-win", false));
		ASSERT_TRUE(ui->IsShowing("MainWin"));
		// The title's start lets the main window take taps.
		if (platform::SceneObject* title = engine.find("GameEnter"))
			if (GameEnter* enter = title->get<GameEnter>())
				enter->OnClickStart();
		Frames(20);
		ASSERT_TRUE(overlay.Create([this] { ++talkTaps; }, true));
		// The path is resolved inside the named window, the same way a highlight step names its
		// target.
		shop = GuideWin::GetGObject({"Lable_system", "Btn_shop"}, "MainWin");
		ASSERT_NE(shop, nullptr);
	}
	// A step that points at the shop button. Shape 0 gives an ellipse and shape 1 a rectangle.
	GuideInfo Row(int32_t shape) const
	{
		GuideInfo step;
		step.id = 101;
		step.winName = "MainWin";
		step.objPath = {"Lable_system", "Btn_shop"};
		step.shap = shape;
		return step;
	}
	// A touch at a point of the screen, pressed and let go.
	void TouchAt(toolkit::Vec2 at)
	{
		engine.input().pushTouch({platform::TouchPhase::Begin, 0, at.x, at.y});
		engine.input().pushTouch({platform::TouchPhase::End, 0, at.x, at.y});
		engine.step(0.02);
	}
	// Uses the bounds on the root, because TouchAt expects screen positions and a part's own x and
	// y are relative to its parent.
	toolkit::Vec2 Centre(const toolkit::Component* part) const
	{
		const toolkit::Rect box = part->rootBounds();
		return {box.x + box.width / 2, box.y + box.height / 2};
	}

	GuideWin overlay;
	toolkit::Component* shop = nullptr;
	int talkTaps = 0;
};

TEST_F(GuideWinTest, TheTalkTakesEveryTapUntilItIsHiddenAndTheStartMaskHoldsTapsUntilReleased)
{
	overlay.ShowTalk("hello");
	EXPECT_TRUE(overlay.Shown());
	EXPECT_EQ(overlay.Talk(), "hello");
	TouchAt(Centre(shop));
	EXPECT_EQ(talkTaps, 0) << "the start mask holds every tap before the game is started";
	overlay.ReleaseStartMask();
	TouchAt(Centre(shop));
	EXPECT_EQ(talkTaps, 1);
	EXPECT_TRUE(ui->IsShowing("MainWin")) << "the tap went to the talk, not to the button under it";
	overlay.HideTalk();
	TouchAt(Centre(shop));
	EXPECT_EQ(talkTaps, 1) << "no talk, no talk taps";
	EXPECT_TRUE(ui->IsShowing("MainWin")) << "and with no highlight yet the screen waits";
}

// The box grows by 30 in each direction, so the mask's corner ends up 15 to the left of and above
// the button's.
TEST_F(GuideWinTest, TheEllipseGrowsTheBoxBy30AndGlidesThereInHalfASecond)
{
	overlay.ReleaseStartMask();
	ASSERT_TRUE(overlay.Highlight(Row(0), true, {}));
	const toolkit::Rect box = shop->rootBounds();
	toolkit::Graph* mask = overlay.View() ? overlay.View()->get<toolkit::Graph>("guideMask") : nullptr;
	ASSERT_TRUE(mask);
	EXPECT_EQ(mask->shape(), toolkit::Graph::Shape::Ellipse);
	EXPECT_FLOAT_EQ(mask->width(), box.width + 30);
	EXPECT_FLOAT_EQ(mask->height(), box.height + 30);
	EXPECT_GT(std::abs(mask->y() - (box.y - 15)), 1.0f) << "it starts away from the button";
	// Half of the glide. The next step brings the total to 0.55 s, just past its end.
	Step(0.25);
	EXPECT_GT(std::abs(mask->y() - (box.y - 15)), 1.0f) << "still moving";
	Step(0.3);
	EXPECT_NEAR(mask->x(), box.x - 15, 0.01);
	EXPECT_NEAR(mask->y(), box.y - 15, 0.01);

	// Taps outside the hole go nowhere; one on the button goes through it.
	toolkit::Component* bag = GuideWin::GetGObject({"Lable_system", "Btn_bag"}, "MainWin");
	// The first tap falls outside the hole and must change nothing. The second, on the highlighted
	// button, opens the shop.
	TouchAt(Centre(bag));
	EXPECT_TRUE(ui->IsShowing("MainWin")) << "the bag button is dimmed out";
	EXPECT_TRUE(overlay.Shown()) << "a NewWindow highlight stays while the window opens";
	TouchAt(Centre(shop));
	Frames(20);
	EXPECT_TRUE(ui->IsShowing("ShopWin")) << "the tap in the hole reached the button";
}

TEST_F(GuideWinTest, TheRectangleJumpsAndATapOnTheTargetTakesTheOverlayAndItsHandlerAway)
{
	overlay.ReleaseStartMask();
	// Counted before the highlight adds its own handler, so the test can tell that exactly that
	// one is removed again.
	const std::size_t handlers = shop->onClick.size();
	int tapped = 0;
	ASSERT_TRUE(overlay.Highlight(Row(1), false, [&] { ++tapped; }));
	const toolkit::Rect box = shop->rootBounds();
	toolkit::Graph* mask = overlay.View() ? overlay.View()->get<toolkit::Graph>("guideMask") : nullptr;
	ASSERT_TRUE(mask);
	EXPECT_EQ(mask->shape(), toolkit::Graph::Shape::Rect);
	EXPECT_FLOAT_EQ(mask->width(), box.width + 20);
	// No step is needed before this check, as the rectangle is in place at once. It is 20 larger
	// than the button, 10 on each side.
	EXPECT_FLOAT_EQ(mask->x(), box.x - 10);
	EXPECT_FLOAT_EQ(mask->y(), box.y - 10);
	EXPECT_TRUE(overlay.Hole()->InHole(Centre(shop)));
	EXPECT_EQ(shop->onClick.size(), handlers + 1);

	TouchAt(Centre(shop));
	EXPECT_EQ(tapped, 1);
	EXPECT_FALSE(overlay.Shown());
	EXPECT_EQ(shop->onClick.size(), handlers) << "the overlay's handler is gone with it";
	overlay.StepEnd();
	overlay.SetGuideLayer(true);
	EXPECT_FALSE(overlay.Shown()) << "taking away an overlay that is not shown does nothing";
}

// A failed highlight also takes away the talk that was showing, so the player is not left behind
// an overlay with no target. The talk is shown again before the second case to prove it there too.
TEST_F(GuideWinTest, AControlThatIsMissingOrHiddenIsNoTargetAndTheOverlayGoes)
{
	overlay.ReleaseStartMask();
	overlay.ShowTalk("x");
	GuideInfo missing = Row(0);
	missing.objPath = {"Lable_system", "Btn_nothing"};
	EXPECT_FALSE(overlay.Highlight(missing, false, {}));
	EXPECT_FALSE(overlay.Shown());

	overlay.ShowTalk("x");
	GuideInfo hidden = Row(0);
	hidden.winName = "BossWin";
	hidden.objPath = {"Btn_main"};
	EXPECT_FALSE(overlay.Highlight(hidden, false, {})) << "a window that is not shown";
	EXPECT_FALSE(overlay.Shown());
	GuideInfo list = Row(0);
	list.winName = "TeamWin";
	list.objPath = {"List_hero", "listChild"};
	EXPECT_NE(GuideWin::GetGObject(list.objPath, list.winName), nullptr) << "listChild is a list's first item";
}

TEST_F(GuideWinTest, AStepHandlerTakesItselfOffOnceTheTutorialIsDoneWithoutUpsettingTheOthers)
{
	GuideManager* guide = WindowAccess::Guide();
	guide->guideFinished = false;
	toolkit::DelegateList<int> onGuide;
	GuideSteps::Listen(onGuide, "TestWin", {{1, GuideType::Recruit, ""}});
	// The second call for the same window name adds nothing.
	GuideSteps::Listen(onGuide, "TestWin");
	EXPECT_EQ(onGuide.size(), 1u) << "never twice for one window";
	int after = 0;
	onGuide.add([&after](int) { ++after; });
	// The counter goes to 1 here, while the tutorial is still running.
	onGuide.dispatch(1);
	EXPECT_EQ(onGuide.size(), 2u) << "a running tutorial keeps the handler";

	guide->guideFinished = true;
	// The step handler removes itself in the middle of this dispatch. The counter still reaches 2,
	// so the list does not skip the handler behind it.
	onGuide.dispatch(0);
	EXPECT_EQ(after, 2) << "the handler after the one that left still ran";
	EXPECT_EQ(onGuide.size(), 1u);
	EXPECT_FALSE(onGuide.remove(987654)) << "removing a handler that is not there does nothing";
	onGuide.dispatch(0);
	EXPECT_EQ(after, 3);
}

} // namespace
