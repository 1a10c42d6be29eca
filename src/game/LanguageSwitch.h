#pragma once

// The player's language choice while playing. The tables resolved their texts
// once, at start-up, into the design rows and the objects copied from them
// (streamers, items, skills, levels, tasks, achievements, codex entries,
// talents); a change walks them all and puts each text into the new language,
// stores the choice in the "language" preference, and then tells the windows,
// which show their layout texts and the figures they composed again. The
// settings window reaches it through the window framework's interface.

#include "ui/framework/ILanguageSwitch.h"

#include <string>

class GameManager;

namespace platform {
class Preferences;
}

class LanguageSwitch : public ILanguageSwitch {
public:
	LanguageSwitch(GameManager& game, platform::Preferences& preferences);

	bool SwitchLanguage(const std::string& language) override;

	// The design rows and the game's objects in the current language, from
	// texts that were in `from`.
	static void RetranslateRecords(GameManager& game, const std::string& from);

private:
	GameManager& game;
	platform::Preferences& preferences;
};
