// Daily tasks: grades from the leader's level, progress by kind of report, accepting and
// refusing once, the slot's cool-down and the reward that refills the slot.

#include "goals/GoalsFixture.h"

#include "support/LogCapture.h"

#include <limits>

namespace {

// Drives the daily-task manager by pinning the table to one row, filling a slot, sending reports
// and comparing progress, state, messages and saves. Accepting, refusing and taking the reward
// name no slot: they act on the one last passed to SelectTask, so selection comes first, and
// filling a slot moves it. Goal, grade and reward are fixed when a task is created, so the
// leader's level and the row's fields have to be set before that. The tests keep shared pointers
// to old tasks, which lets them tell a refilled slot from an untouched one.
class TaskManagerTest : public GoalsFixture {
protected:
	// One task kind only, so every draw is known.
	TaskInfo& UseOnly(TaskType type, int32_t levelLimit = 5)
	{
		TaskInfo row;
		row.id = 500;
		row.taskType = static_cast<int32_t>(type);
		row.goal = 10;
		// A growth entry is added to the plain goal and the entries are not summed: grade 1 makes
		// 10 + 3 = 13, grade 2 makes 10 + 7 = 17. Grade 0 takes none. The extra list works the
		// same way on the reward, so grade 2 pays 20 + 4 = 24.
		row.goalGrow = {3, 7, 12};
		row.levelLimit = levelLimit;
		row.reward = {{2, 20}};
		row.extra = {{1, 4, 9}};
		tasks().itemDic.clear();
		tasks().itemDic.insert(row.id, row);
		// Hands back the row inside the table, not the local copy, so a test can still edit it
		// before a task is made from it. The reference must not be used after the table is cleared
		// again.
		return *tasks().itemDic.find(row.id);
	}
	// Puts a new task straight into the slot, replacing what was there, and leaves that slot
	// selected. The table needs a row, because CreateTask gives null for an empty one.
	std::shared_ptr<Task> Fill(int32_t slot, bool accept = true)
	{
		tasks().curTasks[static_cast<std::size_t>(slot)] = tasks().CreateTask();
		tasks().SelectTask(slot);
		if (accept)
			tasks().AcceptTask();
		return tasks().curTasks[static_cast<std::size_t>(slot)];
	}
};

} // namespace

TEST_F(TaskManagerTest, TheShippedTableCoversEveryGradeAndBothSlotsStartOffered)
{
	EXPECT_TRUE(tasks().CheckTable().empty());
	for (const auto& task : tasks().curTasks) {
		ASSERT_NE(task, nullptr);
		EXPECT_EQ(task->state, TaskState::UnAccept);
		EXPECT_LE(task->info.levelLimit, 1);
		EXPECT_TRUE(HeroData::Instance().dic.contains(task->heroId));
		EXPECT_EQ(task->reward.size(), 1u);
	}
}

TEST_F(TaskManagerTest, TheGradeFixesGoalAndRewardWhenTheTaskIsMade)
{
	struct Case {
		int32_t leaderLevel;
		int32_t grade;
		int32_t goal;
		int32_t amount;
	};
	// Grade (level - 5) / 10; past the end of the growth lists their last entry serves.
	const Case cases[] = {{5, 0, 10, 20}, {14, 0, 10, 20}, {15, 1, 13, 21}, {25, 2, 17, 24}, {35, 3, 22, 29}, {95, 9, 22, 29}};
	UseOnly(TaskType::Raffle);
	for (const Case& c : cases) {
		// The level comes before CreateTask because the grade is worked out there. Level 35 gives
		// (35 - 5) / 10 = 3, hence goal 10 + 12 = 22 and reward 20 + 9 = 29.
		leader().SetLevel(c.leaderLevel);
		std::shared_ptr<Task> task = tasks().CreateTask();
		EXPECT_EQ(task->grade, c.grade) << c.leaderLevel;
		EXPECT_EQ(task->Goal(), c.goal) << c.leaderLevel;
		EXPECT_EQ(task->reward[0][1], c.amount) << c.leaderLevel;
		EXPECT_EQ(task->reward[0][0], 2);
	}
	// The leader's later levels do not change a task already made.
	leader().SetLevel(25);
	std::shared_ptr<Task> made = tasks().CreateTask();
	// Level 90 would give a goal of 22; the task made at level 25 keeps its 17.
	leader().SetLevel(90);
	EXPECT_EQ(made->Goal(), 17);
}

