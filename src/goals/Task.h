#pragma once

// One daily-task offer in a slot: its own copy of the table row, the reward and grade fixed when
// it was made, the streamer whose picture stands for it, its progress and, once refused, the
// seconds left of its slot's cool-down. Progress adds in 64 bits and stops at the largest
// 32-bit value, so a long run of earnings never wraps it round.

#include "data/TaskData.h"
#include "goals/TaskState.h"
#include "goals/TaskType.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Task {
public:
	static constexpr int32_t kCoolDownSeconds = 600;

	TaskType Type() const;
	// The goal of this grade; past the end of the table's growth list its last entry serves.
	int32_t Goal() const;

	int32_t Schedule() const;
	// Adds progress; at the goal the task is finished and says so again on every later increase.
	void AddSchedule(int64_t amount);

	int32_t TaskTime() const;
	// Clamped at 0; tells the main window.
	void SetTaskTime(int32_t value);

public:
	int32_t id = 0;
	TaskInfo info;
	TaskState state = TaskState::UnAccept;
	std::vector<std::array<int32_t, 2>> reward;
	int32_t grade = 0;
	std::string headPath;
	int32_t heroId = 0;
	int32_t schedule = 0;
	int32_t taskTime = 0;
};
