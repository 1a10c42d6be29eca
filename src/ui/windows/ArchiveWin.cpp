/*
 * Lists the codex entries, shows one entry's details and takes its reward. RefreshList takes a
 * sorted copy of the manager's entries, and a cell's info button leads to OpenInfo, which stores
 * the entry in the manager as curArchive. DrawInfo, RenderItem and TakeReward read it back from
 * there, so it must be set before they run. The details and the reward list are pages of two
 * controllers, switched independently of each other.
 */
#include "ui/windows/ArchiveWin.h"

#include "ui/windows/LeaderWin.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowChrome.h"
#include "ui/framework/WindowParts.h"

#include "core/GameManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "economy/ItemManager.h"
#include "goals/ArchiveManager.h"

#include <algorithm>
#include <cstdio>

namespace {

// Null while there is no game manager, which the callers treat as having no entries.
ArchiveManager* Codex()
{
	GameManager* game = WindowAccess::Game();
	return game ? game->archiveMgr() : nullptr;
}

} // namespace

ArchiveWin::~ArchiveWin()
{
	if (registered)
		RemoveListener();
}

std::string_view ArchiveWin::WinName() const
{
	return "ArchiveWin";
}

std::string_view ArchiveWin::PanelName() const
{
	return "02_Main";
}

std::string_view ArchiveWin::Panel() const
{
	return "MainPanel";
}

void ArchiveWin::OnInit()
{
	if (!BeginBuild())
		return;
	toolkit::Component* pane = contentPane();
	WindowParts parts{std::string(WinName())};

	infoPage = parts.NeedController(pane, "ArchiveInfo");
	rewardPage = parts.NeedController(pane, "reward");
	WindowChrome::BindTips(pane, parts, tipAni, topInfo);
	// No button of the bar stands for this window, so 0 is passed where the bag and achievements
	// windows pass their own.
	WindowChrome::BindSystemBar(pane, parts, systemBar, 0, *this);
	btnMain = parts.Need(pane, "Btn_main");
	archiveList = parts.Need<toolkit::List>(pane, "List_archive", "list");

	info = parts.Need(pane, "Label_info");
	infoState = parts.NeedController(info, "state");
	infoUsed = parts.NeedController(info, "isUsed");
	infoDesc = parts.Need(info, "Text_desc");
	infoNumber = parts.Need(info, "Text_number");
	itemList = parts.Need<toolkit::List>(info, "List_item", "list");
	btnClose = parts.Need(info, "Btn_close");
	btnReward = parts.Need(info, "Btn_reward");

	rewardLabel = parts.Need(pane, "Label_reward");
	rewardList = parts.Need<toolkit::List>(rewardLabel, "reward", "list");
	rewardMask = parts.Need(pane, "rewardMask");

	// The taps and renderers below use the parts unchecked, so they are attached only after a
	// complete build.
	if (!FinishBuild(parts))
		return;

	topInfo.Listen();
	systemBar.Listen();
	LightRedPoints();

	btnMain->onClick.add([this](toolkit::Event&) {
		if (UIManager* ui = UIManager::Instance())
			ui->CloseWind(WinName());
	});
	btnClose->onClick.add([this](toolkit::Event&) { CloseInfo(); });
	btnReward->onClick.add([this](toolkit::Event&) { TakeReward(); });
	rewardMask->onClick.add([this](toolkit::Event&) { CloseReward(); });
	rewardLabel->onClick.add([this](toolkit::Event&) { CloseReward(); });
	archiveList->itemRenderer = [this](int index, toolkit::Component& cell) { RenderEntry(index, cell); };
	itemList->itemRenderer = [this](int index, toolkit::Component& cell) { RenderItem(index, cell); };
	rewardList->itemRenderer = [this](int index, toolkit::Component& cell) { RenderReward(index, cell); };
}

// Without a bus nothing is registered and the flag is not set, so the destructor does not try to
// remove a handler that was never added.
void ArchiveWin::AddListener()
{
	MessageManager* bus = WindowAccess::Bus();
	if (!bus)
		return;
	bus->Register(MessageName::MSG_REFRESHTOPINFO, this, &ArchiveWin::OnRefreshTopInfo);
	registered = true;
}

