/*
 * Shows the task manager's current task in a popup and passes the player's answer back to it.
 * OnShown calls Refresh, which fills the labels, progress and state page from the task. Accept and
 * Deny forward the choice and close the window, while Finish collects the payment and switches to
 * the reward page, drawn from shownRewards. A finished-task message changes the state page while
 * the popup is open.
 */
#include "ui/windows/TaskWin.h"

#include "ui/framework/UIManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowParts.h"

#include "core/GameManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "economy/ItemManager.h"
#include "economy/ItemType.h"
#include "goals/Task.h"
#include "goals/TaskManager.h"
#include "hero/HeroManager.h"

#include <algorithm>

namespace {

// Asked for on each use instead of being stored, so callers must handle null when there is no
// game.
TaskManager* Tasks()
{
	GameManager* game = WindowAccess::Game();
	return game ? game->taskMgr() : nullptr;
}

} // namespace

TaskWin::~TaskWin()
{
	// True only once the handler was registered, which a build that ended early never reaches.
	if (!listening)
		return;
	if (MessageManager* bus = WindowAccess::Bus())
		bus->Remove(MessageName::MSG_FINISHEDTASK, this, &TaskWin::OnFinishedTask);
}

std::string_view TaskWin::WinName() const
{
	return "TaskWin";
}

std::string_view TaskWin::PanelName() const
{
	return "02_Main";
}

std::string_view TaskWin::Panel() const
{
	return "MainPanel";
}

void TaskWin::OnInit()
{
	if (!BeginBuild())
		return;
	toolkit::Component* pane = contentPane();
	WindowParts parts{std::string(WinName())};
	rewardPage = parts.NeedController(pane, "reward");
	mask = parts.Need(pane, "Mask");
	icon = parts.Need(pane, "icon");
	labelTask = parts.Need(pane, "Label_task");
	state = parts.NeedController(labelTask, "state");
	btnClose = parts.Need(labelTask, "Btn_popupClose");
	btnAccept = parts.Need(labelTask, "Btn_accept");
	btnDeny = parts.Need(labelTask, "Btn_deny");
	btnFinished = parts.Need(labelTask, "Btn_finished");
	taskDesc = parts.Need(labelTask, "taskDesc");
	rewardValue = parts.Need(labelTask, "rewardValue");
	labelTalk = parts.Need(pane, "Label_talk");
	schedule = parts.Need<toolkit::ProgressBar>(pane, "Prograss_schedule", "progress");
	labelReward = parts.Need(pane, "Label_rward");
	rewardList = parts.Need<toolkit::List>(labelReward, "reward", "list");
	if (rewardList) {
		// One cell is created just so its "item" and "quality" children can be checked during the
		// build; RenderReward uses them without null checks. The list is emptied again afterwards,
		// leaving no blank row.
		rewardList->setNumItems(1);
		toolkit::Component* cell = parts.NeedItem(rewardList, 0, "reward");
		toolkit::Component* item = parts.Need(cell, "item");
		parts.Need(item, "quality");
		rewardList->setNumItems(0);
	}
	if (!FinishBuild(parts))
		return;
	if (MessageManager* bus = WindowAccess::Bus()) {
		bus->Register(MessageName::MSG_FINISHEDTASK, this, &TaskWin::OnFinishedTask);
		listening = true;
	}
	mask->onClick.add([this](toolkit::Event&) { Close(); });
	btnClose->onClick.add([this](toolkit::Event&) { Close(); });
	btnAccept->onClick.add([this](toolkit::Event&) { Accept(); });
	btnDeny->onClick.add([this](toolkit::Event&) { Deny(); });
	btnFinished->onClick.add([this](toolkit::Event&) { Finish(); });
	// The paid rows close with a tap on them, and the popup with them.
	labelReward->onClick.add([this](toolkit::Event&) { Close(); });
	rewardList->itemRenderer = [this](int index, toolkit::Component& cell) { RenderReward(index, cell); };
}

void TaskWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
	// Finish leaves the popup on the reward page, so each real show has to go back to page 0.
	rewardPage->setSelectedIndex(0);
	Refresh();
}

// The figures and names this window puts together, in the new language or number style.
void TaskWin::OnLanguageChanged()
{
	if (!isShowing())
		return;
	Refresh();
}

