#pragma once

// What the settings window needs to change the language while playing: the
// start-up wiring connects the game's switch. False when nothing changed (the
// language was already on, or is not one the text table has).

#include <string>

class ILanguageSwitch {
public:
	virtual ~ILanguageSwitch() = default;
	virtual bool SwitchLanguage(const std::string& language) = 0;
};
