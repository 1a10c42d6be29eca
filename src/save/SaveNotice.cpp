#include "save/SaveNotice.h"

std::string SaveNotice::Text() const
{
	return Text(false) + "\n" + Text(true);
}

std::string SaveNotice::Text(bool english) const
{
	std::string repaired;
	if (!repairs.empty()) {
		// Short enough for the one-line tip; where the file as it was is kept goes to the log.
		std::string count = std::to_string(repairs.size());
		repaired = english ? "Office repaired: " + count + " piece(s) put back" : "办公室有 " + count + " 处摆放错误，已修复";
		if (damaged.empty())
			return repaired;
		repaired = " " + repaired;
	}
	return Damaged(english) + repaired;
}

std::string SaveNotice::Damaged(bool english) const
{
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
