#pragma once

// One offered achievement: its own copy of the table row (taken when it was offered, saved with
// it), where it stands, and the last measured value. Progress is a measurement of the agency's
// state, written whole each time, never a sum.

#include "data/AchivementData.h"
#include "goals/AchivementState.h"
#include "goals/AchivementType.h"

#include <cstdint>

class Achivement {
public:
	Achivement() = default;
	explicit Achivement(const AchivementInfo& row);

	AchivementType Type() const;
	int64_t CurSchedule() const;
	// Stores the measured value; returns true when this write reached the goal and completed it.
	bool SetCurSchedule(int64_t value);

public:
	AchivementInfo info;
	AchivementState state = AchivementState::Unfinished;
	int64_t curSchedule = 0;
};
