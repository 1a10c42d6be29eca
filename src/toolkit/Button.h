#pragma once

// A button: a label that reacts to touches. Its own controller named
// "button" (when the package gives it one) shows the state: page "up",
// "down" while pressed, "over" under the mouse, "selected" for a selected
// check or radio button or list cell, "disabled" while greyed. A click plays
// the click sound (the global one unless the button names its own, "" for
// none), toggles a check button, selects a radio button, and can switch a
// related controller to a page (tabs).

#include "toolkit/Label.h"

#include <optional>
#include <string>

namespace toolkit {

class Controller;

class Button : public Label {
public:
	enum class Mode { Common, Check, Radio };

	Button();

	// Behaviour.
	Mode mode() const { return buttonMode; }
	void setMode(Mode value) { buttonMode = value; }
	bool selected() const { return isSelected; }
	void setSelected(bool value);
	// Greyed and untouchable together.
	bool enabled() const { return !grayed() && touchable(); }
	void setEnabled(bool value);
	void setGrayed(bool value) override;
	void setSound(std::optional<std::string> name, float volume = 1.0f);
	void setRelatedController(Controller* controller, int page);

	// Raised when a check or radio button's selection changes by a click.
	Events onChanged;

private:
	void refreshState();
	void handleClick(Event& e);

private:
	Mode buttonMode = Mode::Common;
	bool isSelected = false;
	bool pressed = false;
	bool hovered = false;
	std::optional<std::string> sound;
	float soundVolume = 1.0f;
	Controller* related = nullptr;
	int relatedPage = -1;
};

} // namespace toolkit
