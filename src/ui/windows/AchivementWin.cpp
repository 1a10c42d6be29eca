/*
 * Draws the achievement list and the reward popup from what the achievement manager holds. OnInit
 * looks up the parts, probes one entry and one reward cell, and only after a successful build
 * registers three messages and the taps. A tap on a completed entry goes to the manager; a refresh
 * message redraws the list and a reward message fills the popup. RenderEntry reads the manager's
 * list by index, so RefreshList sorts it before drawing, while RenderReward reads the window's own
 * copy of the last reward rows.
 */
#include "ui/windows/AchivementWin.h"

#include "ui/framework/UIManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowChrome.h"
#include "ui/framework/WindowParts.h"

#include "core/GameManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "economy/ItemManager.h"
#include "goals/Achivement.h"
#include "goals/AchivementManager.h"

#include "platform/Log.h"

#include <algorithm>
#include <any>
#include <array>

namespace {

constexpr std::string_view kTag = "AchivementWin";

// Null while there is no game manager, so callers check the result before using it.
AchivementManager* Achivements()
{
	GameManager* game = WindowAccess::Game();
	return game ? game->achivementMgr() : nullptr;
}

// A row holds the item id first and the amount second: {12, 300} shows the picture of item 12 and
// the text "300".
void DrawReward(toolkit::Component* label, const std::array<int32_t, 2>& row)
{
	if (!label)
		return;
	label->setIcon(AchivementWin::RewardIcon(row[0]));
	label->setText(std::to_string(row[1]));
}

} // namespace

// Undoes the three registrations made in OnInit, each with the same name and handler. A window
// whose build failed, or that found no bus, has nothing to remove.
AchivementWin::~AchivementWin()
{
	if (!listening)
		return;
	if (MessageManager* bus = WindowAccess::Bus()) {
		bus->Remove(MessageName::MSG_REFRESHACHIVEMENT, this, &AchivementWin::OnRefreshAchivement);
		bus->Remove(MessageName::MSG_SHOWACHIVEMENTREWARD, this, &AchivementWin::OnShowReward);
		bus->Remove(MessageName::MSG_SYSTEMPOINT, this, &AchivementWin::OnSystemPoint);
	}
}

std::string_view AchivementWin::WinName() const
{
	return "AchivementWin";
}

std::string_view AchivementWin::PanelName() const
{
	return "04_Achivement";
}

std::string_view AchivementWin::Panel() const
{
	return "AchivementPanel";
}

void AchivementWin::OnInit()
{
	if (!BeginBuild())
		return;
	toolkit::Component* pane = contentPane();
	WindowParts parts{std::string(WinName())};

	WindowChrome::BindTips(pane, parts, tipAni, topInfo);
	WindowChrome::BindSystemBar(pane, parts, systemBar, SystemBar::kAchivement, *this);
	btnMain = parts.Need(pane, "Btn_main");
	content = parts.Need(pane, "content");
	list = parts.Need<toolkit::List>(content, "List_Achivement", "list");
	showReward = parts.NeedController(pane, "ShowReward");
	rewardLabel = parts.Need(pane, "Label_reward");
	rewardList = parts.Need<toolkit::List>(rewardLabel, "reward", "list");
	rewardMask = parts.Need(pane, "rewardMask");
	// One entry and one reward cell are built now, so a layout that lost a part of them fails here.
	if (list) {
		list->setNumItems(1);
		toolkit::Component* entry = parts.NeedItem(list, 0, "List_Achivement");
		// RenderEntry uses these children and controllers without a null check, so each one it
		// needs must be proved here.
		parts.Need(entry, "Label_schedule");
		parts.Need(entry, "Label_rewad1");
		parts.Need(entry, "Label_rewad2");
		parts.NeedController(entry, "Nums");
		parts.NeedController(entry, "Complete");
		parts.NeedController(entry, "Finished");
		// The probe entry is dropped before itemRenderer is set further down, so it is never drawn
		// as an achievement.
		list->setNumItems(0);
	}
	if (rewardList) {
		rewardList->setNumItems(1);
		toolkit::Component* cell = parts.NeedItem(rewardList, 0, "reward");
		toolkit::Component* item = parts.Need(cell, "item");
		parts.Need(item, "quality");
		rewardList->setNumItems(0);
	}

	// After a failed build some pointers may be null, so no message, tap or renderer that would
	// use them is attached.
	if (!FinishBuild(parts))
		return;

	topInfo.Listen();
	systemBar.Listen();
	if (MessageManager* bus = WindowAccess::Bus()) {
		bus->Register(MessageName::MSG_REFRESHACHIVEMENT, this, &AchivementWin::OnRefreshAchivement);
		bus->Register(MessageName::MSG_SHOWACHIVEMENTREWARD, this, &AchivementWin::OnShowReward);
		bus->Register(MessageName::MSG_SYSTEMPOINT, this, &AchivementWin::OnSystemPoint);
		listening = true;
	}

	WindowChrome::BackToMain(btnMain, *this);
	// A tap anywhere on the popup (its cells bubble up to it) closes it.
	rewardMask->onClick.add([this](toolkit::Event&) { CloseReward(); });
	rewardLabel->onClick.add([this](toolkit::Event&) { CloseReward(); });
	list->itemRenderer = [this](int index, toolkit::Component& item) { RenderEntry(index, item); };
	rewardList->itemRenderer = [this](int index, toolkit::Component& item) { RenderReward(index, item); };
	LightRedPoints();
}

void AchivementWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
	// The bar takes taps again when the show animation has ended.
	WindowChrome::Shown(topInfo, systemBar);
	// The reward message is handled while the window is hidden too and may have opened the popup,
	// so each showing starts with it closed.
	CloseReward();
	RefreshList();
	topInfo.Refresh();
	MarkOwnButton(true);
}

// The figures and names this window puts together, in the new language or number style.
void AchivementWin::OnLanguageChanged()
{
	if (!isShowing())
		return;
	RefreshList();
	topInfo.Refresh();
}

void AchivementWin::OnHide()
{
	UIBase::OnHide();
	WindowChrome::Hidden(topInfo, systemBar);
	MarkOwnButton(false);
	CloseReward();
}

void AchivementWin::OnShowComplete()
{
	systemBar.SetTouchable(true);
}

void AchivementWin::MarkOwnButton(bool current)
{
	WindowChrome::MarkCurrent(systemBar, SystemBar::kAchivement, current);
}

void AchivementWin::LightRedPoints()
{
	WindowChrome::LightRedPoints(systemBar);
}

// ---- the list ----

void AchivementWin::RefreshList()
{
	if (!list)
		return;
	AchivementManager* achivements = Achivements();
	// Sorting comes before counting and drawing because an entry's index is its position in this
	// list; a sort afterwards would leave entries showing the wrong achievement.
	if (achivements)
		achivements->SortList();
	const int count = achivements ? static_cast<int>(achivements->achivementList.size()) : 0;
	list->setNumItems(count);
	for (int i = 0; i < list->numItems(); ++i)
		if (toolkit::Component* item = list->itemAt(i))
			RenderEntry(i, *item);
}

void AchivementWin::OnRefreshAchivement(const MessageData*)
{
	RefreshList();
}

// The achievement point is lit each time one completes: an entry that completes while the window
// is open (offline earnings arriving, a purchase) turns to its claim state at once.
void AchivementWin::OnSystemPoint(const MessageData* data)
{
	// The first number names the system bar button and the second tells whether its point is lit.
	// {kAchivement, 1} passes; a shorter array, another button or a point going out is ignored.
	if (!data || data->intArray.size() < 2 || data->intArray[0] != SystemBar::kAchivement || data->intArray[1] == 0)
		return;
	UIManager* ui = UIManager::Instance();
	if (ui && ui->IsShowing(WinName()))
		RefreshList();
}

