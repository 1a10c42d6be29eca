/*
 * Turns one table row into a locked level whose chapter is id / 100, so id 305 lands in chapter 3,
 * and reports the first rule a row breaks.
 */
#include "level/Level.h"

Level::Level(const LevelInfo& row) : id(row.id), info(row), state(LevelState::Lock), chapter(row.id / 100)
{
}

std::string Level::CheckRow(const LevelInfo& row)
{
	if (row.id < 100)
		return "id below 100 has no chapter";
	if (row.score.size() != 5)
		return "score needs 5 entries";
	if (row.desc.size() != 2)
		return "desc needs 2 lines";
	if (row.camps.size() != row.dialogue.size())
		return "dialogue and camps differ in length";
	for (int32_t camp : row.camps)
		if (camp < 0 || camp > 2)
			return "camp outside 0..2";
	if (row.goal <= 0)
		return "goal must be above 0";
	return {};
}
