/*
 * Fills two task slots from the task table, lets the player accept, refuse or cash in the selected
 * one, and counts game reports towards them. Init must come before InitLater, because the first
 * draw reads the itemDic that Init copies. Reports come in through OnTaskEvent or straight into
 * OnTask, which credits the slots IsAccept picks out. DenyTask puts the refused pointer in
 * coolingTasks as well, and ResetTask refills the slot only while Cooling still recognises that
 * task. AcceptTask, DenyTask and TaskEnd act on the slot last chosen with SelectTask.
 */
#include "goals/TaskManager.h"

#include "core/LogUtil.h"
#include "core/MathUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/HeroData.h"
#include "develop/LeaderManager.h"
#include "goals/GoalLinks.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::string_view kTag = "Task";
// The top level CheckTable measures rows against: a row with limit 1 can reach grade (100 - 1) /
// 10 = 9.
constexpr int32_t kTopLeaderLevel = 100;

// The count must not be zero: callers index with the result at once, and an empty range gives 0,
// which an empty list does not have.
int32_t Pick(std::size_t count)
{
	return MathUtil::Source().range(0, static_cast<int32_t>(count));
}

// Grade 0 earns no extra, and grade g reads entry g - 1. Both indexes stop at the last entry, so
// grade 5 with a list of three reads entry 2.
int32_t ExtraOf(const TaskInfo& row, std::size_t rewardRow, int32_t grade)
{
	if (grade < 1 || row.extra.empty())
		return 0;
	const std::vector<int32_t>& list = row.extra[std::min(rewardRow, row.extra.size() - 1)];
	if (list.empty())
		return 0;
	return list[std::min<std::size_t>(static_cast<std::size_t>(grade - 1), list.size() - 1)];
}

} // namespace

void TaskManager::Init()
{
	itemDic = TaskData::Instance().dic;
	for (const std::string& gap : CheckTable())
		LogUtil::Warning(kTag, gap);
}

void TaskManager::InitLater()
{
	for (std::shared_ptr<Task>& slot : curTasks)
		slot = CreateTask();
	// A null entry means that no refusal made since the start or the last load is cooling in that
	// slot.
	coolingTasks = {};
	if (MessageManager* bus = MessageManager::Bus())
		bus->Register(MessageName::MSG_TASKEVENT, this, &TaskManager::OnTaskEvent);
}

// An earnings report names its currency and amount; any other, one number.
void TaskManager::OnTaskEvent(const MessageData* data)
{
	// Even a report that counts a single action needs a second number here, or it is dropped.
	if (!data || data->intArray.size() < 2) {
		LogUtil::Warning(kTag, "a task report without its type and condition; ignored");
		return;
	}
	const std::vector<int32_t>& report = data->intArray;
	const int32_t type = report[0];
	// Three numbers are packed and unpacked again by FromHook, so the bus and the hooks share one
	// format: {2, 1, 500} is a LivingReward report of 500 in currency 1.
	const int64_t condition = report.size() >= 3 ? TaskCondition::PackReward(report[1], report[2]) : report[1];
	OnTask(static_cast<TaskType>(type), TaskCondition::FromHook(type, condition));
}

