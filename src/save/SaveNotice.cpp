#include "save/SaveNotice.h"

#include "data/LanguageManager.h"

std::string SaveNotice::Text() const
{
	return Text(false) + "\n" + Text(true);
}

std::string SaveNotice::Text(bool english) const
{
	// The notice must say something even when the start stopped before the
	// texts were read.
	if (savingOff) {
		const LanguageInfo* row = LanguageManager::itemDic.find(fromBackup ? kSavingOffBackupText : kSavingOffFreshText);
		std::string text = row ? (english ? row->en : row->ch)
			: "The save file was damaged; the damaged file {0} could not be moved aside, so nothing is saved until it is";
		const std::size_t at = text.find("{0}");
		if (at != std::string::npos)
			text.replace(at, 3, damaged.string());
		return text;
	}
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
