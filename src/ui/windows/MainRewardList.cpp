/*
 * Fills the main window's reward popup from a bus message and decides whether it opens as a plain
 * list or as the welcome-back summary. Bind finds the parts and must succeed before Wire, which
 * attaches the taps, the row renderer and the listener. Each message then replaces the stored
 * rows, and the serial of the last offline report tells a new payout from other rewards.
 */
#include "ui/windows/MainRewardList.h"

#include "ui/framework/UIBase.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowParts.h"

#include "battle/HeroLiveManager.h"
#include "core/Global.h"
#include "core/MathUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/ItemData.h"
#include "data/LanguageManager.h"
#include "develop/LeaderManager.h"
#include "goals/Task.h"
#include "goals/TaskManager.h"
#include "net/OfflineRules.h"
#include "time/TimeClock.h"

#include "toolkit/Controller.h"
#include "toolkit/List.h"

#include <algorithm>

// The listener is removed only if Wire registered it, so the bus keeps no pointer to a destroyed
// list.
MainRewardList::~MainRewardList()
{
	if (MessageManager* bus = listening ? MessageManager::Bus() : nullptr)
		bus->Remove(MessageName::MSG_SHOWMAINWINEREWARD, this, &MainRewardList::OnShowMainWinReward);
}

void MainRewardList::Bind(toolkit::Component* pane, WindowParts& parts)
{
	offlineReward = parts.NeedController(pane, "offlineReward");
	label = parts.Need(pane, "Label_reward");
	summary = parts.NeedController(label, "summary");
	list = parts.Need<toolkit::List>(label, "reward", "list");
	title = parts.Need(label, "title");
	away = parts.Need(label, "away");
	cap = parts.Need(label, "cap");
	ready = parts.Need(label, "ready");
	btnConfirm = parts.Need(label, "Btn_confirm");
	rewardMask = parts.Need(label, "rewardMask");
	if (list) {
		// A trial cell proves that the template has "item" and, inside it, "quality"; RenderRow
		// uses both without null checks.
		list->setNumItems(1);
		toolkit::Component* cell = parts.NeedItem(list, 0, "reward");
		parts.Need(parts.Need(cell, "item"), "quality");
		list->setNumItems(0);
	}
}

void MainRewardList::Wire()
{
	btnConfirm->onClick.add([this](toolkit::Event&) { Close(); });
	rewardMask->onClick.add([this](toolkit::Event&) { Close(); });
	btnConfirm->setTextId(6118);
	list->itemRenderer = [this](int index, toolkit::Component& cell) { RenderRow(index, cell); };
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Register(MessageName::MSG_SHOWMAINWINEREWARD, this, &MainRewardList::OnShowMainWinReward);
		listening = true;
	}
	// A payout made before the window was built (none so far) would not be summarised later.
	if (HeroLiveManager* live = WindowAccess::HeroLive())
		summarisedSerial = live->LastOfflineReport().serial;
	Close();
}

void MainRewardList::OnShowMainWinReward(const MessageData* data)
{
	if (!data || data->intDic.empty())
		return;
	// The rows are replaced before the cell count changes, because the renderer reads them by
	// index.
	rows.clear();
	for (const auto& [id, count] : data->intDic)
		rows.push_back({id, count});
	list->setNumItems(static_cast<int>(rows.size()));
	for (int i = 0; i < list->numItems(); ++i)
		if (toolkit::Component* cell = list->itemAt(i))
			RenderRow(i, *cell);

	// The offline payout leaves its report just before it sends its rows; any other sender's
	// rows (the ad's diamonds) come with no new report.
	const HeroLiveManager* live = WindowAccess::HeroLive();
	const OfflineReport* report = live ? &live->LastOfflineReport() : nullptr;
	// With serial 3 already summarised, a report with serial 4 opens the summary. Rows that arrive
	// later, while the report still has serial 4, open the plain list.
	const bool fresh = report && report->serial > summarisedSerial;
	if (fresh) {
		summarisedSerial = report->serial;
		title->setTextId(kWelcomeText);
		away->setText(UIBase::FillText(LanguageManager::GetString(kAwayText), {Duration(report->elapsedSeconds)}));
		// The cap is shown in whole hours, so 28800 seconds read as 8. The text is emptied for an
		// uncapped absence, which would otherwise keep an earlier summary's line.
		cap->setText(report->Capped()
				? UIBase::FillText(LanguageManager::GetString(kCapText), {std::to_string(report->capSeconds / 3600)})
				: std::string());
		std::string lines;
		for (const std::string& line : BecameReady(*report))
			lines += (lines.empty() ? "" : "\n") + line;
		ready->setText(lines);
		summary->setSelectedIndex(1);
	} else {
		title->setTextId(kTitleText);
		away->setText({});
		cap->setText({});
		ready->setText({});
		summary->setSelectedIndex(0);
	}
	offlineReward->setSelectedIndex(1);
}

