#include "save/TaskSave.h"

#include "core/LogUtil.h"
#include "goals/TaskManager.h"
#include "save/SaveLinks.h"
#include "save/SaveShapes.h"

namespace {

// Writing and reading share these descriptors, so Decode asks for a type in the form Encode gave
// it.
const NetType kTask = NetType::gameClass("Task");
const NetType kTaskInfo = NetType::gameStruct("TaskInfo");
const NetType kTaskType = NetType::gameEnum("TaskType");
const NetType kTaskState = NetType::gameEnum("TaskState");
const NetType kMonsterQuality = NetType::gameEnum("MonsterQuality");
const NetType kBattleType = NetType::gameEnum("BattleType");
const NetType kInts = NetType::arrayOf(NetType::int32());
const NetType kIntGrid = NetType::arrayOf(NetType::int32(), 2);

nrbf::Value I(int32_t v)
{
	return nrbf::Value::int32(v);
}

// Lays the pairs out row by row: {1, 5} and {2, 10} become the cells 1, 5, 2, 10 with lengths 2
// and 2. No pairs give a grid of 0 by 2, not null.
nrbf::Value PairsValue(GraphBuilder& b, const std::vector<std::array<int32_t, 2>>& pairs)
{
	std::vector<nrbf::Value> cells;
	for (const auto& pair : pairs) {
		cells.push_back(I(pair[0]));
		cells.push_back(I(pair[1]));
	}
	auto rows = static_cast<int32_t>(pairs.size());
	return b.array(kIntGrid, {rows, 2}, std::move(cells));
}

// Undoes PairsValue. A null array or a wrong shape is reported through the reader before an empty
// vector is returned.
std::vector<std::array<int32_t, 2>> ReadPairs(GraphReader& r, const nrbf::Value& v, const std::string& where)
{
	std::vector<std::array<int32_t, 2>> pairs;
	std::vector<int32_t> lengths;
	auto cells = r.array(v, kIntGrid, where, &lengths);
	if (!cells) {
		r.fail(where + ": holds null");
		return pairs;
	}
	// The first length may be 0, which gives no pairs; the second must be 2, or the cells would be
	// paired across rows.
	if (lengths.size() != 2 || lengths[1] != 2) {
		r.fail(where + ": not a grid of pairs");
		return pairs;
	}
	// Testing i + 1 keeps the second read of a pair inside the cells.
	for (std::size_t i = 0; i + 1 < cells->size(); i += 2)
		pairs.push_back({r.asInt32((*cells)[i], where), r.asInt32((*cells)[i + 1], where)});
	return pairs;
}

// The values at the end follow the field order that Encode declares for TaskInfo. A new field has
// to be added there, here and in ReadInfo.
nrbf::Value InfoValue(GraphBuilder& b, const TaskInfo& info)
{
	nrbf::Value name = b.string(info.name);
	nrbf::Value grow = SaveShapes::Ints(b, info.goalGrow);
	nrbf::Value reward = PairsValue(b, info.reward);
	std::vector<nrbf::Value> extra;
	for (const auto& row : info.extra)
		extra.push_back(SaveShapes::Ints(b, row));
	nrbf::Value extraValue = b.list(kInts, std::move(extra));
	nrbf::Value desc = b.string(info.desc);
	nrbf::Value talk = b.string(info.talk);
	return b.structValue(kTaskInfo, {I(info.id), name, b.enumValue(kTaskType, info.taskType), I(info.goal), grow,
		b.enumValue(kMonsterQuality, info.quality), I(info.itemId), I(info.levelLimit),
		b.enumValue(kBattleType, info.battleType), reward, extraValue, desc, talk});
}

// Finds the fields by name, so unlike InfoValue it does not depend on their order. Null strings
// become empty ones.
TaskInfo ReadInfo(GraphReader& r, const nrbf::Value& v, const std::string& where)
{
	TaskInfo info;
	if (auto o = r.asStruct(v, kTaskInfo, where)) {
		info.id = r.int32(*o, "id");
		info.name = r.string(*o, "name").value_or("");
		info.taskType = r.enumValue(*o, "taskType", kTaskType);
		info.goal = r.int32(*o, "goal");
		info.goalGrow = SaveShapes::ReadInts(r, r.member(*o, "goalGrow"), where + ".goalGrow");
		info.quality = r.enumValue(*o, "quality", kMonsterQuality);
		info.itemId = r.int32(*o, "itemId");
		info.levelLimit = r.int32(*o, "levelLimit");
		info.battleType = r.enumValue(*o, "battleType", kBattleType);
		info.reward = ReadPairs(r, r.member(*o, "reward"), where + ".reward");
		// A null extra leaves the list empty and is not reported here, whereas ReadPairs reports a
		// null reward.
		if (auto rows = r.list(r.member(*o, "extra"), kInts, where + ".extra"))
			for (const nrbf::Value& row : *rows)
				info.extra.push_back(SaveShapes::ReadInts(r, row, where + ".extra"));
		info.desc = r.string(*o, "desc").value_or("");
		info.talk = r.string(*o, "talk").value_or("");
	}
	return info;
}

} // namespace

void TaskSave::Write()
{
	if (TaskManager* manager = SaveLinks::Get().taskMgr)
		tasks.assign(manager->curTasks.begin(), manager->curTasks.end());
}

