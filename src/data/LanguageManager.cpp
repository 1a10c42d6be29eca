/*
 * Answers text lookups from one shared table, by id in GetString and by wording in Retranslate.
 * Both choose the side to return through CurrentLanguage. Retranslate gets from wording back to id
 * through an index built out of itemDic, so the table must be filled first.
 */
#include "data/LanguageManager.h"

#include "data/PackedText.h"

#include <algorithm>

#include "platform/Log.h"

#include <unordered_map>

platform::OrderedMap<int32_t, LanguageInfo> LanguageManager::itemDic;
std::string LanguageManager::curLanguage;

namespace {

std::string& startupLanguage()
{
	static std::string language = "ch";
	return language;
}

// Text -> id of each language, made when a language change first needs it and
// again whenever the table has changed size (tests load other tables).
struct ReverseIndex {
	// No table has this size, so the first call builds the index even for an empty table.
	std::size_t rows = static_cast<std::size_t>(-1);
	std::unordered_map<std::string, int32_t> ch;
	std::unordered_map<std::string, int32_t> en;
};

ReverseIndex& reverseIndex()
{
	static ReverseIndex index;
	if (index.rows != LanguageManager::itemDic.size()) {
		index.ch.clear();
		index.en.clear();
		for (const auto& [id, info] : LanguageManager::itemDic) {
			// The first row with a text wins, so a text shared by two rows keeps
			// the older row's translation.
			index.ch.emplace(info.ch, id);
			index.en.emplace(info.en, id);
		}
		index.rows = LanguageManager::itemDic.size();
	}
	return index;
}

} // namespace

void LanguageManager::Init()
{
	languageType = Languages();
}

const std::vector<std::string>& LanguageManager::Languages()
{
	static const std::vector<std::string> languages = {"ch", "en"};
	return languages;
}

bool LanguageManager::ChangeLanguage(const std::string& language)
{
	const auto& known = Languages();
	if (std::find(known.begin(), known.end(), language) == known.end()) {
		platform::Log::warning("Language", "no language {0}", language);
		return false;
	}
	curLanguage = language;
	return true;
}

// Call it after ChangeLanguage, with the previous language as `from`. With "en" now current and
// `from` "ch", a text found under id 7 on the Chinese side comes back as row 7's English.
std::string LanguageManager::Retranslate(const std::string& text, const std::string& from)
{
	if (text.empty() || from == CurrentLanguage())
		return text;
	const ReverseIndex& index = reverseIndex();
	const auto& side = from == "en" ? index.en : index.ch;
	auto found = side.find(text);
	if (found == side.end())
		return text;
	const LanguageInfo* info = itemDic.find(found->second);
	return info ? (CurrentLanguage() == "en" ? info->en : info->ch) : text;
}

void LanguageManager::SetLanguage(std::string language)
{
	startupLanguage() = std::move(language);
}

const std::string& LanguageManager::StartupLanguage()
{
	return startupLanguage();
}

// The reference may be to curLanguage itself, so a caller that needs the old language later must
// copy it before ChangeLanguage.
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
	return CurrentLanguage() == "en" ? info->en : info->ch;
}

// An unreadable list gives no texts, while an unknown id in a readable one still adds an empty
// entry, so positions keep matching the parsed ids.
std::vector<std::string> LanguageManager::GetString(std::string_view content)
{
	std::string reason;
	auto ids = PackedText::TextIdList(content, reason);
	if (!ids) {
		platform::Log::warning("Language", "text id list {0}", reason);
		return {};
	}
	std::vector<std::string> texts;
	for (int32_t id : *ids)
		texts.push_back(GetString(id));
	return texts;
}