void MainRewardList::Close()
{
	offlineReward->setSelectedIndex(0);
}

// False before Bind has found the controller, so it can be asked at any time.
bool MainRewardList::IsOpen() const
{
	return offlineReward && offlineReward->selectedIndex() == 1;
}

bool MainRewardList::IsSummary() const
{
	return IsOpen() && summary->selectedIndex() == 1;
}

std::string MainRewardList::Duration(int64_t seconds)
{
	seconds = std::max<int64_t>(seconds, 0);
	// From one hour on, the leftover seconds are dropped: 3725 gives 1 hour and 2 minutes. Below
	// that, 200 gives 3 minutes and 20 seconds. A negative time counts as zero.
	if (seconds >= 3600)
		return UIBase::FillText(LanguageManager::GetString(kHoursText), {std::to_string(seconds / 3600), std::to_string(seconds % 3600 / 60)});
	return UIBase::FillText(LanguageManager::GetString(kMinutesText), {std::to_string(seconds / 60), std::to_string(seconds % 60)});
}

// The payout comes before the clock advances its timers by the same absence, so the timers
// read here are the ones the absence is about to run down, by the clock's own rules.
std::vector<std::string> MainRewardList::BecameReady(const OfflineReport& report)
{
	std::vector<std::string> lines;
	const int64_t elapsed = report.elapsedSeconds;
	const TimeClock* clock = WindowAccess::Clock();
	if (clock && net::OfflineRules::periodic(clock->LeftTime(), clock->refreshTime, elapsed).refresh)
		lines.push_back(LanguageManager::GetString(kShopText));
	const LeaderManager* leader = WindowAccess::Leader();
	// A box that was ready before the absence is left out, since the absence did not make it
	// ready.
	if (clock && leader && !leader->isBoxReady && net::OfflineRules::periodic(clock->BoxTime(), clock->giftBoxRefreshTime, elapsed).refresh)
		lines.push_back(LanguageManager::GetString(kBoxText));
	const TaskManager* tasks = WindowAccess::Tasks();
	if (tasks) {
		// The flags gather all slots, so several finished tasks still give a single line.
		bool done = false;
		bool offered = false;
		for (int32_t slot = 0; slot < TaskManager::kSlots; ++slot) {
			const std::shared_ptr<Task>& task = tasks->curTasks[static_cast<std::size_t>(slot)];
			if (!task)
				continue;
			// A finished task counts whatever the length of the absence; a denied one counts only
			// if its slot's timer runs out within it.
			done |= task->state == TaskState::Finished;
			offered |= task->state == TaskState::Deny && net::OfflineRules::taskSlot(tasks->TaskTime(slot), elapsed).refresh;
		}
		if (done)
			lines.push_back(LanguageManager::GetString(kTaskDoneText));
		if (offered)
			lines.push_back(LanguageManager::GetString(kNewTaskText));
	}
	return lines;
}

void MainRewardList::RenderRow(int index, toolkit::Component& cell)
{
	if (index < 0 || index >= static_cast<int>(rows.size()))
		return;
	const std::array<int32_t, 2>& row = rows[static_cast<std::size_t>(index)];
	toolkit::Component* item = cell.child("item");
	// An item without a table row still shows its count, with no picture and the frame of quality
	// 1.
	const ItemInfo* info = WindowAccess::ItemRow(row[0]);
	item->setIcon(info && !info->url.empty() ? std::string(Global::PUBLICPACKAGE) + info->url : std::string());
	item->setText(MathUtil::GetCurrencyDisplay(row[1]));
	item->child("quality")->setIcon(WindowAccess::ItemFrame(info ? info->quality : 1));
}