std::vector<std::string> TaskManager::CheckTable() const
{
	std::vector<std::string> gaps;
	if (itemDic.empty())
		gaps.push_back("the task table is empty; the task slots stay empty");
	bool reachable = false;
	for (const auto& [id, row] : itemDic) {
		std::string name = "task " + std::to_string(id) + ": ";
		if (row.levelLimit <= 1)
			reachable = true;
		// The highest grade the row can be drawn at, hence the number of entries its lists need:
		// limit 41 gives (100 - 41) / 10 = 5, and limit 95 gives 0, which needs none.
		int32_t grades = std::max(0, (kTopLeaderLevel - std::max(1, row.levelLimit)) / 10);
		if (row.reward.empty())
			gaps.push_back(name + "no reward rows; it pays nothing");
		if (grades > 0 && static_cast<int32_t>(row.goalGrow.size()) < grades)
			gaps.push_back(name + "goalGrow is shorter than its highest grade; the last entry serves");
		if (grades > 0 && row.extra.size() < row.reward.size())
			gaps.push_back(name + "extra has fewer lists than reward rows; the last list serves");
		for (const std::vector<int32_t>& list : row.extra) {
			if (grades > 0 && static_cast<int32_t>(list.size()) < grades) {
				gaps.push_back(name + "an extra list is shorter than its highest grade; the last entry serves");
				// One message per row is enough, however many of its lists are short.
				break;
			}
		}
	}
	if (!itemDic.empty() && !reachable)
		gaps.push_back("no task is open at leader level 1; the lowest level limit serves until one is");
	return gaps;
}

int32_t TaskManager::LeaderLevel() const
{
	// Without a leader manager the level reads as 1, so tasks can still be drawn from the rows
	// open at the start.
	LeaderManager* leader = GoalLinks::Get().leaderMgr;
	return leader ? leader->Level() : 1;
}

std::vector<const TaskInfo*> TaskManager::GetLevelLimitTasks() const
{
	// The pointers lead into itemDic and own nothing; they must not be kept across a change of
	// that table.
	std::vector<const TaskInfo*> rows;
	int32_t level = LeaderLevel();
	for (const auto& [id, row] : itemDic) {
		if (row.levelLimit <= level)
			rows.push_back(&row);
	}
	return rows;
}

// Draws a row first and one of its reward rows second, both at random. The result is null only
// when the table is empty, so callers must allow for an empty slot.
std::shared_ptr<Task> TaskManager::CreateTask() const
{
	std::vector<const TaskInfo*> rows = GetLevelLimitTasks();
	if (rows.empty()) {
		// Rather than leave a slot empty, offer the most easily reached kind at grade 0.
		const TaskInfo* lowest = nullptr;
		for (const auto& [id, row] : itemDic) {
			if (!lowest || row.levelLimit < lowest->levelLimit)
				lowest = &row;
		}
		if (!lowest)
			return nullptr;
		LogUtil::Warning(kTag, "no task is open at the leader's level; the lowest level limit serves");
		rows.push_back(lowest);
	}
	const TaskInfo& row = *rows[static_cast<std::size_t>(Pick(rows.size()))];
	auto task = std::make_shared<Task>();
	// The task keeps its own copy of the row, so it does not depend on itemDic afterwards.
	task->info = row;
	task->id = row.id;
	// Leader level 37 with limit 10 gives 27 / 10 = grade 2. The floor of 0 matters for the
	// fallback row, whose limit lies above the leader's level: (1 - 30) / 10 would be -2.
	task->grade = std::max(0, (LeaderLevel() - row.levelLimit) / 10);
	if (!row.reward.empty()) {
		std::size_t r = static_cast<std::size_t>(Pick(row.reward.size()));
		// Added in 64 bits so that a large reward plus its extra stops at INT32_MAX instead of
		// wrapping to a negative amount.
		int64_t amount = static_cast<int64_t>(row.reward[r][1]) + ExtraOf(row, r, task->grade);
		task->reward.push_back({row.reward[r][0], static_cast<int32_t>(std::clamp<int64_t>(amount, 0, INT32_MAX))});
	}
	const auto& heroes = HeroData::Instance().dic;
	// Drawn from the whole streamer table, not from the streamers the player owns.
	if (!heroes.empty())
		task->heroId = (heroes.begin() + Pick(heroes.size()))->first;
	task->state = TaskState::UnAccept;
	task->schedule = 0;
	task->taskTime = 0;
	return task;
}

void TaskManager::SelectTask(int32_t index)
{
	// GetCurTask and DenyTask index by selectIndex without a check, so a bad index must be stopped
	// here.
	if (index < 0 || index >= kSlots) {
		LogUtil::Warning(kTag, "no such task slot; the selection is kept");
		return;
	}
	selectIndex = index;
}