nrbf::Value TaskSave::Encode(GraphBuilder& b) const
{
	b.declare("TaskInfo", {{"id", NetType::int32()}, {"name", NetType::string()}, {"taskType", kTaskType},
		{"goal", NetType::int32()}, {"goalGrow", kInts}, {"quality", kMonsterQuality}, {"itemId", NetType::int32()},
		{"levelLimit", NetType::int32()}, {"battleType", kBattleType}, {"reward", kIntGrid},
		{"extra", NetType::listOf(kInts)}, {"desc", NetType::string()}, {"talk", NetType::string()}});
	b.declare("Task", {{"id", NetType::int32()}, {"info", kTaskInfo}, {"state", kTaskState}, {"reward", kIntGrid},
		{"grade", NetType::int32()}, {"headPath", NetType::string()}, {"heroId", NetType::int32()},
		{"schedule", NetType::int32()}, {"taskTime", NetType::int32()}});
	b.declare("TaskSave", {{"tasks", NetType::arrayOf(kTask)}});
	uint32_t o = b.begin(NetType::gameClass("TaskSave"), this);
	std::vector<nrbf::Value> slots;
	for (const auto& task : tasks) {
		if (!task) {
			slots.push_back(nrbf::Value::null());
			continue;
		}
		// A task that stands in two slots is written once, and the second slot refers to the same
		// object.
		if (auto known = b.known(task.get())) {
			slots.push_back(*known);
			continue;
		}
		uint32_t t = b.begin(kTask, task.get());
		nrbf::Value info = InfoValue(b, task->info);
		nrbf::Value reward = PairsValue(b, task->reward);
		nrbf::Value head = b.string(task->headPath);
		b.finish(t, {I(task->id), info, b.enumValue(kTaskState, static_cast<int32_t>(task->state)), reward,
			I(task->grade), head, I(task->heroId), I(task->schedule), I(task->taskTime)});
		slots.push_back(nrbf::Value::object(t));
	}
	// Counted beforehand, since slots is moved from in the call below and its size could already
	// read 0 there.
	auto count = static_cast<int32_t>(slots.size());
	nrbf::Value array = b.array(NetType::arrayOf(kTask), {count}, std::move(slots));
	b.finish(o, {array});
	return nrbf::Value::object(o);
}

void TaskSave::Decode(GraphReader& r, uint32_t o)
{
	tasks.clear();
	auto slots = r.array(r.member(o, "tasks"), NetType::arrayOf(kTask), "TaskSave.tasks");
	if (!slots) {
		r.fail("TaskSave.tasks: holds null");
		return;
	}
	for (const nrbf::Value& x : *slots) {
		auto t = r.object(x, kTask, "TaskSave.tasks");
		if (!t) {
			tasks.push_back(nullptr);
			continue;
		}
		// The counterpart of the known check in Encode: a repeated reference yields the same Task
		// again.
		if (auto* known = r.recall<std::shared_ptr<Task>>(*t)) {
			tasks.push_back(*known);
			continue;
		}
		// The reader remembers the address of this element, which a deque keeps valid while it
		// grows at the end; a vector such as tasks may move its elements.
		std::shared_ptr<Task>& task = made.emplace_back(std::make_shared<Task>());
		r.remember(*t, &task);
		task->id = r.int32(*t, "id");
		task->info = ReadInfo(r, r.member(*t, "info"), "TaskSave.tasks.info");
		task->state = static_cast<TaskState>(r.enumValue(*t, "state", kTaskState));
		task->reward = ReadPairs(r, r.member(*t, "reward"), "TaskSave.tasks.reward");
		task->grade = r.int32(*t, "grade");
		task->headPath = r.string(*t, "headPath").value_or("");
		task->heroId = r.int32(*t, "heroId");
		task->schedule = r.int32(*t, "schedule");
		task->taskTime = r.int32(*t, "taskTime");
		tasks.push_back(task);
	}
}

std::string TaskSave::Validate() const
{
	if (tasks.size() != TaskManager::kSlots)
		return "tasks has " + std::to_string(tasks.size()) + " slots, not 2";
	for (std::size_t i = 0; i < tasks.size(); ++i) {
		const std::shared_ptr<Task>& task = tasks[i];
		std::string at = "tasks[" + std::to_string(i) + "]";
		if (!task)
			continue;
		// The task holds its own copy of the table row. Once the two ids agree, the table lookup
		// below speaks for both.
		if (task->info.id != task->id)
			return at + " holds the row of the task " + std::to_string(task->info.id);
		if (!TaskData::Instance().dic.contains(task->id))
			return at + ": the task " + std::to_string(task->id) + " is not in the task table";
		int32_t state = static_cast<int32_t>(task->state);
		if (state < 0 || state > 3)
			return at + ".state is " + std::to_string(state) + ", not 0..3";
		// Both ends count: 0 and kCoolDownSeconds itself are accepted as cool-downs.
		if (task->schedule < 0 || task->taskTime < 0 || task->taskTime > Task::kCoolDownSeconds)
			return at + ": its progress or cool-down is out of range";
		if (task->grade < 0)
			return at + ".grade is " + std::to_string(task->grade) + ", below 0";
	}
	return {};
}

void TaskSave::Read()
{
	TaskManager* manager = SaveLinks::Get().taskMgr;
	if (!manager) {
		LogUtil::Warning("Save", "the task record has no manager to go to");
		return;
	}
	manager->LoadSaved(tasks);
}
