#include "save/SaveNotice.h"

std::string SaveNotice::Text() const
{
	return Text(false) + "\n" + Text(true);
}

std::string SaveNotice::Text(bool english) const
{
	if (savingOff) {
		if (english)
			return std::string(fromBackup ? "The save file was damaged; the game went on from its backup. "
			                              : "The save file was damaged and no backup could be used. ") +
				"The damaged file " + damaged.string() + " could not be moved aside, so nothing is saved until it is.";
		return std::string(fromBackup ? "存档损坏，已从备份恢复。" : "存档损坏，且没有可用的备份。") + "损坏的存档 " +
			damaged.string() + " 无法移开，在移开之前不会存档。";
	}
	if (english) {
		if (fromBackup)
			return "The save file was damaged; the game went on from its backup. The damaged file was kept as " +
				keptAs.string();
		return "The save file was damaged and no backup could be used; a new game was started. The damaged file was "
		       "kept as " +
			keptAs.string();
	}
	if (fromBackup)
		return "存档损坏，已从备份恢复。损坏的存档保存在 " + keptAs.string();
	return "存档损坏，游戏重新开始。损坏的存档保存在 " + keptAs.string();
}
