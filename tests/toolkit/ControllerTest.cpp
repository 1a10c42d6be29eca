/*
 * Checks how a controller's selected page drives component properties through gears. A gear names
 * a target and a property and holds one optional value per page; on a page without a value, the
 * property falls back to the gear's otherwise value, or to hidden for visibility. The tests add
 * gears to the fixture's controller, switch pages and read the target back. Tweened gears also
 * need root.update to move time on.
 */
#include "Helpers.h"

#include <toolkit/Controller.h>
#include <toolkit/Graph.h>
#include <toolkit/Text.h>

#include <gtest/gtest.h>

using namespace toolkit;
using testing_toolkit::make;

namespace {

// The root owns the whole tree, so the other members are borrowed pointers that stay valid as long
// as the fixture does. Page order matters, because gear values are matched by index: idle is 0,
// busy is 1, done is 2.
struct Fixture {
	Root root;
	Component* owner = nullptr;
	Controller* state = nullptr;
	Graph* mark = nullptr;
	Text* label = nullptr;

	Fixture()
	{
		owner = root.addChild(make("owner", 0, 0, 400, 400));
		state = owner->addController(std::make_unique<Controller>("state", std::vector<std::string>{"idle", "busy", "done"}));
		mark = owner->add(make<Graph>("mark", 10, 10, 50, 50));
		label = owner->add(make<Text>("label", 0, 100, 200, 40));
		label->setText("idle");
	}
};

} // namespace

TEST(Controller, PagesSwitchBoundPropertiesAndKeepAuthoredValuesElsewhere)
{
	Fixture f;
	Gear visible;
	visible.target = f.mark;
	visible.property = GearProperty::Visible;
	// For visibility the presence of an entry is what counts: an empty GearValue shows the target
	// and nullopt hides it.
	visible.pages = {std::nullopt, GearValue{}, std::nullopt};  // shown on "busy" only
	f.state->addGear(visible);

	Gear text;
	text.target = f.label;
	text.property = GearProperty::Text;
	// Read before the gear is added, so it captures the authored "idle" that pages 0 and 1 return
	// to.
	text.otherwise = GearValue::read(*f.label, GearProperty::Text);
	GearValue done;
	done.text = "完成";
	text.pages = {std::nullopt, std::nullopt, done};
	f.state->addGear(text);

	Gear look;
	look.target = f.label;
	look.property = GearProperty::Look;
	look.otherwise = GearValue::read(*f.label, GearProperty::Look);
	// Starts from a copy of the current look, so the fields not set below keep their authored
	// values on the grey pages.
	GearValue grey = look.otherwise;
	grey.grayed = true;
	grey.touchable = false;
	grey.alpha = 0.5f;
	look.pages = {std::nullopt, grey, grey};
	f.state->addGear(look);

	int changes = 0;
	f.state->onChanged.add([&](Controller&) { ++changes; });

	// No page has been switched yet: adding the gear already applied page 0, which has no entry
	// for mark.
	EXPECT_FALSE(f.mark->shown());
	EXPECT_TRUE(f.state->setSelectedIndex(1));
	EXPECT_TRUE(f.mark->shown());
	EXPECT_TRUE(f.label->grayed());
	EXPECT_FALSE(f.label->touchable());
	EXPECT_FLOAT_EQ(f.label->alpha(), 0.5f);
	EXPECT_EQ(f.label->text(), "idle");

	EXPECT_TRUE(f.state->setSelectedPage("done"));
	EXPECT_FALSE(f.mark->shown());
	EXPECT_EQ(f.label->text(), "完成");

	EXPECT_TRUE(f.state->setSelectedIndex(0));
	EXPECT_EQ(f.label->text(), "idle");
	EXPECT_FALSE(f.label->grayed());
	EXPECT_TRUE(f.label->touchable());
	// Three accepted switches, to pages 1, 2 and 0, raise three notifications.
	EXPECT_EQ(changes, 3);

	// Pages that do not exist are refused and change nothing.
	EXPECT_FALSE(f.state->setSelectedIndex(3));
	EXPECT_FALSE(f.state->setSelectedIndex(-1));
	EXPECT_FALSE(f.state->setSelectedPage("missing"));
	EXPECT_EQ(f.state->selectedIndex(), 0);
	EXPECT_EQ(changes, 3);
}

TEST(Controller, TwoVisibilityBindingsMustBothBeOpen)
{
	Fixture f;
	Controller* other = f.owner->addController(std::make_unique<Controller>("other", std::vector<std::string>{"0", "1"}));
	Gear a;
	a.target = f.mark;
	// Opens on page 0 of state, which is selected, while the gear below opens on page 1 of other,
	// which is not. One closed gear is enough to hide mark.
	a.pages = {GearValue{}, std::nullopt, std::nullopt};
	f.state->addGear(a);
	Gear b;
	b.target = f.mark;
	b.pages = {std::nullopt, GearValue{}};
	other->addGear(b);
	EXPECT_FALSE(f.mark->shown());
	other->setSelectedIndex(1);
	EXPECT_TRUE(f.mark->shown());
	f.state->setSelectedIndex(2);
	EXPECT_FALSE(f.mark->shown());
	// The component's own flag still works under the bindings.
	f.state->setSelectedIndex(0);
	// Both gears are open again here, so only the component's own flag can be what hides it.
	f.mark->setVisible(false);
	EXPECT_FALSE(f.mark->shown());
}

TEST(Controller, TweenedPositionArrivesAndRaisesGearStop)
{
	Fixture f;
	Gear move;
	move.target = f.mark;
	move.property = GearProperty::Position;
	move.otherwise = GearValue::read(*f.mark, GearProperty::Position);
	GearValue right;
	right.vec = {110, 10};
	move.pages = {std::nullopt, right, std::nullopt};
	move.tween = true;
	move.duration = 0.5f;
	move.ease = Ease::Linear;
	f.state->addGear(move);
	int stops = 0;
	f.mark->onGearStop.add([&](Event&) { ++stops; });

	f.state->setSelectedIndex(1);
	// Selecting a page only starts the tween; the position changes with the updates. Halfway
	// through 0.5 s, x is 10 + 100 * 0.5 = 60.
	EXPECT_EQ(f.mark->position(), (Vec2{10, 10}));
	f.root.update(0.25f);
	EXPECT_NEAR(f.mark->x(), 60, 0.01);
	f.root.update(0.25f);
	EXPECT_NEAR(f.mark->x(), 110, 0.01);
	EXPECT_EQ(stops, 1);
	// Switching back mid-way starts from where it is, not from the end.
	f.state->setSelectedIndex(0);
	f.root.update(0.25f);
	EXPECT_NEAR(f.mark->x(), 60, 0.01);
	// The new tween runs from 60 to 110 over the full 0.5 s. The interrupted one raises no stop,
	// so the count goes from 1 to 2.
	f.state->setSelectedIndex(1);
	f.root.update(0.5f);
	EXPECT_NEAR(f.mark->x(), 110, 0.01);
	EXPECT_EQ(stops, 2);
}
