/*
 * Turns touch, hover and click events into button state and shows that state through the
 * controller named "button". The constructor's handlers set flags and call refreshState, which
 * picks a page from all the flags together. A click runs handleClick: the sound first, then the
 * selection and onChanged, then the related controller's page.
 */
#include "toolkit/Button.h"

#include "toolkit/Controller.h"
#include "toolkit/UIConfig.h"

namespace toolkit {

Button::Button()
{
	onTouchBegin.add([this](Event&) {
		pressed = true;
		refreshState();
	});
	onTouchEnd.add([this](Event&) {
		pressed = false;
		refreshState();
	});
	onRollOver.add([this](Event&) {
		hovered = true;
		refreshState();
	});
	onRollOut.add([this](Event&) {
		hovered = false;
		refreshState();
	});
	onClick.add([this](Event& e) { handleClick(e); });
}

void Button::handleClick(Event&)
{
	const std::string& name = sound ? *sound : UIConfig::buttonSound;
	float volume = sound ? soundVolume : UIConfig::buttonSoundVolume;
	if (!name.empty() && UIConfig::soundPlayer)
		UIConfig::soundPlayer->playSound(name, volume);
	if (buttonMode == Mode::Check) {
		isSelected = !isSelected;
		refreshState();
		Event e;
		e.target = this;
		e.sender = this;
		onChanged.dispatch(e);
	} else if (buttonMode == Mode::Radio && !isSelected) {
		// A radio button is only switched on here, so clicking a selected one changes nothing and
		// raises no event.
		isSelected = true;
		refreshState();
		Event e;
		e.target = this;
		e.sender = this;
		onChanged.dispatch(e);
	}
	if (related && relatedPage >= 0)
		related->setSelectedIndex(relatedPage);
}

// Setting the selection from code refreshes the page but does not raise onChanged.
void Button::setSelected(bool value)
{
	if (isSelected == value)
		return;
	isSelected = value;
	refreshState();
}

void Button::setEnabled(bool value)
{
	setGrayed(!value);
	setTouchable(value);
}

void Button::setGrayed(bool value)
{
	Component::setGrayed(value);
	refreshState();
}

void Button::setSound(std::optional<std::string> name, float volume)
{
	sound = std::move(name);
	soundVolume = volume;
}

// The button does not own the controller, which must stay alive while clicks can reach it; a
// negative page turns the switching off.
void Button::setRelatedController(Controller* controller, int page)
{
	related = controller;
	relatedPage = page;
}

void Button::refreshState()
{
	Controller* c = controller("button");
	if (!c)
		return;
	// The first name the controller has wins, else page 0. A greyed, selected button with only
	// "up", "down" and "selected" pages ends on "selected".
	auto pick = [c](std::initializer_list<const char*> names) {
		for (const char* n : names) {
			int index = c->pageIndex(n);
			if (index >= 0) {
				c->setSelectedIndex(index);
				return;
			}
		}
		c->setSelectedIndex(0);
	};
	if (grayed())
		pick({isSelected ? "selectedDisabled" : "disabled", "disabled", isSelected ? "selected" : "up"});
	else if (pressed)
		pick({"down", "selected"});
	else if (isSelected)
		pick({hovered ? "selectedOver" : "selected", "selected", "down"});
	else if (hovered)
		pick({"over", "up"});
	else
		pick({"up"});
}

} // namespace toolkit
