#pragma once

// The logic manager of the two daily-task slots. A task is drawn from the rows the leader's
// level allows; its grade ((leader level - the row's level limit) / 10) fixes, when it is made,
// a harder goal and a richer reward. Accepted (and finished) tasks count matching reports from
// everywhere in the game; a finished one keeps counting until its reward is taken, and then the
// slot is refilled at once. A refused task holds its slot for 600 seconds of the clock's
// cool-down; only then is the slot refilled.
//
// The table is checked when the manager starts (a kind no leader level reaches yet, a growth
// list shorter than the grades it must cover, a row without rewards) and each gap is reported;
// at use the nearest row or the last list entry serves, so a slot is never left empty while the
// table has a row.
//
// Accept acts only on an unaccepted task and refuse only once on a task. The cool-down acts
// only on the refused task it was started for: if the slot holds another task by then, it ends
// without touching it.

#include "core/GameSystem.h"
#include "data/TaskData.h"
#include "goals/Task.h"
#include "goals/TaskCondition.h"
#include "goals/TaskType.h"

#include "platform/OrderedMap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MessageData;

class TaskManager : public GameSystem {
public:
	static constexpr int32_t kSlots = 2;

	// Lifecycle.
	void Init() override;
	void InitLater() override;
	// The gaps of the table that the leader's levels 1..100 would meet.
	std::vector<std::string> CheckTable() const;

	// Making tasks.
	std::shared_ptr<Task> CreateTask() const;
	std::vector<const TaskInfo*> GetLevelLimitTasks() const;

	// The task window.
	void SelectTask(int32_t index);
	std::shared_ptr<Task> GetCurTask() const;
	bool AcceptTask();
	bool DenyTask();
	std::optional<std::vector<std::array<int32_t, 2>>> TaskEnd();

	// The cool-down, as the clock drives it slot by slot.
	int32_t TaskSlotCount() const;
	int32_t TaskTime(int32_t select) const;
	void SetTaskTime(int32_t select, int32_t seconds);
	void ResetTask(int32_t select);

	// Progress.
	void OnTask(TaskType taskType, const TaskCondition& condition);
	// The bus's "TaskEvent".
	void OnTaskEvent(const MessageData* data);
	int32_t IsAccept(TaskType taskType) const;
	static std::vector<int32_t> GetTaskIndex(int32_t n);

	// The saved slots replace the drawn ones; an empty slot is drawn anew with a warning.
	void LoadSaved(const std::vector<std::shared_ptr<Task>>& tasks);

private:
	int32_t LeaderLevel() const;
	bool Cooling(int32_t select) const;

public:
	platform::OrderedMap<int32_t, TaskInfo> itemDic;
	int32_t selectIndex = 0;
	std::array<std::shared_ptr<Task>, kSlots> curTasks;
	// Starts the clock's cool-down of a slot (the clock fills it).
	std::function<void(int32_t select)> taskReset;

private:
	// The refused task each slot's cool-down was started for.
	std::array<std::shared_ptr<Task>, kSlots> coolingTasks;
};
