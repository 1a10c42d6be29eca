#pragma once

// The navigation bar every full-screen window carries as "Lable_system": one
// button per screen, child s of the bar being the screen of system type s
// (1 live room, 2 shop, 3 talents, 4 bag, 5 achievements). A tap goes to that
// screen's panel and lets the window close itself; the window's own screen
// shows as selected and takes no tap; "SystemRedPoint" pairs [s, shown] light
// the red dots (the bar registers itself on the bus for the whole run). The
// bar takes touches only from the end of its window's show animation to the
// start of its hide.

#include "core/MessageData.h"

#include "toolkit/Component.h"
#include "toolkit/Controller.h"

#include <array>
#include <functional>
#include <string_view>

class WindowParts;

class SystemBar {
public:
	static constexpr int kBattle = 1;
	static constexpr int kShop = 2;
	static constexpr int kTalent = 3;
	static constexpr int kBag = 4;
	static constexpr int kAchivement = 5;
	static constexpr int kCount = 5;

	SystemBar() = default;
	~SystemBar();
	SystemBar(const SystemBar&) = delete;
	SystemBar& operator=(const SystemBar&) = delete;

	// The button name and the panel of system type s (1..5); empty otherwise.
	static std::string_view ButtonName(int system);
	static std::string_view PanelOf(int system);

	// Finds the five buttons under `bar`; `ownSystem` (0 = none) is the
	// window's own screen. `leave` runs after the panel switch, for the
	// window to close itself.
	void Bind(toolkit::Component* bar, WindowParts& parts, int ownSystem, std::function<void()> leave);
	// Listens to "SystemRedPoint" from now on.
	void Listen();
	// The dots of rewards that wait in the managers now (a loaded game's).
	void ShowWaitingPoints();

	void SetRedPoint(int system, bool shown);
	bool RedPoint(int system) const;
	// Shows system `system`'s button as the screen the player is on (its "curSelect" page).
	void MarkCurrent(int system, bool current);
	void SetTouchable(bool value);
	void GoTo(int system);
	void OnSystemRedPoint(const MessageData* data);

private:
	toolkit::Component* root = nullptr;
	std::array<toolkit::Component*, kCount + 1> buttons{};
	std::array<toolkit::Controller*, kCount + 1> redPoints{};
	int own = 0;
	std::function<void()> onLeave;
	bool listening = false;
};
