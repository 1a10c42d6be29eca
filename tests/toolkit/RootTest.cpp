/*
 * Builds small component trees, drives them through Root's touch, wheel, key and clock calls, and
 * checks which component reacts and how. Most tests add components to a local Root, keep the raw
 * pointers it returns, send input in root coordinates and then read counters filled by event
 * handlers. Time-dependent tests advance the clock themselves with root.update or
 * testing_toolkit::run. UIConfig::soundPlayer is global, so the test that sets it also has to
 * clear it.
 */
#include "Helpers.h"

#include <toolkit/Button.h>
#include <toolkit/ComboBox.h>
#include <toolkit/Graph.h>
#include <toolkit/ProgressBar.h>
#include <toolkit/RecordingCanvas.h>
#include <toolkit/ScrollPane.h>
#include <toolkit/Text.h>
#include <toolkit/TextInput.h>
#include <toolkit/UIConfig.h>
#include <toolkit/Window.h>

#include <gtest/gtest.h>

using namespace toolkit;
using testing_toolkit::make;

namespace {

struct Clicks {
	int clicks = 0;
	int longPresses = 0;
	// The handler captures this, so the Clicks object must stay in place and outlive every event
	// the component can still send.
	void watch(Component& c)
	{
		c.onClick.add([this](Event&) { ++clicks; });
	}
};

class RecordingSound : public SoundPlayer {
public:
	void playSound(std::string_view name, float volume) override
	{
		// Builds an owned string, because the view need not stay valid after the call.
		played.emplace_back(name);
		lastVolume = volume;
	}
	std::vector<std::string> played;
	float lastVolume = 0;
};

} // namespace

TEST(Root, ContentScaleMatchesTheScreenWidth)
{
	Root root;
	root.setScreenSize(1080, 1920);
	EXPECT_FLOAT_EQ(root.contentScale(), 1080.0f / 640);
	// The width stays at 640 and the scale is 1080 / 640 = 1.6875, so the height is 1920 / 1.6875
	// = 1137.8, rounded to 1138.
	EXPECT_FLOAT_EQ(root.width(), 640);
	EXPECT_FLOAT_EQ(root.height(), 1138);  // a taller phone gets a taller root
	EXPECT_EQ(root.screenToRoot({540, 960}), (Vec2{320, 960 / (1080.0f / 640)}));
	root.add(make<Graph>("g", 0, 0, 640, 100));
	RecordingCanvas canvas;
	root.drawAll(canvas);
	ASSERT_EQ(canvas.commands().size(), 1u);
	// Recorded bounds are in screen pixels: 640 root units times 1.6875 give 1080.
	EXPECT_FLOAT_EQ(canvas.commands()[0].bounds.width, 1080);

	// Full-screen windows and their panes follow the root to another screen.
	Window* w = root.addWindow(std::make_unique<Window>());
	w->setContentPane(make("MainWin", 0, 0, 640, 1136), true);
	EXPECT_EQ(w->contentPane()->size(), (Vec2{640, 1138}));
	// The scale becomes 720 / 640 = 1.125, and 1600 / 1.125 = 1422.2 rounds to 1422.
	root.setScreenSize(720, 1600);
	EXPECT_EQ(w->size(), (Vec2{640, 1422}));
	EXPECT_EQ(w->contentPane()->size(), (Vec2{640, 1422}));
}

TEST(Root, ClicksNeedBeginAndEndOnTheSameTargetWithinTheDragThreshold)
{
	Root root;
	auto* button = root.add(make<Button>("Btn_bag", 100, 100, 200, 100));
	Clicks c;
	c.watch(*button);
	RecordingSound sound;
	// A raw pointer to a local, so it is reset before the test returns. The checks in between are
	// EXPECTs, which do not return early and so cannot skip the reset.
	UIConfig::soundPlayer = &sound;

	EXPECT_TRUE(root.touchBegin(0, {150, 150}));
	EXPECT_TRUE(root.touchMove(0, {158, 150}));  // 8 px: still a tap
	EXPECT_TRUE(root.touchEnd(0, {158, 150}));
	EXPECT_EQ(c.clicks, 1);
	EXPECT_EQ(sound.played, (std::vector<std::string>{"click_sound"}));

	root.touchBegin(0, {150, 150});
	root.touchMove(0, {162, 150});  // 12 px: a drag, not a tap
	// Coming back to the starting point does not undo the drag: once the threshold is crossed,
	// this touch can no longer click.
	root.touchMove(0, {150, 150});
	root.touchEnd(0, {150, 150});
	EXPECT_EQ(c.clicks, 1);

	// Released outside the button: no click.
	root.touchBegin(0, {150, 150});
	root.touchEnd(0, {400, 400});
	EXPECT_EQ(c.clicks, 1);

	// A button with its own silent sound, and the whole-UI switch.
	button->setSound(std::string());
	root.setInputEnabled(false);
	EXPECT_TRUE(root.touchBegin(0, {150, 150}));  // still covers what is under it
	root.touchEnd(0, {150, 150});
	EXPECT_EQ(c.clicks, 1);
	root.setInputEnabled(true);
	root.touchBegin(0, {150, 150});
	root.touchEnd(0, {150, 150});
	EXPECT_EQ(c.clicks, 2);
	// Two clicks but one sound: the second click came after the button was given its own setting.
	EXPECT_EQ(sound.played.size(), 1u);
	UIConfig::soundPlayer = nullptr;

	// Touches the UI does not take are left to the office view.
	EXPECT_FALSE(root.touchBegin(1, {500, 800}));
	EXPECT_FALSE(root.touchMove(1, {520, 800}));
	EXPECT_FALSE(root.touchEnd(1, {520, 800}));
	EXPECT_FALSE(root.pointerOverUi({500, 800}));
	EXPECT_TRUE(root.pointerOverUi({150, 150}));
}

