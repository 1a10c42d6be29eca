/*
 * Switches a controller between pages and pushes the values bound to the selected page onto target
 * components. A page change records the new index, runs each gear through `apply`, then raises
 * `onChanged`, so handlers find the bindings already applied, though tweened moves may still be
 * under way. `addGear` and `applyGears` use the same path without animation. Indexing by page
 * relies on `selected` staying in range and on every gear holding one slot per page.
 */
#include "toolkit/Controller.h"

#include "toolkit/Component.h"
#include "toolkit/Root.h"
#include "toolkit/TweenManager.h"
#include "toolkit/UIConfig.h"

#include <platform/Log.h>

#include <algorithm>

namespace toolkit {

GearValue GearValue::read(const Component& target, GearProperty property)
{
	GearValue v;
	switch (property) {
	case GearProperty::Visible: v.visible = true; break;
	case GearProperty::Position: v.vec = target.position(); break;
	case GearProperty::Size: v.vec = target.size(); break;
	case GearProperty::Look:
		v.alpha = target.alpha();
		v.rotation = target.rotation();
		v.grayed = target.grayed();
		v.touchable = target.touchable();
		break;
	case GearProperty::Text: v.text = target.text(); break;
	case GearProperty::Color: v.color = target.color(); break;
	case GearProperty::Icon: v.text = target.icon(); break;
	case GearProperty::Touchable: v.touchable = target.touchable(); break;
	}
	return v;
}

Controller::Controller(std::string name, std::vector<std::string> pageNames)
	: controllerName(std::move(name)), pages(std::move(pageNames))
{
	// At least one page must exist, because `selected` starts at 0 and `apply` indexes with it
	// unchecked.
	if (pages.empty())
		pages.push_back("0");
}

const std::string& Controller::pageName(int index) const
{
	// Static, so the returned reference stays valid for an index out of range.
	static const std::string none;
	return index >= 0 && index < pageCount() ? pages[static_cast<std::size_t>(index)] : none;
}

int Controller::pageIndex(std::string_view pageName) const
{
	// With duplicate names the lowest index wins.
	for (std::size_t i = 0; i < pages.size(); ++i) {
		if (pages[i] == pageName)
			return static_cast<int>(i);
	}
	return -1;
}

const std::string& Controller::selectedPage() const
{
	return pageName(selected);
}

bool Controller::setSelectedIndex(int index)
{
	if (index < 0 || index >= pageCount()) {
		platform::Log::warning("UI", "controller {0} has no page {1}", controllerName, index);
		return false;
	}
	// Reselecting succeeds without reapplying gears or raising `onChanged`, and `previous` keeps
	// its value.
	if (index == selected)
		return true;
	previous = selected;
	selected = index;
	for (Gear& gear : gearList)
		apply(gear, true);
	onChanged.dispatch(*this);
	return true;
}

bool Controller::setSelectedPage(std::string_view pageName)
{
	int index = pageIndex(pageName);
	if (index < 0) {
		platform::Log::warning("UI", "controller {0} has no page {1}", controllerName, pageName);
		return false;
	}
	return setSelectedIndex(index);
}

void Controller::addGear(Gear gear)
{
	// Missing slots become empty and fall back to `otherwise`; slots beyond the last page are
	// dropped.
	gear.pages.resize(pages.size());
	gearList.push_back(std::move(gear));
	// Applies the stored copy, since `apply` writes state such as `tweenId` back into the gear.
	apply(gearList.back(), false);
}

void Controller::applyGears()
{
	for (Gear& gear : gearList)
		apply(gear, false);
}

void Controller::apply(Gear& gear, bool animate)
{
	Component* target = gear.target;
	if (!target)
		return;
	const std::optional<GearValue>& pageValue = gear.pages[static_cast<std::size_t>(selected)];
	const GearValue& value = pageValue ? *pageValue : gear.otherwise;
	switch (gear.property) {
	case GearProperty::Visible:
		// Only the presence of a page value counts here; its `visible` flag is not read.
		target->setGearGate(gear.gateOpen, pageValue.has_value());
		return;
	case GearProperty::Look:
		target->setAlpha(value.alpha);
		target->setRotation(value.rotation);
		target->setGrayed(value.grayed);
		target->setTouchable(value.touchable);
		return;
	case GearProperty::Text:
		// A nonzero id takes precedence over the literal text.
		if (value.textId != 0)
			target->setTextId(value.textId);
		else
			target->setText(value.text);
		return;
	case GearProperty::Color: target->setColor(value.color); return;
	case GearProperty::Icon: target->setIcon(value.text); return;
	case GearProperty::Touchable: target->setTouchable(value.touchable); return;
	case GearProperty::Position:
	case GearProperty::Size: break;
	}

	bool position = gear.property == GearProperty::Position;
	// Taken from the target's current state, so an interrupted move continues from where it is:
	// switching back at 40 on the way from 0 to 100 runs from 40 to 0.
	Vec2 from = position ? target->position() : target->size();
	Vec2 to = value.vec;
	Root* root = target->root();
	// The old tween must go first, or two would write the same property.
	if (gear.tweenId != 0 && root)
		root->tweens().killId(gear.tweenId, false);
	gear.tweenId = 0;
	if (!animate || !gear.tween || !root || gear.duration <= 0 || from == to || UIConfig::reduceMotion) {
		if (position)
			target->setPosition(to.x, to.y);
		else
			target->setSize(to.x, to.y);
		// Without the motion, whoever waits for its end hears of it at once.
		if (animate && gear.tween && UIConfig::reduceMotion && from != to) {
			Event e;
			e.target = target;
			e.sender = target;
			target->onGearStop.dispatch(e);
		}
		return;
	}
	// The tween runs a fraction from 0 to 1 and the update blends with it: from 10 to 30, 0.5
	// gives 20.
	Tween& tween = root->tweens().to(0, 1, gear.duration);
	tween.setEase(gear.ease)
		.setTarget(target)
		.setOwner(target->lifetime())
		.onUpdate([target, from, to, position](float t) {
			Vec2 v = from + (to - from) * t;
			if (position)
				target->setPosition(v.x, v.y);
			else
				target->setSize(v.x, v.y);
		})
		.onComplete([target] {
			Event e;
			e.target = target;
			e.sender = target;
			target->onGearStop.dispatch(e);
		});
	// Kept so that the next `apply` can stop this tween.
	gear.tweenId = tween.id();
}

void Controller::forget(Component* subtree)
{
	gearList.erase(std::remove_if(gearList.begin(), gearList.end(),
					   [subtree](const Gear& g) { return g.target && subtree->isAncestorOf(g.target); }),
		gearList.end());
}

void Controller::update(float)
{
}

} // namespace toolkit
