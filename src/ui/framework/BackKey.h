#pragma once

// What the back key does (Esc on a desktop, the back button of a phone): it
// closes the top popup of the top window, else the top window, else leaves a
// full-screen panel for the main screen; on the main screen with nothing open
// it asks before the game quits. A popup or window closes the way its own
// close button closes it (that button is pressed), so whatever a window does
// on closing, such as resuming a paused challenge or asking before leaving it,
// happens just the same.

#include <cstdint>
#include <memory>

#include "toolkit/Component.h"

namespace toolkit {
class Root;
}

namespace platform {
class Engine;
}

class BackKey {
public:
	BackKey(toolkit::Root& root, platform::Engine& engine);
	~BackKey();
	BackKey(const BackKey&) = delete;
	BackKey& operator=(const BackKey&) = delete;

	// One press of the key.
	void Press();

	// The quit question, while it is open (for tests and the crawl).
	toolkit::Component* QuitQuestion() const;

private:
	void AskQuit();

private:
	toolkit::Root& root;
	platform::Engine& engine;
	uint64_t listener = 0;
	std::unique_ptr<toolkit::Component> quitOwned;
	toolkit::Component* quitPopup = nullptr;
	bool quitShown = false;
};
