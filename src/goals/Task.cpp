/*
 * Computes a task's goal from its grade, adds progress towards it and announces completion and
 * cool-down changes on the bus.
 */
#include "goals/Task.h"

#include "core/MessageManager.h"
#include "core/MessageName.h"

#include <algorithm>
#include <limits>

namespace {

void Send(std::string_view key)
{
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(key);
}

} // namespace

TaskType Task::Type() const
{
	return static_cast<TaskType>(info.taskType);
}

int32_t Task::Goal() const
{
	if (grade < 1 || info.goalGrow.empty())
		return info.goal;
	// Grades count from 1: with a goal of 10 and growth 5, 8, grade 1 needs 15, grade 2 needs 18,
	// and grade 4 still 18.
	std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(grade - 1), info.goalGrow.size() - 1);
	int64_t goal = static_cast<int64_t>(info.goal) + info.goalGrow[index];
	return static_cast<int32_t>(std::clamp<int64_t>(goal, 0, std::numeric_limits<int32_t>::max()));
}

int32_t Task::Schedule() const
{
	return schedule;
}

void Task::AddSchedule(int64_t amount)
{
	int64_t sum = static_cast<int64_t>(schedule) + amount;
	schedule = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
	if (schedule < Goal())
		return;
	// The state is set before the messages go out, so their handlers already see a finished task.
	state = TaskState::Finished;
	Send(MessageName::MSG_FINISHEDTASK);
	Send(MessageName::MSG_RESETTASK);
}

int32_t Task::TaskTime() const
{
	return taskTime;
}

void Task::SetTaskTime(int32_t value)
{
	taskTime = std::max(0, value);
	Send(MessageName::MSG_REFRESHTASKTIME);
}