TEST(Root, LongPressFiresOnceAfterItsTimeAndSwallowsTheClick)
{
	Root root;
	auto* cell = root.add(make<Button>("cell", 0, 0, 100, 100));
	Clicks c;
	c.watch(*cell);
	int presses = 0;
	cell->onLongPress.add([&](Event&) { ++presses; });

	root.touchBegin(0, {50, 50});
	// Stops 0.05 s short of the limit; the next run of 0.1 s crosses it.
	testing_toolkit::run(root, UIConfig::longPressSeconds - 0.05f);
	EXPECT_EQ(presses, 0);
	testing_toolkit::run(root, 0.1f);
	EXPECT_EQ(presses, 1);
	// Holding on must not repeat the event.
	testing_toolkit::run(root, 2);
	EXPECT_EQ(presses, 1);
	root.touchEnd(0, {50, 50});
	EXPECT_EQ(c.clicks, 0);

	// Moving past the threshold before the time cancels the long press.
	root.touchBegin(0, {50, 50});
	// 15 px is beyond the tap threshold, so neither the long press nor the click may follow.
	root.touchMove(0, {50, 65});
	testing_toolkit::run(root, 1.5f);
	root.touchEnd(0, {50, 65});
	EXPECT_EQ(presses, 1);
	EXPECT_EQ(c.clicks, 0);

	// A short press is a click.
	root.touchBegin(0, {50, 50});
	testing_toolkit::run(root, 0.2f);
	root.touchEnd(0, {50, 50});
	EXPECT_EQ(c.clicks, 1);
}

TEST(Root, AScrollPaneTakingTheTouchCancelsTheClickBelowIt)
{
	Root root;
	Component* view = root.addChild(make("view", 0, 0, 300, 400));
	view->enableScrolling();
	// 2000 px of content in a 400 px view, so there is room to scroll. The item is also the click
	// target under the finger.
	auto* item = view->add(make<Button>("item", 0, 0, 300, 2000));
	Clicks c;
	c.watch(*item);
	root.touchBegin(0, {100, 300});
	root.touchMove(0, {100, 280});  // past the threshold: the pane takes over from here
	root.touchMove(0, {100, 240});
	root.touchEnd(0, {100, 240});
	EXPECT_EQ(c.clicks, 0);
	// The move that crosses the threshold does not scroll; it only sets the new origin. From there
	// 280 - 240 = 40.
	EXPECT_FLOAT_EQ(view->scrollPane()->position().y, 40);
	// A wheel notch up over the pane scrolls it back by a step.
	testing_toolkit::run(root, 3);
	float before = view->scrollPane()->position().y;
	EXPECT_TRUE(root.wheel({100, 100}, 1));
	// One notch is 60 px, and the position stops at the top edge instead of going negative.
	EXPECT_FLOAT_EQ(view->scrollPane()->position().y, std::max(0.0f, before - 60));
}

