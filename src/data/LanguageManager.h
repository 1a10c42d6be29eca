#pragma once

// The text lookup of the tables and windows: text id -> the text in the
// current language ("ch" or "en"). The current language is `curLanguage` when
// something set it, otherwise the start-up language (the "language" preference
// or the default, handed over by the boot through SetLanguage). The texts are
// shared by every caller, so they are held once for the whole program; the
// game manager's LanguageManager object only takes part in the start-up passes.

#include "core/GameSystem.h"

#include "data/LanguageData.h"

#include "platform/OrderedMap.h"

#include <string>
#include <string_view>
#include <vector>

class LanguageManager : public GameSystem {
public:
	LanguageManager() = default;

	void Init() override;

	// The start-up language, read before the tables load.
	static void SetLanguage(std::string language);
	static const std::string& StartupLanguage();
	static const std::string& CurrentLanguage();

	// The languages a player can choose, and the choice made while playing:
	// false (nothing changes) for a language that is not one of them.
	static const std::vector<std::string>& Languages();
	static bool ChangeLanguage(const std::string& language);
	// The same text in the current language, found by what it says in `from`:
	// the texts the tables resolved at start-up follow a language change this
	// way. A text that is no row's (a name the player typed) stays as it is.
	static std::string Retranslate(const std::string& text, const std::string& from);

	// A text in the current language; a missing id logs a warning naming it and
	// gives the empty text, in either language.
	static std::string GetString(int32_t id);
	// The texts of ";"-separated text ids, in order; "0" gives no text at all.
	static std::vector<std::string> GetString(std::string_view content);

public:
	static platform::OrderedMap<int32_t, LanguageInfo> itemDic;
	// Empty until something chooses a language after start-up.
	static std::string curLanguage;
	std::vector<std::string> languageType;
};
