#pragma once

// The floating tip every full-screen window carries as "Label_waveTips": the
// text in yellow, raised by the tip's "wave" animation, which lingers at a
// third of its speed between its "delay" and "revert" points so the text
// can be read.

#include "toolkit/Component.h"
#include "toolkit/Transition.h"

#include <string>

class WindowParts;

class WaveTip {
public:
	static constexpr float kSlowScale = 0.3f;

	void Bind(toolkit::Component* tip, WindowParts& parts);
	void Show(const std::string& text);
	void Show(const std::string& text, toolkit::Color color);
	// Takes the tip off the screen at once (a window that opens on a clean face).
	void Hide();
	// Whether the tip is on the screen now.
	bool Showing() const;

private:
	toolkit::Component* root = nullptr;
	toolkit::Component* title = nullptr;
	toolkit::Transition* wave = nullptr;
};