TEST(Root, ModalWindowsBlockWhatLiesUnderThemAndHidingWindowsTakeNoTouches)
{
	Root root;
	auto* under = root.add(make<Button>("under", 0, 0, 640, 1136));
	Clicks u;
	u.watch(*under);
	Window* popup = root.addWindow(std::make_unique<Window>());
	auto pane = make("PublicPopup", 0, 0, 640, 1136);
	Button* confirm = pane->add(make<Button>("Btn_confirm", 200, 500, 240, 80));
	// Ownership of the pane moves to the window, while confirm stays valid because the button
	// itself does not move.
	popup->setContentPane(std::move(pane));
	popup->setModal(true);
	Clicks k;
	k.watch(*confirm);

	popup->show();
	EXPECT_EQ(root.topModal(), popup);
	// Outside the popup's button: swallowed by the modal layer, nothing under it fires.
	EXPECT_TRUE(root.touchBegin(0, {50, 50}));
	root.touchEnd(0, {50, 50});
	EXPECT_EQ(u.clicks, 0);
	root.touchBegin(0, {300, 540});
	root.touchEnd(0, {300, 540});
	EXPECT_EQ(k.clicks, 1);
	RecordingCanvas canvas;
	root.drawAll(canvas);
	EXPECT_EQ(canvas.commands()[0].color, UIConfig::modalLayerColor);

	// A hide with a fade: no second tap lands while it fades.
	struct Fading : Window {
		// The window hides only when the 0.3 s fade ends, so it stays visible in the meantime.
		void doHideAnimation() override { fadeTo(0, 0.3f, [this] { hideImmediately(); }); }
	};
	// The downcast holds because the window handed over was created as a Fading.
	auto* fading = static_cast<Fading*>(root.addWindow(std::make_unique<Fading>()));
	Button* ok = fading->add(make<Button>("ok", 0, 0, 100, 100));
	Clicks f;
	f.watch(*ok);
	// The modal popup goes first, or its layer would swallow the taps meant for the next window.
	popup->hide();
	fading->show();
	root.touchBegin(0, {50, 50});
	root.touchEnd(0, {50, 50});
	EXPECT_EQ(f.clicks, 1);
	fading->hide();
	root.touchBegin(0, {50, 50});
	root.touchEnd(0, {50, 50});
	EXPECT_EQ(f.clicks, 1);
	// Visible and deaf at once: hide() stops touches immediately, before the fade has finished.
	EXPECT_TRUE(fading->visible());
	testing_toolkit::run(root, 0.4f);
	EXPECT_FALSE(fading->visible());
	EXPECT_EQ(u.clicks, 1);  // the last tap reached what was under the fading window
}

TEST(Root, ComboBoxDropDownIsAPopupClosedByAChoiceOrATouchOutside)
{
	Root root;
	auto* combo = root.add(make<ComboBox>("Combo_itemType", 100, 100, 200, 50));
	combo->add(make<Text>("title", 0, 0, 200, 50));
	// Labels and values are parallel lists: index 2 pairs 地板 with "floor".
	combo->setItems({"全部", "装饰", "地板", "墙壁", "碎片"}, {"none", "ornament", "floor", "wall", "pice"});
	EXPECT_EQ(combo->text(), "全部");
	int changes = 0;
	combo->onChanged.add([&](Event&) { ++changes; });

	root.touchBegin(0, {150, 120});
	root.touchEnd(0, {150, 120});
	// An ASSERT, because the row read next needs an open drop-down.
	ASSERT_TRUE(combo->dropdownOpen());
	// The row's bounds are taken in root coordinates, the space touches use, and the tap lands 10
	// px in from its left edge at mid-height.
	Rect row = combo->dropdownRow(2)->rootBounds();
	Vec2 at{row.x + 10, row.y + row.height / 2};
	root.touchBegin(0, at);
	root.touchEnd(0, at);
	EXPECT_FALSE(combo->dropdownOpen());
	EXPECT_EQ(combo->value(), "floor");
	EXPECT_EQ(combo->text(), "地板");
	EXPECT_EQ(changes, 1);

	combo->openDropdown();
	// The outside touch is consumed although no component lies there; it closes the list without a
	// choice, so changes stays at 1.
	EXPECT_TRUE(root.touchBegin(0, {600, 1000}));
	root.touchEnd(0, {600, 1000});
	EXPECT_FALSE(combo->dropdownOpen());
	EXPECT_EQ(changes, 1);
}

TEST(Root, DraggableComponentsFollowTheFingerAndDropsReachTheTargetUnderIt)
{
	Root root;
	auto* slot = root.add(make<Graph>("slot", 400, 400, 100, 100));
	auto* piece = root.add(make<Graph>("piece", 0, 0, 50, 50));
	piece->setDraggable(true);
	int dropped = 0;
	// any_cast throws unless the payload is exactly an int, which the 42 passed to startDragDrop
	// is.
	slot->onDrop.add([&](Event& e) { dropped = std::any_cast<int>(e.data); });
	piece->onDragStart.add([&](Event&) { root.startDragDrop(*piece, 42); });
	root.touchBegin(0, {25, 25});
	root.touchMove(0, {45, 25});  // 20 px: the drag starts
	// (445, 425) lies inside the slot, which spans 400 to 500 both ways.
	root.touchMove(0, {445, 425});
	EXPECT_TRUE(root.dragDropActive());
	root.touchEnd(0, {445, 425});
	EXPECT_EQ(dropped, 42);
	EXPECT_FALSE(root.dragDropActive());
}