void AchivementWin::RenderEntry(int index, toolkit::Component& item)
{
	// Whatever the entry showed before, its old tap must not act on what it shows now.
	item.onClick.clear();
	AchivementManager* achivements = Achivements();
	if (!achivements || index < 0 || index >= static_cast<int>(achivements->achivementList.size()))
		return;
	const std::shared_ptr<Achivement> achivement = achivements->achivementList[static_cast<std::size_t>(index)];
	if (!achivement)
		return;
	item.data = achivement;
	item.setText(achivement->info.name);
	item.child("Label_schedule")->setText(std::to_string(achivement->CurSchedule()) + "/" + std::to_string(achivement->info.goal));

	const PackedText::Pairs& reward = achivement->info.reward;
	toolkit::Component* first = item.child("Label_rewad1");
	toolkit::Component* second = item.child("Label_rewad2");
	// Entries are reused, so one without a reward must clear the picture and amount that an
	// earlier achievement left in the first label.
	if (reward.empty()) {
		first->setIcon({});
		first->setText({});
	} else {
		DrawReward(first, reward[0]);
	}
	if (reward.size() > 1)
		DrawReward(second, reward[1]);
	// Page 1 goes with two rewards, page 0 with one or none; rows past the second are not drawn.
	item.controller("Nums")->setSelectedIndex(reward.size() > 1 ? 1 : 0);

	toolkit::Controller* complete = item.controller("Complete");
	toolkit::Controller* finished = item.controller("Finished");
	// Complete gives pages 1 and 0, Finished gives 0 and 1, and every other state 0 and 0. Only a
	// completed entry gets a tap, since the handlers were cleared at the top.
	if (achivement->state == AchivementState::Complete) {
		complete->setSelectedIndex(1);
		finished->setSelectedIndex(0);
		// The entry holds the achievement weakly: a loaded save replaces the list, and a tap on a
		// stale entry must not pay for an achievement that is no longer offered.
		std::weak_ptr<Achivement> held = achivement;
		item.onClick.add([held](toolkit::Event&) {
			std::shared_ptr<Achivement> now = held.lock();
			AchivementManager* manager = Achivements();
			if (now && manager)
				manager->AchivementFinished(now);
		});
	} else {
		complete->setSelectedIndex(0);
		finished->setSelectedIndex(achivement->state == AchivementState::Finished ? 1 : 0);
	}
}

// ---- the reward popup ----

std::string AchivementWin::RewardIcon(int32_t itemId)
{
	// An id without a row, or a row without a picture, is logged and yields an empty string, which
	// the callers set as the icon.
	const ItemInfo* row = WindowAccess::ItemRow(itemId);
	if (!row || row->url.empty()) {
		platform::Log::error(kTag, "{0} is not exist", itemId);
		return {};
	}
	return std::string(Global::PUBLICPACKAGE) + row->url;
}

void AchivementWin::OnShowReward(const MessageData* data)
{
	if (!data)
		return;
	// RenderReward reads the first two numbers of a row unchecked, so short rows are dropped here:
	// {{101, 5}, {102}} becomes {{101, 5}}.
	std::vector<std::vector<int32_t>> rows;
	for (const std::vector<int32_t>& row : data->intPlanarArray) {
		if (row.size() < 2) {
			platform::Log::error(kTag, "a reward row without its amount; left out");
			continue;
		}
		rows.push_back(row);
	}
	ShowReward(rows);
}

void AchivementWin::ShowReward(const std::vector<std::vector<int32_t>>& rows)
{
	// Stored before the list is resized, because RenderReward looks its row up here by index and
	// setting the count may draw cells.
	shownRewards = rows;
	rewardList->setNumItems(static_cast<int>(shownRewards.size()));
	for (int i = 0; i < rewardList->numItems(); ++i)
		if (toolkit::Component* cell = rewardList->itemAt(i))
			RenderReward(i, *cell);
	showReward->setSelectedIndex(shownRewards.empty() ? 0 : 1);
}

void AchivementWin::RenderReward(int index, toolkit::Component& cell)
{
	if (index < 0 || index >= static_cast<int>(shownRewards.size()))
		return;
	const std::vector<int32_t>& row = shownRewards[static_cast<std::size_t>(index)];
	toolkit::Component* item = cell.child("item");
	item->setIcon(RewardIcon(row[0]));
	item->setText(std::to_string(row[1]));
	item->child("quality")->setIcon(std::string(Global::ITEMQUALITY) + std::to_string(kRewardQuality));
}

// Only turns the page back; the rows stay stored until the next ShowReward replaces them. The null
// check matters since OnShown and OnHide call this without knowing whether the build succeeded.
void AchivementWin::CloseReward()
{
	if (showReward)
		showReward->setSelectedIndex(0);
}
