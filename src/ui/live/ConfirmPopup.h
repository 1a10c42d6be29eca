#pragma once

// The battle window's yes-or-no question on "Label_popupInfo" (its "confirm" page): a title, the
// question, "Btn_confirm" and the corner "Btn_cancel". A question remembers what its yes does;
// a tap on either button closes the popup, and only the question still open acts, so a
// confirmation tapped twice (or the cancel of another page of the same popup) never runs it
// again.

#include "toolkit/Component.h"
#include "toolkit/Controller.h"

#include <functional>
#include <string>

class WindowParts;

class ConfirmPopup {
public:
	static constexpr int kConfirmPage = 1;

	void Bind(toolkit::Component* popup, WindowParts& parts);
	// Opens the question; `yes` runs on confirmation, `no` when it is cancelled.
	void Ask(const std::string& title, const std::string& question, std::function<void()> yes,
		std::function<void()> no = {});
	bool Open() const { return asking; }
	void Confirm();
	void Cancel();
	// Closes an open question without an answer (the window leaves).
	void Close();

private:
	toolkit::Component* root = nullptr;
	toolkit::Controller* page = nullptr;
	toolkit::Component* title = nullptr;
	toolkit::Component* text = nullptr;
	toolkit::Component* confirm = nullptr;
	toolkit::Component* cancel = nullptr;
	std::function<void()> onYes;
	std::function<void()> onNo;
	bool asking = false;
};