TEST_F(TaskManagerTest, GapsInTheTableAreReportedAtStartAndBridgedAtUse)
{
	LogCapture logs;
	// The row gets three gaps, a level limit above the leader's level, no reward and no extra, and
	// the check returns three entries.
	TaskInfo& row = UseOnly(TaskType::Raffle, 30);
	row.reward.clear();
	row.extra.clear();
	EXPECT_EQ(tasks().CheckTable().size(), 3u);
	leader().SetLevel(1);
	std::shared_ptr<Task> task = tasks().CreateTask();
	ASSERT_NE(task, nullptr) << "the lowest level limit serves";
	// Level 1 lies below the first grade's start, yet the grade is 0 and not negative: -4 / 10 is
	// 0 in integer division.
	EXPECT_EQ(task->grade, 0);
	EXPECT_TRUE(task->reward.empty());
	EXPECT_TRUE(logs.has("Task::no task is open at the leader's level; the lowest level limit serves"));

	tasks().itemDic.clear();
	EXPECT_EQ(tasks().CreateTask(), nullptr);
}

TEST_F(TaskManagerTest, EachKindCountsItsOwnReports)
{
	struct Case {
		TaskType type;
		int32_t quality;
		int32_t itemId;
		int32_t battleType;
		TaskCondition condition;
		int32_t expected;
	};
	// Kinds read the condition differently. Monster quality and battle type must match and then
	// count 1, earnings need a matching currency followed by an amount, a raffle adds the number
	// itself, and the remaining kinds count 1 without a condition.
	const Case cases[] = {
		{TaskType::KillMonster, 3, 0, 0, TaskCondition(3), 1},
		{TaskType::KillMonster, 3, 0, 0, TaskCondition(2), 0},
		{TaskType::LivingReward, 0, 4, 0, TaskCondition(std::vector<int32_t>{4, 250}), 250},
		{TaskType::LivingReward, 0, 4, 0, TaskCondition(std::vector<int32_t>{1, 250}), 0},
		{TaskType::LivingReward, 0, 4, 0, TaskCondition(std::vector<int32_t>{4}), 0},
		{TaskType::BeatMission, 0, 0, 2, TaskCondition(2), 1},
		{TaskType::BeatMission, 0, 0, 2, TaskCondition(1), 0},
		{TaskType::Raffle, 0, 0, 0, TaskCondition(10), 10},
		{TaskType::TalentStudy, 0, 0, 0, TaskCondition(), 1},
		{TaskType::StageUp, 0, 0, 0, TaskCondition(), 1},
		{TaskType::LevelUp, 0, 0, 0, TaskCondition(), 1},
		{TaskType::ClearAttribute, 0, 0, 0, TaskCondition(), 1},
		{TaskType::Achive, 0, 0, 0, TaskCondition(), 1},
	};
	for (const Case& c : cases) {
		TaskInfo& row = UseOnly(c.type);
		row.quality = c.quality;
		row.itemId = c.itemId;
		row.battleType = c.battleType;
		// Far above the largest report of 250, so no task finishes midway. The row is edited
		// before Fill, since the tasks are made from it there.
		row.goal = 1000;
		std::shared_ptr<Task> first = Fill(0);
		std::shared_ptr<Task> second = Fill(1);
		tasks().OnTask(c.type, c.condition);
		EXPECT_EQ(first->Schedule(), c.expected) << static_cast<int>(c.type);
		EXPECT_EQ(second->Schedule(), c.expected) << "both accepted tasks count one report";
		// Another kind's report never counts.
		tasks().OnTask(c.type == TaskType::Raffle ? TaskType::LevelUp : TaskType::Raffle, TaskCondition(5));
		EXPECT_EQ(first->Schedule(), c.expected);
	}
}

TEST_F(TaskManagerTest, TheSystemsReportOnTheBus)
{
	UseOnly(TaskType::Raffle).goal = 100;
	std::shared_ptr<Task> raffle = Fill(0);
	ReportSpy::ReportTask(static_cast<int32_t>(TaskType::Raffle), 10);
	EXPECT_EQ(raffle->Schedule(), 10);

	// Replacing the table does not empty slot 0; the raffle task stays there while slot 1 is drawn
	// from the new row.
	TaskInfo& earnings = UseOnly(TaskType::LivingReward);
	earnings.itemId = 1;
	earnings.goal = 1000;
	std::shared_ptr<Task> live = Fill(1);
	ReportSpy::ReportEarnings(static_cast<int32_t>(TaskType::LivingReward), 1, 70);
	// Currency 4 does not match the task's currency 1, so the total stays at 70 and does not
	// become 140.
	ReportSpy::ReportEarnings(static_cast<int32_t>(TaskType::LivingReward), 4, 70);
	EXPECT_EQ(live->Schedule(), 70);
	// An amount without its currency cannot be matched to a task.
	LogCapture logs;
	ReportSpy::ReportTask(static_cast<int32_t>(TaskType::LivingReward), 70);
	EXPECT_EQ(live->Schedule(), 70);
	EXPECT_TRUE(logs.has("Task::an earnings report without its currency; no task counts it"));
}

