#pragma once

// The engine's preference store, or a private one when no engine runs (a rule tested on its
// own). The counters "gotOrder" and "itemgotOrder" live here, outside the save file, so that
// they survive a new game.

namespace platform {
class Preferences;
}

class GamePreferences {
public:
	static platform::Preferences& Get();
};