std::shared_ptr<Task> TaskManager::GetCurTask() const
{
	return curTasks[static_cast<std::size_t>(selectIndex)];
}

bool TaskManager::AcceptTask()
{
	std::shared_ptr<Task> task = GetCurTask();
	if (!task || task->state != TaskState::UnAccept)
		return false;
	// Set before the messages go out, so that a listener reading the slot already finds it
	// accepted.
	task->state = TaskState::Accept;
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_RESETTASK);
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REQUESTSAVE);
	return true;
}

// Any state but Deny can be refused; refusing a finished task gives up its reward.
bool TaskManager::DenyTask()
{
	std::shared_ptr<Task> task = GetCurTask();
	// A second refusal would start a second cool-down on the same slot.
	if (!task || task->state == TaskState::Deny)
		return false;
	task->state = TaskState::Deny;
	task->SetTaskTime(Task::kCoolDownSeconds);
	// Holding the task itself, not just the slot number, lets Cooling tell this refusal from a
	// later task in the same slot.
	coolingTasks[static_cast<std::size_t>(selectIndex)] = task;
	if (taskReset)
		taskReset(selectIndex);
	else
		LogUtil::Warning(kTag, "no clock runs the slot's cool-down");
	// The first number says what happened to the slot: 0 refused, 1 reward taken, 2 cool-down
	// over. The second is the slot, or -1 here.
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_RESETTASK, MessageData(std::vector<int32_t>{0, -1}));
	return true;
}

std::optional<std::vector<std::array<int32_t, 2>>> TaskManager::TaskEnd()
{
	std::shared_ptr<Task> task = GetCurTask();
	if (!task || task->state != TaskState::Finished)
		return std::nullopt;
	// Reward and slot are copied and the slot refilled before anything is paid. A listener that
	// calls TaskEnd again during the payout then finds an unaccepted task and cannot collect
	// twice.
	std::vector<std::array<int32_t, 2>> reward = task->reward;
	int32_t slot = selectIndex;
	curTasks[static_cast<std::size_t>(slot)] = CreateTask();
	if (MessageManager* bus = MessageManager::Bus()) {
		for (const auto& row : reward)
			bus->Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{row[0], row[1]}));
		bus->Send(MessageName::MSG_RESETTASK, MessageData(std::vector<int32_t>{1, slot}));
	}
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REQUESTSAVE);
	return reward;
}

int32_t TaskManager::TaskSlotCount() const
{
	return kSlots;
}

bool TaskManager::Cooling(int32_t select) const
{
	if (select < 0 || select >= kSlots)
		return false;
	const std::shared_ptr<Task>& held = coolingTasks[static_cast<std::size_t>(select)];
	const std::shared_ptr<Task>& slot = curTasks[static_cast<std::size_t>(select)];
	// A loaded refused task has no record of its cool-down; its state stands in for it.
	if (!held)
		return slot && slot->state == TaskState::Deny;
	// If the slot was refilled since the refusal, the pointers differ and the old cool-down no
	// longer counts.
	return held == slot && slot->state == TaskState::Deny;
}

int32_t TaskManager::TaskTime(int32_t select) const
{
	if (select < 0 || select >= kSlots || !curTasks[static_cast<std::size_t>(select)])
		return 0;
	return curTasks[static_cast<std::size_t>(select)]->TaskTime();
}

void TaskManager::SetTaskTime(int32_t select, int32_t seconds)
{
	if (!Cooling(select))
		return;
	curTasks[static_cast<std::size_t>(select)]->SetTaskTime(seconds);
}