void ArchiveWin::RemoveListener()
{
	if (MessageManager* bus = WindowAccess::Bus())
		bus->Remove(MessageName::MSG_REFRESHTOPINFO, this, &ArchiveWin::OnRefreshTopInfo);
	registered = false;
}

void ArchiveWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
	WindowChrome::Shown(topInfo, systemBar);
	if (ArchiveManager* codex = Codex())
		codex->SetArchivePoint(false);
	// Details or rewards left open at the last hiding are closed here, as OnHide does not turn
	// these pages back.
	infoPage->setSelectedIndex(0);
	rewardPage->setSelectedIndex(0);
	RefreshList();
	topInfo.Refresh();
}

// The figures and names this window puts together, in the new language or number style.
void ArchiveWin::OnLanguageChanged()
{
	if (!isShowing())
		return;
	RefreshList();
	topInfo.Refresh();
}

void ArchiveWin::OnHide()
{
	UIBase::OnHide();
	WindowChrome::Hidden(topInfo, systemBar);
}

void ArchiveWin::OnShowComplete()
{
	systemBar.SetTouchable(true);
}

void ArchiveWin::LightRedPoints()
{
	WindowChrome::LightRedPoints(systemBar);
}

void ArchiveWin::OnRefreshTopInfo(const MessageData*)
{
	topInfo.Refresh();
}

// Pads with zeros to at least three characters and does not cut: 7 gives "007", 1234 gives "1234".
// The longest 32-bit value takes 11 characters and the ending zero, which fits in 16.
std::string ArchiveWin::ThreeDigits(int32_t id)
{
	char text[16];
	std::snprintf(text, sizeof text, "%03d", static_cast<int>(id));
	return text;
}

// ---- the list ----

void ArchiveWin::RefreshList()
{
	// The window keeps its own copy of the order, so a cell's index stays matched to its entry
	// until the next refresh, even if the manager's list changes.
	const ArchiveManager* codex = Codex();
	shown = codex ? codex->SortedList() : std::vector<std::shared_ptr<Archive>>{};
	archiveList->setNumItems(static_cast<int>(shown.size()));
	for (int i = 0; i < archiveList->numItems(); ++i)
		if (toolkit::Component* cell = archiveList->itemAt(i))
			RenderEntry(i, *cell);
}

void ArchiveWin::RenderEntry(int index, toolkit::Component& cell)
{
	if (index < 0 || index >= static_cast<int>(shown.size()) || !shown[static_cast<std::size_t>(index)])
		return;
	const std::shared_ptr<Archive>& archive = shown[static_cast<std::size_t>(index)];
	cell.setText(archive->info.desc);
	if (toolkit::Component* number = cell.child("Text_id"))
		number->setText(ThreeDigits(archive->id));
	if (toolkit::Component* button = cell.child("Btn_info")) {
		button->setText(archive->info.name);
		button->data = archive;
		// The cell is reused by the list: the tap reads the entry the cell shows now.
		if (wired.insert(button).second) {
			// The insert succeeds only the first time a button is seen, so a redraw does not add a
			// second handler. The handler captures the button instead of the archive, which would
			// go stale once the cell is reused.
			button->onClick.add([this, button](toolkit::Event&) {
				if (const auto* held = std::any_cast<std::shared_ptr<Archive>>(&button->data))
					OpenInfo(*held);
			});
		}
	}
	const bool open = archive->state != ArchiveState::Lock;
	if (toolkit::Controller* state = cell.controller("state"))
		state->setSelectedIndex(open ? 1 : 0);
	if (!open)
		return;
	toolkit::Component* points = cell.child("List_point");
	const int lit = static_cast<int>(archive->info.targetItem.size());
	// With five target items and eight point children, the first five points get page 1 and the
	// last three page 0. The loop stops at the smaller of kPoints and the children present.
	for (int i = 0; points && i < std::min(kPoints, static_cast<int>(points->numChildren())); ++i)
		if (toolkit::Controller* point = points->childAt(static_cast<std::size_t>(i))->controller("pointState"))
			point->setSelectedIndex(i < lit ? 1 : 0);
}

// ---- the details ----

