#pragma once

// The bars a full-screen window shares with the others: the floating tip,
// the top information bar (its own tips go to the floating tip), the system
// bar along the bottom and the button back to the main screen. Every window
// with them binds, shows and hides them the same way; the bars stay members
// of the window, these steps act on them.
//
// The system bar takes no taps while a window fades in; the window turns it
// back on from OnShowComplete.

#include <string_view>

class SystemBar;
class TopInfoBar;
class UIBase;
class WaveTip;
class WindowParts;

namespace toolkit {
class Component;
}

class WindowChrome {
public:
	// Binding, while the window is built: the tip and the top bar; the system
	// bar with `own` as the window's own system (0 = none), where leaving for
	// another system closes the window and `alsoClose` when given.
	static void BindTips(toolkit::Component* pane, WindowParts& parts, WaveTip& tip, TopInfoBar& top);
	static void BindSystemBar(toolkit::Component* pane, WindowParts& parts, SystemBar& bar, int own, const UIBase& window,
		std::string_view alsoClose = {});
	// After a good build: taps on `button` take the player from `window`'s panel to the main screen.
	static void BackToMain(toolkit::Component* button, const UIBase& window);

	// Showing and hiding.
	static void Shown(TopInfoBar& top, SystemBar& bar);
	static void Hidden(TopInfoBar& top, SystemBar& bar);
	// The window's own button on the system bar shows it is the current one.
	static void MarkCurrent(SystemBar& bar, int system, bool current);
	// Lights the achievement and talent red points when something waits there.
	static void LightRedPoints(SystemBar& bar);
};
