#pragma once

// The kind of action a daily task counts, as stored in the task table and the save.

#include <cstdint>

enum class TaskType : int32_t {
	None = 0,
	KillMonster = 1,
	LivingReward = 2,
	BeatMission = 3,
	Raffle = 4,
	TalentStudy = 5,
	StageUp = 6,
	LevelUp = 7,
	ClearAttribute = 8,
	Achive = 9,
};