void ArchiveWin::OpenInfo(const std::shared_ptr<Archive>& archive)
{
	if (!archive)
		return;
	if (ArchiveManager* codex = Codex())
		codex->curArchive = archive;
	DrawInfo();
	infoPage->setSelectedIndex(1);
}

void ArchiveWin::DrawInfo()
{
	const ArchiveManager* codex = Codex();
	const std::shared_ptr<Archive> archive = codex ? codex->curArchive : nullptr;
	if (!archive)
		return;
	info->setText(archive->info.name);
	infoDesc->setText(archive->info.desc);
	infoNumber->setText("No." + ThreeDigits(archive->id));
	// The state's numeric value is used as the page, so the enum's order and the controller's
	// pages must agree. The list cells use only two pages, locked and open.
	infoState->setSelectedIndex(static_cast<int>(archive->state));
	infoUsed->setSelectedIndex(archive->isUsed ? 1 : 0);
	itemList->setNumItems(static_cast<int>(archive->info.targetItem.size()));
	for (int i = 0; i < itemList->numItems(); ++i)
		if (toolkit::Component* cell = itemList->itemAt(i))
			RenderItem(i, *cell);
}

void ArchiveWin::RenderItem(int index, toolkit::Component& cell)
{
	const ArchiveManager* codex = Codex();
	const std::shared_ptr<Archive> archive = codex ? codex->curArchive : nullptr;
	if (!archive || index < 0 || index >= static_cast<int>(archive->info.targetItem.size()))
		return;
	const bool open = archive->state != ArchiveState::Lock;
	if (toolkit::Controller* state = cell.controller("state"))
		state->setSelectedIndex(open ? 1 : 0);
	if (!open)
		return;
	const ItemInfo* row = WindowAccess::ItemRow(archive->info.targetItem[static_cast<std::size_t>(index)]);
	// Cells are reused, so an item without a row or picture gets an empty icon rather than keeping
	// the last one.
	if (toolkit::Component* button = cell.child("Btn_item"))
		button->setIcon(row && !row->url.empty() ? std::string(Global::TEXTUREITEM) + row->url : std::string());
	// The quality is held to the range 1 to 5 before it becomes part of the frame's name: 0 uses
	// frame 1 and 7 uses frame 5.
	if (toolkit::Component* quality = cell.child("quality"))
		quality->setIcon(row ? std::string(Global::ITEMQUALITY) + std::to_string(std::clamp(row->quality, 1, 5))
							 : std::string());
}

void ArchiveWin::CloseInfo()
{
	infoPage->setSelectedIndex(0);
}

void ArchiveWin::TakeReward()
{
	ArchiveManager* codex = Codex();
	const std::shared_ptr<Archive> archive = codex ? codex->curArchive : nullptr;
	// The manager decides and pays; when it refuses, nothing on screen changes.
	if (!archive || !codex->GetReward(archive))
		return;
	// Copied before the list is sized, since RenderReward indexes this member and not the archive.
	shownReward = archive->info.reward;
	rewardList->setNumItems(static_cast<int>(shownReward.size()));
	for (int i = 0; i < rewardList->numItems(); ++i)
		if (toolkit::Component* cell = rewardList->itemAt(i))
			RenderReward(i, *cell);
	rewardPage->setSelectedIndex(1);
	// Read again after GetReward, which may have moved the entry on to another state.
	infoState->setSelectedIndex(static_cast<int>(archive->state));
	// The entry moves up among the taken ones.
	RefreshList();
}

void ArchiveWin::RenderReward(int index, toolkit::Component& cell)
{
	if (index < 0 || index >= static_cast<int>(shownReward.size()))
		return;
	// The pair is the item id, used for picture and frame, then the amount written as the cell's
	// text.
	const std::array<int32_t, 2>& gift = shownReward[static_cast<std::size_t>(index)];
	if (toolkit::Component* item = cell.child("item"))
		item->setIcon(LeaderWin::RewardIcon(gift[0]));
	if (toolkit::Component* quality = cell.child("quality"))
		quality->setIcon(LeaderWin::RewardFrame(gift[0]));
	cell.setText(std::to_string(gift[1]));
}

void ArchiveWin::CloseReward()
{
	rewardPage->setSelectedIndex(0);
}