void TaskManager::ResetTask(int32_t select)
{
	if (!Cooling(select)) {
		LogUtil::Log(kTag, "the slot holds another task; its old cool-down ends without acting");
		return;
	}
	// The slot gets an unaccepted task next, so a repeated call for the same cool-down stops at
	// the Cooling check.
	coolingTasks[static_cast<std::size_t>(select)] = nullptr;
	curTasks[static_cast<std::size_t>(select)] = CreateTask();
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_RESETTASK, MessageData(std::vector<int32_t>{2, select}));
}

// Returns a bit mask, not a yes or no: slot 0 gives 1, slot 1 gives 2, both give 3, and 0 means no
// slot counts this type.
int32_t TaskManager::IsAccept(TaskType taskType) const
{
	int32_t mask = 0;
	for (int32_t i = 0; i < kSlots; ++i) {
		const std::shared_ptr<Task>& task = curTasks[static_cast<std::size_t>(i)];
		if (task && task->Type() == taskType && (task->state == TaskState::Accept || task->state == TaskState::Finished))
			mask |= 1 << i;
	}
	return mask;
}

// Turns such a mask back into slot numbers, lowest first: 3 becomes {0, 1}. The sign bit is left
// out.
std::vector<int32_t> TaskManager::GetTaskIndex(int32_t n)
{
	std::vector<int32_t> slots;
	for (int32_t i = 0; i < 31; ++i) {
		if (n & (1 << i))
			slots.push_back(i);
	}
	return slots;
}

void TaskManager::OnTask(TaskType taskType, const TaskCondition& condition)
{
	int32_t mask = IsAccept(taskType);
	if (mask == 0)
		return;
	for (int32_t slot : GetTaskIndex(mask)) {
		// The local shared pointer keeps the task alive should its slot be refilled while it is
		// being counted.
		std::shared_ptr<Task> task = curTasks[static_cast<std::size_t>(slot)];
		switch (taskType) {
		case TaskType::KillMonster:
			if (task->info.quality == condition.intValue)
				task->AddSchedule(1);
			break;
		case TaskType::LivingReward:
			if (condition.intArray.size() < 2) {
				LogUtil::Warning(kTag, "an earnings report without its currency and amount; ignored");
				// Returns instead of moving on, because the other slot would be given the same
				// incomplete report.
				return;
			}
			// Only gains in the task's own currency count, so a zero or negative amount never
			// lowers the progress.
			if (task->info.itemId == condition.intArray[0] && condition.intArray[1] > 0)
				task->AddSchedule(condition.intArray[1]);
			break;
		case TaskType::BeatMission:
			if (task->info.battleType == condition.intValue)
				task->AddSchedule(1);
			break;
		case TaskType::Raffle:
			// One report can stand for several draws, so a ten-draw adds 10.
			if (condition.intValue > 0)
				task->AddSchedule(condition.intValue);
			break;
		case TaskType::TalentStudy:
		case TaskType::StageUp:
		case TaskType::LevelUp:
		case TaskType::ClearAttribute:
		case TaskType::Achive:
			task->AddSchedule(1);
			break;
		default:
			break;
		}
	}
}

void TaskManager::LoadSaved(const std::vector<std::shared_ptr<Task>>& tasks)
{
	if (tasks.size() != kSlots)
		LogUtil::Warning(kTag, "the saved task slots are not two; the missing ones are drawn anew");
	for (int32_t i = 0; i < kSlots; ++i) {
		// The saved tasks are shared with the caller, not copied, and entries beyond the second
		// are ignored.
		std::shared_ptr<Task> task = static_cast<std::size_t>(i) < tasks.size() ? tasks[static_cast<std::size_t>(i)] : nullptr;
		if (!task) {
			if (static_cast<std::size_t>(i) < tasks.size())
				LogUtil::Warning(kTag, "a saved task slot was empty; it is drawn anew");
			task = CreateTask();
		}
		curTasks[static_cast<std::size_t>(i)] = task;
	}
	// The old records point at tasks that have just been replaced. Left in place, they would never
	// match a loaded refused task, and Cooling would deny its cool-down.
	coolingTasks = {};
}
