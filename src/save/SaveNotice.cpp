#include "save/SaveNotice.h"

#include "data/LanguageManager.h"

namespace {

// A row of the language table in one language with "{0}" filled in. The notice
// must say something even when the start stopped before the texts were read.
std::string Filled(int32_t id, bool english, const char* fallback, const std::string& value)
{
	const LanguageInfo* row = LanguageManager::itemDic.find(id);
	std::string text = row ? (english ? row->en : row->ch) : fallback;
	const std::size_t at = text.find("{0}");
	if (at != std::string::npos)
		text.replace(at, 3, value);
	return text;
}

} // namespace

std::string SaveNotice::Text() const
{
	return Text(false) + "\n" + Text(true);
}

std::string SaveNotice::Text(bool english) const
{
	std::string repaired;
	if (!repairs.empty()) {
		// Short enough for the one-line tip; where the file as it was is kept goes to the log.
		repaired = Filled(kRepairedText, english, "Office repaired: {0} piece(s) put back", std::to_string(repairs.size()));
		if (damaged.empty())
			return repaired;
		repaired = " " + repaired;
	}
	return Damaged(english) + repaired;
}

std::string SaveNotice::Damaged(bool english) const
{
	if (savingOff)
		return Filled(fromBackup ? kSavingOffBackupText : kSavingOffFreshText, english,
			"The save file was damaged; the damaged file {0} could not be moved aside, so nothing is saved until it is",
			damaged.string());
	if (fromBackup)
		return Filled(kFromBackupText, english,
			"The save file was damaged; the game went on from its backup. The damaged file was kept as {0}",
			keptAs.string());
	return Filled(kFreshText, english,
		"The save file was damaged and no backup could be used; a new game was started. The damaged file was kept as {0}",
		keptAs.string());
}
