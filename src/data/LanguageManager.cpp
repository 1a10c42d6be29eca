/*
 * Looks up texts by id in a dictionary shared by the whole program and picks the Chinese or
 * English wording at the moment of the call.
 */
#include "data/LanguageManager.h"

#include "data/PackedText.h"

#include "platform/Log.h"

platform::OrderedMap<int32_t, LanguageInfo> LanguageManager::itemDic;
std::string LanguageManager::curLanguage;

namespace {

// Built on first use, so it is ready even during static initialisation.
std::string& startupLanguage()
{
	static std::string language = "ch";
	return language;
}

} // namespace

void LanguageManager::Init()
{
	languageType = {"ch", "en"};
}

void LanguageManager::SetLanguage(std::string language)
{
	startupLanguage() = std::move(language);
}

const std::string& LanguageManager::StartupLanguage()
{
	return startupLanguage();
}

const std::string& LanguageManager::CurrentLanguage()
{
	return curLanguage.empty() ? startupLanguage() : curLanguage;
}

std::string LanguageManager::GetString(int32_t id)
{
	const LanguageInfo* info = itemDic.find(id);
	if (!info) {
		platform::Log::warning("Language", "no text with id {0}", id);
		return {};
	}
	// A language value other than "en" falls back to the Chinese text.
	return CurrentLanguage() == "en" ? info->en : info->ch;
}

std::vector<std::string> LanguageManager::GetString(std::string_view content)
{
	std::string reason;
	auto ids = PackedText::TextIdList(content, reason);
	if (!ids) {
		platform::Log::warning("Language", "text id list {0}", reason);
		return {};
	}
	std::vector<std::string> texts;
	// A missing id still adds an empty string, so positions match the id list.
	for (int32_t id : *ids)
		texts.push_back(GetString(id));
	return texts;
}
