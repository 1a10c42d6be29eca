#pragma once

// The text lookup in the current language ("ch" or "en"). The boot hands it
// the start-up language (the "language" preference or the default).

#include "core/GameSystem.h"

#include <string>

class LanguageManager : public GameSystem {
public:
	static void SetLanguage(std::string language);
	static const std::string& Language();
};
