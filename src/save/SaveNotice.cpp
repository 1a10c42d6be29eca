#include "save/SaveNotice.h"

#include "data/LanguageManager.h"

std::string SaveNotice::Text() const
{
	return Text(false) + "\n" + Text(true);
}

std::string SaveNotice::Text(bool english) const
{
	std::string repaired;
	if (!repairs.empty()) {
		// Short enough for the one-line tip; where the file as it was is kept goes to the log.
		const LanguageInfo* row = LanguageManager::itemDic.find(kRepairedText);
		repaired = row ? (english ? row->en : row->ch) : "Office repaired: {0} piece(s) put back";
		const std::size_t at = repaired.find("{0}");
		if (at != std::string::npos)
			repaired.replace(at, 3, std::to_string(repairs.size()));
		if (damaged.empty())
			return repaired;
		repaired = " " + repaired;
	}
	return Damaged(english) + repaired;
}

std::string SaveNotice::Damaged(bool english) const
{
	// The notice must say something even when the start stopped before the
	// texts were read.
	const LanguageInfo* row = LanguageManager::itemDic.find(fromBackup ? kFromBackupText : kFreshText);
	std::string text = row ? (english ? row->en : row->ch)
		: fromBackup ? "The save file was damaged; the game went on from its backup. The damaged file was kept as {0}"
					 : "The save file was damaged and no backup could be used; a new game was started. The damaged "
					   "file was kept as {0}";
	const std::size_t at = text.find("{0}");
	if (at != std::string::npos)
		text.replace(at, 3, keptAs.string());
	return text;
}
