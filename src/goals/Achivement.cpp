/*
 * Keeps one achievement's measured progress; the first value to reach the goal completes it, and
 * later values change only the stored number.
 */
#include "goals/Achivement.h"

Achivement::Achivement(const AchivementInfo& row)
	: info(row)
{
}

AchivementType Achivement::Type() const
{
	return static_cast<AchivementType>(info.achivementType);
}

int64_t Achivement::CurSchedule() const
{
	return curSchedule;
}

bool Achivement::SetCurSchedule(int64_t value)
{
	curSchedule = value;
	if (state != AchivementState::Unfinished || value < info.goal)
		return false;
	state = AchivementState::Complete;
	return true;
}
