#pragma once

// The currency bar every full-screen window carries as "Lable_topInfo": the
// balances of views, diamonds and subscribers in the short currency form,
// the live income per payout of the kind the settings show (and that kind's
// page), a tap on "mask" to step the kind, and taps on the three balances for
// their explanations. A window binds it once at build, redraws it on
// "RefreshTopInfo" (the bar registers itself on the bus for the whole run)
// and follows the settings' kind change while it is shown. The income is
// summed only while the window shows the bar.

#include "core/MessageData.h"

#include "toolkit/Component.h"
#include "toolkit/Controller.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class WindowParts;

class TopInfoBar {
public:
	TopInfoBar() = default;
	~TopInfoBar();
	TopInfoBar(const TopInfoBar&) = delete;
	TopInfoBar& operator=(const TopInfoBar&) = delete;

	// Finds the bar's parts under `bar` (noting the missing ones in `parts`)
	// and wires its taps; `tip` shows the explanations.
	void Bind(toolkit::Component* bar, WindowParts& parts, std::function<void(const std::string&)> tip);
	// Listens to the bus's "RefreshTopInfo" from now on.
	void Listen();
	// Follows the settings' kind change (while the window is shown).
	void FollowSettings(bool follow);

	void Refresh();
	void OnRefreshTopInfo(const MessageData* data);

	// The income per payout of currency `type` over the working streamers.
	static int64_t LiveIncome(int type);
	// The kind the settings show (views when there are no settings).
	static int ShownType();
	// Where the bar ends down the window (0 before it is bound), for a window that lays its
	// own parts out below it.
	float Bottom() const;

private:
	toolkit::Component* root = nullptr;
	toolkit::Component* watches = nullptr;
	toolkit::Component* diamond = nullptr;
	toolkit::Component* attention = nullptr;
	toolkit::Component* ratio = nullptr;
	toolkit::Controller* rewardType = nullptr;

	// What a figure last showed, so an unchanged one is not formatted again.
	struct Shown {
		std::optional<int64_t> value;
		std::string text;
	};
	static void ShowFigure(toolkit::Component* text, int64_t value, Shown& shown);

	Shown shownViews;
	Shown shownDiamonds;
	Shown shownSubscribers;
	Shown shownIncome;
	bool listening = false;
	bool following = false;
	uint64_t settingsHook = 0;
};