void TaskWin::Refresh()
{
	TaskManager* tasks = Tasks();
	std::shared_ptr<Task> task = tasks ? tasks->GetCurTask() : nullptr;
	// Without a current task the labels keep their previous content.
	if (!task)
		return;
	const HeroInfo* hero = WindowAccess::HeroRow(task->heroId);
	icon->setIcon(hero && !hero->portrait.empty() ? std::string(Global::TEXTUREPORTRAIT) + hero->portrait : std::string());
	labelTask->setText(task->info.name);
	taskDesc->setText(task->info.desc);
	// Only the first reward row is shown here. A row is an item id followed by an amount, so {5,
	// 200} writes "200" beside the picture of item 5. With no rows both are cleared, so the
	// previous task's reward does not linger.
	if (task->reward.empty()) {
		rewardValue->setText({});
		labelTask->setIcon({});
	} else {
		rewardValue->setText(std::to_string(task->reward[0][1]));
		const ItemInfo* row = WindowAccess::ItemRow(task->reward[0][0]);
		labelTask->setIcon(row && !row->url.empty() ? std::string(Global::PUBLICPACKAGE) + row->url : std::string());
	}
	labelTalk->setText(task->info.talk);
	schedule->setMax(task->Goal());
	// Progress is capped at the goal: 12 of 10 is drawn as 10.
	schedule->setValue(std::min(task->Schedule(), task->Goal()));
	// The task state doubles as the page number. Clamping keeps an unexpected value within pages 0
	// to 3.
	state->setSelectedIndex(std::clamp(static_cast<int>(task->state), 0, 3));
}

void TaskWin::Accept()
{
	TaskManager* tasks = Tasks();
	if (tasks)
		tasks->AcceptTask();
	state->setSelectedIndex(static_cast<int>(TaskState::Accept));
	Close();
}

void TaskWin::Deny()
{
	if (TaskManager* tasks = Tasks())
		tasks->DenyTask();
	Close();
}

void TaskWin::Finish()
{
	TaskManager* tasks = Tasks();
	if (!tasks)
		return;
	// An empty optional means nothing was paid, and the popup then stays as it is, with no reward
	// page.
	std::optional<std::vector<std::array<int32_t, 2>>> paid = tasks->TaskEnd();
	if (!paid)
		return;
	// Stored before the list is resized, because RenderReward reads the rows from here and would
	// otherwise meet the old ones. The page is switched last, once the cells are filled.
	shownRewards = *paid;
	rewardList->setNumItems(static_cast<int>(shownRewards.size()));
	for (int i = 0; i < rewardList->numItems(); ++i)
		if (toolkit::Component* cell = rewardList->itemAt(i))
			RenderReward(i, *cell);
	rewardPage->setSelectedIndex(1);
}

void TaskWin::Close()
{
	if (UIManager* ui = UIManager::Instance())
		ui->CloseWind(WinName());
}

// Nothing is done while the popup is hidden, since the next OnShown reads the state from the task
// itself.
void TaskWin::OnFinishedTask(const MessageData*)
{
	UIManager* ui = UIManager::Instance();
	if (state && ui && ui->IsShowing(WinName()))
		state->setSelectedIndex(static_cast<int>(TaskState::Finished));
}

// An unknown item or one without a url gives an empty string, which leaves the icon blank.
std::string TaskWin::RewardIcon(int32_t itemId)
{
	const ItemInfo* row = WindowAccess::ItemRow(itemId);
	if (!row || row->url.empty())
		return {};
	const bool currency = row->type == static_cast<int32_t>(ItemType::currency);
	return std::string(currency ? Global::PUBLICPACKAGE : Global::TEXTUREITEM) + row->url;
}

void TaskWin::RenderReward(int index, toolkit::Component& cell)
{
	// Guards against an index beyond the stored rows, whichever caller it comes from.
	if (index < 0 || index >= static_cast<int>(shownRewards.size()))
		return;
	const std::array<int32_t, 2>& row = shownRewards[static_cast<std::size_t>(index)];
	toolkit::Component* item = cell.child("item");
	item->setIcon(RewardIcon(row[0]));
	item->setText(std::to_string(row[1]));
	const ItemInfo* info = WindowAccess::ItemRow(row[0]);
	// The quality becomes the suffix of the frame picture and is held within 1 to 5: 0 uses frame
	// 1 and 7 uses frame 5. An unknown item gets no frame.
	item->child("quality")->setIcon(info ? std::string(Global::ITEMQUALITY) + std::to_string(std::clamp(info->quality, 1, 5)) : std::string());
}
