/*
 * Builds the task records from their raw rows. Plain numbers are copied, some under a new name:
 * targetItem becomes itemId, limit becomes levelLimit and missionType becomes battleType. Text ids
 * and the packed goalGrow, reward and extra cells are resolved through the row scope.
 */
#include "data/TaskData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<TaskItem>>& TaskItem::Columns()
{
	static const std::vector<TableColumn<TaskItem>> columns = {
		{"id", &TaskItem::id},
		{"identname", &TaskItem::identname},
		{"name", &TaskItem::name},
		{"type", &TaskItem::type},
		{"goal", &TaskItem::goal},
		{"goalGrow", &TaskItem::goalGrow},
		{"quality", &TaskItem::quality},
		{"targetItem", &TaskItem::targetItem},
		{"limit", &TaskItem::limit},
		{"missionType", &TaskItem::missionType},
		{"reward", &TaskItem::reward},
		{"extra", &TaskItem::extra},
		{"desc", &TaskItem::desc},
		{"talk", &TaskItem::talk},
	};
	return columns;
}

void TaskData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<TaskItem>(report, [&](const TaskItem& row, const RowScope& at) {
		TaskInfo info;
		info.id = row.id;
		info.name = at.Text("name", row.name);
		info.taskType = row.type;
		info.goal = row.goal;
		info.goalGrow = at.Ids("goalGrow", row.goalGrow);
		info.quality = row.quality;
		info.itemId = row.targetItem;
		info.levelLimit = row.limit;
		info.battleType = row.missionType;
		info.reward = at.Rewards("reward", row.reward);
		info.extra = at.Lists("extra", row.extra);
		info.desc = at.Text("desc", row.desc);
		info.talk = at.Text("talk", row.talk);
		dic.insert(row.id, info);
	});
}