TEST_F(TaskManagerTest, OnlyAcceptedAndFinishedTasksCountAndFinishedOnesSayItAgain)
{
	BusSpy spy({"FinishedTask", "ResetTask"});
	UseOnly(TaskType::LevelUp).goal = 2;
	// Level 5 is grade 0, which adds no growth, so the goal stays at 2.
	leader().SetLevel(5);
	std::shared_ptr<Task> open = Fill(0, false);
	std::shared_ptr<Task> refused = Fill(1, false);
	// Refuses slot 1, the one the second Fill selected, and leaves slot 0 merely offered.
	tasks().DenyTask();
	spy.clear();
	tasks().OnTask(TaskType::LevelUp, TaskCondition());
	EXPECT_EQ(open->Schedule(), 0);
	EXPECT_EQ(refused->Schedule(), 0);
	EXPECT_TRUE(spy.log.empty());

	tasks().SelectTask(0);
	tasks().AcceptTask();
	spy.clear();
	tasks().OnTask(TaskType::LevelUp, TaskCondition());
	EXPECT_TRUE(spy.log.empty());
	// This report brings progress from 1 to the goal of 2 and announces the finish; the next one
	// goes to 3 and announces it again.
	tasks().OnTask(TaskType::LevelUp, TaskCondition());
	tasks().OnTask(TaskType::LevelUp, TaskCondition());
	EXPECT_EQ(open->state, TaskState::Finished);
	EXPECT_EQ(open->Schedule(), 3) << "progress passes the goal";
	EXPECT_EQ(spy.log, (std::vector<std::string>{"FinishedTask", "ResetTask", "FinishedTask", "ResetTask"}));
}

TEST_F(TaskManagerTest, ProgressSaturatesAtTheLargest32BitValue)
{
	TaskInfo& row = UseOnly(TaskType::LivingReward);
	row.itemId = 1;
	row.goal = std::numeric_limits<int32_t>::max();
	std::shared_ptr<Task> task = Fill(0);
	// Adding the largest value to this would wrap to -7 in 32 bits. The sum has to stop at the
	// limit, which is also the goal, for the task to finish.
	task->schedule = std::numeric_limits<int32_t>::max() - 5;
	tasks().OnTask(TaskType::LivingReward, TaskCondition(std::vector<int32_t>{1, std::numeric_limits<int32_t>::max()}));
	EXPECT_EQ(task->Schedule(), std::numeric_limits<int32_t>::max());
	EXPECT_EQ(task->state, TaskState::Finished);
}

TEST_F(TaskManagerTest, AcceptAndRefuseActOnceEach)
{
	BusSpy spy({"ResetTask", "RefreshTaskTime"});
	UseOnly(TaskType::Raffle);
	std::vector<int32_t> coolDowns;
	// Stands in for whoever runs the cool-down, and records the slot so that a repeated refusal
	// would show as a second entry.
	tasks().taskReset = [&](int32_t slot) { coolDowns.push_back(slot); };
	std::shared_ptr<Task> task = Fill(0, false);
	spy.clear();
	EXPECT_TRUE(tasks().AcceptTask());
	EXPECT_FALSE(tasks().AcceptTask());
	EXPECT_EQ(saves, 1);
	EXPECT_EQ(spy.log, (std::vector<std::string>{"ResetTask"}));

	tasks().SelectTask(1);
	spy.clear();
	EXPECT_TRUE(tasks().DenyTask());
	EXPECT_FALSE(tasks().DenyTask());
	EXPECT_FALSE(tasks().AcceptTask()) << "a refused task cannot be accepted";
	std::shared_ptr<Task> refused = tasks().curTasks[1];
	EXPECT_EQ(refused->state, TaskState::Deny);
	// Refusing starts the slot's cool-down at 600 seconds.
	EXPECT_EQ(refused->TaskTime(), 600);
	EXPECT_EQ(coolDowns, (std::vector<int32_t>{1}));
	EXPECT_EQ(saves, 1) << "refusing saves nothing of its own";
	EXPECT_EQ(spy.log, (std::vector<std::string>{"RefreshTaskTime", "ResetTask [0,-1]"}));
}