TEST(ProgressBar, AMaximumOfZeroOrLessDrawsNothingAndTheTitleKeepsTheRawFigures)
{
	ProgressBar bar;
	bar.setSize(300, 30);
	auto* fill = bar.add(make<Graph>("bar", 0, 0, 300, 30));
	auto* title = bar.add(make<Text>("title", 0, 0, 300, 30));
	// Called once the fill has its full 300 px width, the width that later fractions scale: 0.25 *
	// 300 = 75.
	bar.captureBar();
	bar.setTitleType(ProgressBar::TitleType::ValueAndMax);
	struct Case {
		double value, max, fraction;
		float width;
		const char* title;
	};
	// The fraction is clamped to 0..1 while the title keeps the raw value: 250 of 200 fills the
	// bar yet reads 250/200. A maximum of 0 or less gives fraction 0 instead of a division. Whole
	// figures print without decimals, others with two.
	const Case cases[] = {
		{50, 200, 0.25, 75, "50/200"},
		{250, 200, 1, 300, "250/200"},
		{-5, 200, 0, 0, "-5/200"},
		{30, 0, 0, 0, "30/0"},
		{30, -10, 0, 0, "30/-10"},
		{12.5, 50, 0.25, 75, "12.50/50"},
	};
	for (const Case& c : cases) {
		bar.setMax(c.max);
		bar.setValue(c.value);
		EXPECT_DOUBLE_EQ(bar.fraction(), c.fraction) << c.title;
		EXPECT_FLOAT_EQ(fill->width(), c.width) << c.title;
		EXPECT_EQ(fill->visible(), c.width > 0) << c.title;
		EXPECT_EQ(title->text(), c.title);
	}
	bar.setTitleType(ProgressBar::TitleType::Percent);
	// The value is still 12.5 from the last case; changing the maximum alone must refresh the
	// title.
	bar.setMax(0);
	EXPECT_EQ(title->text(), "0%");
}

TEST(ProgressBar, TweenValueSlidesThroughTheRootClock)
{
	Root root;
	auto* bar = root.add(make<ProgressBar>("exp", 0, 0, 300, 30));
	auto* fill = bar->add(make<Graph>("bar", 0, 0, 300, 30));
	bar->captureBar();
	bar->setMax(100);
	bool done = false;
	bar->tweenValue(100, 1, [&] { done = true; });
	root.update(0.5f);
	EXPECT_NEAR(bar->value(), 50, 1e-3);
	EXPECT_FLOAT_EQ(fill->width(), 150);
	// 1.1 s in total overshoots the 1 s tween, so the value must land exactly on 100 and the
	// completion must run.
	root.update(0.6f);
	EXPECT_DOUBLE_EQ(bar->value(), 100);
	EXPECT_TRUE(done);
}

TEST(Root, BackClosesPopupsFirstThenReachesTheGameAndTextGoesToTheFocusedInput)
{
	Root root;
	int backs = 0;
	root.onBack.add([&] { ++backs; });
	auto* combo = root.add(make<ComboBox>("combo", 0, 0, 200, 50));
	combo->setItems({"a", "b"});
	combo->openDropdown();
	// The open drop-down consumes the key, so onBack stays silent; with nothing left to close, the
	// second press reaches it.
	EXPECT_TRUE(root.key(Root::Key::Back));
	EXPECT_FALSE(combo->dropdownOpen());
	EXPECT_EQ(backs, 0);
	root.key(Root::Key::Back);
	EXPECT_EQ(backs, 1);

	auto* input = root.add(make<TextInput>("input", 0, 100, 300, 50));
	int submits = 0;
	input->onSubmit.add([&](Event&) { ++submits; });
	root.textInput("ignored");  // nothing focused yet
	EXPECT_EQ(input->text(), "");
	root.touchBegin(0, {10, 110});
	root.touchEnd(0, {10, 110});
	EXPECT_EQ(root.focus(), input);
	root.textInput("弹幕");
	// Removes one whole character, not one byte: 弹幕 becomes 弹. Enter then submits and leaves the
	// text as it is.
	root.key(Root::Key::Backspace);
	root.key(Root::Key::Enter);
	EXPECT_EQ(input->text(), "弹");
	EXPECT_EQ(submits, 1);
	root.touchBegin(0, {600, 600});  // a touch elsewhere ends the editing
	root.touchEnd(0, {600, 600});
	EXPECT_EQ(root.focus(), nullptr);
	EXPECT_FALSE(input->focused());
}
