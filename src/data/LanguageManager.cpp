#include "data/LanguageManager.h"

#include <utility>

namespace {

std::string startLanguage = "ch";

} // namespace

void LanguageManager::SetLanguage(std::string language)
{
	if (language == "ch" || language == "en")
		startLanguage = std::move(language);
}

const std::string& LanguageManager::Language()
{
	return startLanguage;
}
