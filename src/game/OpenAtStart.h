#pragma once

// Takes the game straight to one screen after the normal start, for
// screenshots, input scripts and tests: once the main window is up it passes
// the title, goes to the panel and, when one is named, opens a window of it.
// The names are checked before the game starts (`Check`), so a typo is a
// clear error rather than a screenshot of the main screen.

#include "platform/Behaviour.h"

#include <string>

class OpenAtStart : public platform::Behaviour {
public:
	static constexpr std::string_view kName = "OpenAtStart";

	// Empty when `panel` is a panel and `window` empty or a window; the reason otherwise.
	static std::string Check(const std::string& panel, const std::string& window);

	void Configure(std::string panel, std::string window);
	bool Done() const { return done; }

protected:
	void onFrame() override;

private:
	std::string panelName;
	std::string windowName;
	bool done = false;
};