TEST_F(TaskManagerTest, TheCoolDownRefillsItsSlotAndLeavesAnotherTaskAlone)
{
	BusSpy spy({"ResetTask"});
	UseOnly(TaskType::Raffle);
	Fill(0, false);
	tasks().DenyTask();
	// Holding the old task also keeps its address from being reused, so the pointer comparison
	// further down is reliable.
	std::shared_ptr<Task> refused = tasks().curTasks[0];
	// The clock's countdown: one second at a time until the time is used up.
	auto second = [&]() {
		tasks().SetTaskTime(0, tasks().TaskTime(0) - 1);
		if (tasks().TaskTime(0) <= 0) {
			tasks().ResetTask(0);
			return false;
		}
		return true;
	};
	// Starts at 1 because the loop does not count its last call, the one that returns false: 599
	// true results and that one make 600.
	int seconds = 1;
	while (second())
		++seconds;
	EXPECT_EQ(seconds, 600);
	std::shared_ptr<Task> fresh = tasks().curTasks[0];
	EXPECT_NE(fresh, refused);
	EXPECT_EQ(fresh->state, TaskState::UnAccept);
	EXPECT_EQ(spy.log.back(), "ResetTask [2,0]");

	// A second countdown still running on the slot ends without touching the new task.
	spy.clear();
	tasks().SetTaskTime(0, 5);
	// The slot's task is merely offered, not refused, so ResetTask keeps it, sets its time to 0
	// and sends no message.
	tasks().ResetTask(0);
	EXPECT_EQ(tasks().curTasks[0], fresh);
	EXPECT_EQ(fresh->TaskTime(), 0);
	EXPECT_TRUE(spy.log.empty());
}

TEST_F(TaskManagerTest, TheRewardIsTakenOnlyWhenFinishedAndRefillsTheSlot)
{
	BusSpy spy({"ResetTask"});
	UseOnly(TaskType::Raffle);
	leader().SetLevel(25);
	std::shared_ptr<Task> task = Fill(1);
	// Taken before the progress report, so the later count shows that the report and the reward
	// together cause a single save.
	int before = saves;
	EXPECT_FALSE(tasks().TaskEnd());
	EXPECT_EQ(tasks().curTasks[1], task);
	EXPECT_EQ(Count(2), 0);

	// At level 25 the goal is 17, so this report reaches it exactly, which is enough to finish.
	tasks().OnTask(TaskType::Raffle, TaskCondition(17));
	spy.clear();
	auto reward = tasks().TaskEnd();
	ASSERT_TRUE(reward);
	EXPECT_EQ(*reward, (std::vector<std::array<int32_t, 2>>{{2, 24}}));
	EXPECT_EQ(Count(2), 24);
	EXPECT_NE(tasks().curTasks[1], task);
	EXPECT_EQ(tasks().curTasks[1]->state, TaskState::UnAccept);
	EXPECT_EQ(spy.log, (std::vector<std::string>{"ResetTask [1,1]"}));
	EXPECT_EQ(saves, before + 1);
	// The selection still points at slot 1, which now holds an unaccepted task, so a second call
	// cannot pay twice.
	EXPECT_FALSE(tasks().TaskEnd()) << "the fresh task pays nothing";
	EXPECT_EQ(Count(2), 24);
}

TEST_F(TaskManagerTest, SavedSlotsReplaceTheDrawnOnesAndEmptyOnesAreDrawnAnew)
{
	LogCapture logs;
	auto saved = std::make_shared<Task>();
	saved->id = 101;
	saved->state = TaskState::Deny;
	saved->taskTime = 120;
	// A saved entry is taken over as the same object, while a null entry gets a newly drawn task,
	// so no slot is left empty.
	tasks().LoadSaved({saved, nullptr});
	EXPECT_EQ(tasks().curTasks[0], saved);
	ASSERT_NE(tasks().curTasks[1], nullptr);
	EXPECT_TRUE(logs.has("Task::a saved task slot was empty; it is drawn anew"));
	// The offline step resumes the loaded refusal's cool-down through the same calls.
	tasks().SetTaskTime(0, 0);
	tasks().ResetTask(0);
	EXPECT_NE(tasks().curTasks[0], saved);
}
