#pragma once

// The daily task kinds: what to do, how the goal and the reward grow with
// the task's grade, and the leader level that unlocks them. Goes to the task
// manager.
//
// TaskItem is one raw row, TaskConfig the table asset, TaskInfo the record built
// from a row, TaskData the loader.

#include "data/PackedText.h"
#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct TaskItem {
	int32_t id = 0;
	std::string identname;
	int32_t name = 0;
	int32_t type = 0;
	int32_t goal = 0;
	std::string goalGrow;
	int32_t quality = 0;
	int32_t targetItem = 0;
	int32_t limit = 0;
	int32_t missionType = 0;
	std::string reward;
	std::string extra;
	int32_t desc = 0;
	int32_t talk = 0;

	static constexpr std::string_view kAsset = "TaskConfig";
	static const std::vector<TableColumn<TaskItem>>& Columns();
};

using TaskConfig = DataConfig<TaskItem>;

struct TaskInfo {
	int32_t id = 0;
	std::string name;
	// TaskType.
	int32_t taskType = 0;
	int32_t goal = 0;
	std::vector<int32_t> goalGrow;
	// MonsterQuality.
	int32_t quality = 0;
	int32_t itemId = 0;
	int32_t levelLimit = 0;
	// BattleType.
	int32_t battleType = 0;
	PackedText::Pairs reward;
	// One list per reward row, indexed by grade - 1.
	PackedText::Lists extra;
	std::string desc;
	std::string talk;
};

class TaskData : public TableData<TaskData, TaskItem, TaskInfo> {
public:
	void Init(LoadReport& report) override;
};
