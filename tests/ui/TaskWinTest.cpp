// The task popup over the main window: what it shows of the selected slot's task, accepting it
// (then progress and the finished page while it is open), taking the reward (paid, listed, the
// slot refilled), refusing, and the finish tap that must pay nothing.

#include "GameFixture.h"

#include "game/GameEnter.h"
#include "game/GameManager.h"
#include "goals/Task.h"
#include "goals/TaskManager.h"
#include "hero/HeroManager.h"
#include "ui/windows/TaskWin.h"

#include <memory>

class TaskWinTest : public GameFixture {
protected:
	void SetUp() override
	{
		UiFixture::SetUp();
		ASSERT_NO_FATAL_FAILURE(Launch("taskwin", false));
		if (platform::SceneObject* title = engine.find("GameEnter"))
			if (GameEnter* enter = title->get<GameEnter>())
				enter->OnClickStart();
		game = GameManager::Existing();
		items = game->itemMgr();
		tasks = game->taskMgr();
		ASSERT_TRUE(items && tasks);
		Frames(30);
	}
	// Opens the popup on slot `slot`, as the main window's task button does.
	void Open(int32_t slot)
	{
		tasks->SelectTask(slot);
		win = dynamic_cast<TaskWin*>(ui->ShowWind("TaskWin"));
		ASSERT_TRUE(win);
		Frames(20);
		ASSERT_TRUE(ui->IsShowing("TaskWin"));
	}
	void Closes()
	{
		Frames(20);
		EXPECT_FALSE(ui->IsShowing("TaskWin"));
	}
	int StatePage() { return PartController(win, "Label_task", "state")->selectedIndex(); }

	GameManager* game = nullptr;
	TaskManager* tasks = nullptr;
	TaskWin* win = nullptr;
};

TEST_F(TaskWinTest, AnAcceptedTaskProgressesFinishesAndPaysItsReward)
{
	Open(0);
	std::shared_ptr<Task> task = tasks->curTasks[0];
	ASSERT_TRUE(task && !task->reward.empty());
	// The offer as it stands.
	const HeroInfo* hero = game->heroMgr()->itemDic.find(task->heroId);
	ASSERT_TRUE(hero);
	EXPECT_EQ(Part(win, "icon")->icon(), "ui://Texture_Portrait/" + hero->portrait);
	EXPECT_EQ(Part(win, "Label_task")->text(), task->info.name);
	EXPECT_EQ(Part(win, "Label_task/taskDesc")->text(), task->info.desc);
	EXPECT_EQ(Part(win, "Label_task/rewardValue")->text(), std::to_string(task->reward[0][1]));
	EXPECT_EQ(Part(win, "Label_task")->icon(), "ui://01_Public/" + items->itemDic.find(task->reward[0][0])->url);
	EXPECT_EQ(Part(win, "Label_talk")->text(), task->info.talk);
	EXPECT_EQ(Part<toolkit::ProgressBar>(win, "Prograss_schedule")->max(), task->Goal());
	EXPECT_EQ(Part<toolkit::ProgressBar>(win, "Prograss_schedule")->value(), 0);
	EXPECT_EQ(StatePage(), 0);

	// Taking the reward of an unfinished task pays nothing and keeps the task.
	win->Finish();
	EXPECT_EQ(PartController(win, "", "reward")->selectedIndex(), 0);
	EXPECT_EQ(tasks->curTasks[0], task);

	Tap(Part(win, "Label_task/Btn_accept"));
	EXPECT_EQ(task->state, TaskState::Accept);
	Closes();

	// Progress shows when it opens again, and reaching the goal turns the open popup to "finished".
	ASSERT_GT(task->Goal(), 0);
	if (task->Goal() > 1)
		task->AddSchedule(1);
	Open(0);
	EXPECT_EQ(StatePage(), 1);
	EXPECT_EQ(Part<toolkit::ProgressBar>(win, "Prograss_schedule")->value(), task->Goal() > 1 ? 1 : 0);
	task->AddSchedule(task->Goal());
	EXPECT_EQ(StatePage(), 2);

	const int32_t itemId = task->reward[0][0];
	const int64_t before = items->Count(itemId);
	Tap(Part(win, "Label_task/Btn_finished"));
	EXPECT_EQ(items->Count(itemId), before + task->reward[0][1]);
	ASSERT_EQ(PartController(win, "", "reward")->selectedIndex(), 1);
	ASSERT_EQ(Part<toolkit::List>(win, "Label_rward/reward")->numItems(), static_cast<int>(task->reward.size()));
	toolkit::Component* paid = Part<toolkit::List>(win, "Label_rward/reward")->itemAt(0)->child("item");
	EXPECT_EQ(paid->text(), std::to_string(task->reward[0][1]));
	EXPECT_EQ(paid->icon(), TaskWin::RewardIcon(itemId));
	EXPECT_NE(paid->child("quality")->icon(), "");
	// The slot holds a new offer; a tap on the paid rows closes the popup.
	ASSERT_NE(tasks->curTasks[0], task);
	EXPECT_EQ(tasks->curTasks[0]->state, TaskState::UnAccept);
	Tap(Part(win, "Label_rward"));
	Closes();
}

TEST_F(TaskWinTest, RefusingBlocksTheSlotAndClosing)
{
	Open(1);
	std::shared_ptr<Task> task = tasks->curTasks[1];
	Tap(Part(win, "Label_task/Btn_deny"));
	EXPECT_EQ(task->state, TaskState::Deny);
	EXPECT_EQ(task->TaskTime(), Task::kCoolDownSeconds);
	Closes();

	// Reopened, the refused task shows its page and neither the mask nor the close button change it.
	Open(1);
	EXPECT_EQ(StatePage(), 3);
	Tap(Part(win, "Label_task/Btn_popupClose"));
	Closes();
	Open(1);
	Tap(Part(win, "Mask"));
	Closes();
	EXPECT_EQ(tasks->curTasks[1], task);
	EXPECT_EQ(task->state, TaskState::Deny);
}
