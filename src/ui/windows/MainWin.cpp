/*
 * Joins the main screen's parts to the managers behind them. OnInit looks up every part, then
 * wires taps and messages; OnShown reads the managers' current state into the buttons, and bus
 * messages refresh single parts after that. Taps go the other way, opening a window or one of two
 * popups, the notice and the question, whose open state is a controller page. Messages registered
 * by Listen are followed from the build to the destructor, those of AddListener only between it
 * and RemoveListener. The parts are plain pointers that stay null until the build, so the wiring
 * and the refreshes rely on OnInit having finished.
 */
#include "ui/windows/MainWin.h"

#include "ui/audio/VoiceManager.h"
#include "ui/framework/GuideSteps.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowChrome.h"
#include "ui/framework/WindowParts.h"
#include "ui/office/GameMap.h"
#include "ui/office/OfficeView.h"
#include "ui/windows/SettingManager.h"

#include "ads/AdEvent.h"
#include "ads/AdManager.h"
#include "core/GameInit.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "develop/LeaderManager.h"
#include "goals/ArchiveManager.h"
#include "goals/Task.h"
#include "goals/TaskManager.h"
#include "hero/HeroManager.h"
#include "office/MapManager.h"
#include "save/SaveCenter.h"
#include "time/TimeClock.h"

#include "toolkit/Button.h"
#include "toolkit/Controller.h"
#include "toolkit/Transition.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::string_view kTag = "MainWin";
constexpr int32_t kArchiveSystem = 6;
constexpr std::string_view kTitleObject = "GameEnter";

void Tap(toolkit::Component* button, std::function<void()> action)
{
	button->onClick.add([action = std::move(action)](toolkit::Event&) { action(); });
}

// Table texts keep a typed "\n" for a line break.
std::string Lines(std::string text)
{
	// Each typed pair of characters shrinks to one real break, and the search goes on just behind
	// it.
	for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
		text.replace(at, 2, "\n");
	return text;
}

} // namespace

MainWin::~MainWin()
{
	// The bus was given this window's pointer, so both sets of handlers are taken off before the
	// window goes. In a destructor the virtual call runs this class's own version.
	RemoveListener();
	Listen(false);
}

std::string_view MainWin::WinName() const
{
	return "MainWin";
}

std::string_view MainWin::PanelName() const
{
	return "02_Main";
}

std::string_view MainWin::Panel() const
{
	return "MainPanel";
}

void MainWin::OnInit()
{
	if (!BeginBuild())
		return;
	toolkit::Component* pane = contentPane();
	WindowParts parts{std::string(WinName())};
	WindowChrome::BindTips(pane, parts, tipAni, topInfo);
	// The main screen has no button of its own on the bar.
	WindowChrome::BindSystemBar(pane, parts, systemBar, 0, *this);
	BindButtons(pane, parts);
	tileMenu.Bind(pane, parts);
	contentCard.Bind(pane, parts);
	tilePro.Bind(pane, parts);
	rewardList.Bind(pane, parts);
	testPanel.Bind(pane, parts);
	// Everything below uses the bound parts without a check, so nothing is wired unless the build
	// is accepted.
	if (!FinishBuild(parts))
		return;
	GuideSteps::Listen(onGuide, WinName(), {{1, GuideType::TileSet, ""}});
	topInfo.Listen();
	systemBar.Listen();
	AttachOffice(pane);
	expandOffer.Listen();
	tilePro.Listen();
	WireButtons();
	tileMenu.Wire([this](int step) {
		// The tile step's hint on the main window goes once a tile is chosen.
		if (step == 1)
			guide->setSelectedIndex(0);
		onGuide.dispatch(step);
	}, [this](const std::string& text) { ShowNotice(text); });
	contentCard.Wire([this](const std::string& text) { ShowNotice(text); });
	rewardList.Wire();
	testPanel.Wire(GameInit::isDebug, [this](const std::string& text) { ShowNotice(text); });
	Listen(true);
	// What already waits at the start lights its dot.
	WindowChrome::LightRedPoints(systemBar);
	// Set by hand once, since a point announced before Listen never reached this window.
	if (ArchiveManager* archive = WindowAccess::Codex())
		archivePoint->setSelectedIndex(archive->ArchivePoint() ? 1 : 0);
}

void MainWin::BindButtons(toolkit::Component* pane, WindowParts& parts)
{
	btnHead = parts.Need(pane, "Btn_Head");
	btnAd = parts.Need(pane, "Btn_ad");
	adState = parts.NeedController(btnAd, "state");
	// The parts are numbered from 1 and the slots from 0: slot 0 is "Btn_task1".
	for (std::size_t i = 0; i < btnTasks.size(); ++i) {
		btnTasks[i] = parts.Need(pane, "Btn_task" + std::to_string(i + 1));
		taskStates[i] = parts.NeedController(btnTasks[i], "State");
		taskTions[i] = parts.NeedTransition(btnTasks[i], "task");
	}
	btnArchive = parts.Need(pane, "Btn_archive");
	archiveState = parts.NeedController(btnArchive, "state");
	archivePoint = parts.NeedController(btnArchive, "redPoint");
	startMask = parts.Need(pane, "startMask");
	expandOffice = parts.NeedController(pane, "expandOffice");
	publicPopup = parts.Need(pane, "PublicPopup");
	popupConfirm = parts.Need(publicPopup, "Btn_confirm");
	popupCancel = parts.Need(publicPopup, "Btn_cancel");
	// One name serves two things: the controller whose page opens the notice, and the component
	// that carries its text.
	popupInfo = parts.NeedController(pane, "popupInfo");
	popupInfoLabel = parts.Need(pane, "popupInfo");
	popupInfoConfirm = parts.Need(popupInfoLabel, "confirm");
	guide = parts.NeedController(pane, "Guide");
}

void MainWin::WireButtons()
{
	Tap(btnHead, [] {
		if (UIManager* ui = UIManager::Instance())
			ui->ShowWind("SettingWin");
	});
	Tap(btnAd, [this] { TapAd(); });
	// The slot is captured by value, so each button keeps its own number after the loop.
	for (int32_t slot = 0; slot < static_cast<int32_t>(btnTasks.size()); ++slot)
		Tap(btnTasks[static_cast<std::size_t>(slot)], [this, slot] { TapTask(slot); });
	Tap(btnArchive, [this] { TapArchive(); });
	Tap(popupConfirm, [this] {
		// The callback is moved out first because CloseAsk clears askConfirm, and it runs last so
		// that it may open a popup of its own: closing after it would shut that new question and
		// drop its callback.
		std::function<void()> confirm = std::move(askConfirm);
		askConfirm = {};
		CloseAsk();
		if (confirm)
			confirm();
	});
	Tap(popupCancel, [this] { CloseAsk(); });
	Tap(popupInfoConfirm, [this] { popupInfo->setSelectedIndex(0); });
	popupConfirm->setTextId(6118);
	popupCancel->setTextId(6119);
	popupInfoConfirm->setTextId(6118);
	btnAd->child("caption")->setTextId(6137);
	btnArchive->child("caption")->setTextId(6138);
	for (toolkit::Component* task : btnTasks)
		task->child("caption")->setTextId(6139);
	expandOffice->setSelectedIndex(0);
	popupInfo->setSelectedIndex(0);
	guide->setSelectedIndex(0);
	// Until the start button is pressed nothing under the title screen is touched; a run with
	// no title screen has no start to wait for.
	platform::Engine* engine = platform::Engine::current();
	startMask->setTouchable(engine && engine->find(kTitleObject));
}

// The office goes where the plain backdrop was, under every bar of the window; the backdrop
// takes the window's empty touches, which are the office's.
void MainWin::AttachOffice(toolkit::Component* pane)
{
	// Without a backdrop no office view is made, and backdrop and officeView stay null.
	toolkit::Component* bg = pane->child("bg");
	if (!bg)
		return;
	backdrop = bg;
	// Makes one handler per touch phase. The map is asked for at each touch instead of being
	// captured, so a touch without a map is dropped.
	auto forward = [](platform::TouchPhase phase) {
		return [phase](toolkit::Event& event) {
			if (GameMap* game = OfficeView::Attach())
				game->OnFloorTouch(phase, event.touchId, event.position);
		};
	};
	bg->onTouchBegin.add(forward(platform::TouchPhase::Begin));
	bg->onTouchMove.add(forward(platform::TouchPhase::Move));
	bg->onTouchEnd.add(forward(platform::TouchPhase::End));
	auto view = std::make_unique<OfficeView>();
	view->setName("OfficeView");
	view->setSize(pane->width(), pane->height());
	view->setAnchor({toolkit::Anchor::Horizontal::Stretch, toolkit::Anchor::Vertical::Stretch});
	// The view lies over the backdrop, which holds the touch handlers, so it takes no touches
	// itself.
	view->setTouchable(false);
	// Placed directly above the backdrop and below the children that follow it. The pane takes
	// over the view; officeView is only a plain pointer to it.
	officeView = static_cast<OfficeView*>(pane->addChildAt(std::move(view), static_cast<std::size_t>(pane->childIndex(bg) + 1)));
}

void MainWin::Listen(bool on)
{
	MessageManager* bus = MessageManager::Bus();
	// A repeated call with the same value changes nothing, so no handler is registered twice.
	// Without a bus the flag keeps its value, and a later call can still do the work.
	if (!bus || on == listening)
		return;
	using Handler = void (MainWin::*)(const MessageData*);
	// One table serves both directions, so whatever is registered is also removed; a new message
	// needs only a line here.
	const std::pair<std::string_view, Handler> keys[] = {
		{MessageName::MSG_OPENMAINWINPOPUP, &MainWin::OnMainWinPopup},
		{MessageName::MSG_CHANGEHEAD, &MainWin::OnChangeHead},
		{MessageName::MSG_REFRESHADSTATE, &MainWin::OnRefreshAdState},
		{MessageName::MSG_RESETTASK, &MainWin::OnResetTask},
		{MessageName::MSG_REFRESHTASKTIME, &MainWin::OnRefreshTaskTime},
		{MessageName::MSG_ARCHIVEPOINT, &MainWin::OnArchiveRedPoint},
		{MessageName::MSG_SYSTEMPOINT, &MainWin::OnSystemRedPoint},
	};
	for (const auto& [key, handler] : keys) {
		if (on)
			bus->Register(key, this, handler);
		else
			bus->Remove(key, this, handler);
	}
	listening = on;
}

void MainWin::OnShown()
{
	// A preload stops here, before anything is refreshed and before the once-only save notice
	// could be spent on a window the player does not see.
	if (IsPreLoading())
		return;
	UIBase::OnShown();
	// The bar takes taps again when the show animation has ended.
	systemBar.SetTouchable(false);
	systemBar.ShowWaitingPoints();
	topInfo.Refresh();
	RefreshHead();
	RefreshArchive();
	RefreshTasks();
	RefreshAd();
	ShowSaveNotice();
	if (SettingManager* settings = SettingManager::Existing())
		settings->ControlGridShow(true);
	// The map is handed the backdrop, the same component whose touches AttachOffice forwards to
	// it.
	if (GameMap* game = OfficeView::Attach())
		game->surface = backdrop;
	if (MapManager* map = WindowAccess::Map())
		map->ReadyToMapEditor();
	// Back from the shop or the live room, their music stops for the office's.
	if (VoiceManager* voice = VoiceManager::Existing())
		if (voice->GetCurBGM() != Global::MainBGM)
			voice->PlayBgAudio(Global::MainBGM);
	// Sent last, when the buttons already show their current state.
	onGuide.dispatch(GuideSteps::kShown);
}

// The figures and names this window puts together, in the new language or number style.
void MainWin::OnLanguageChanged()
{
	// A hidden window can wait: OnShown refreshes the same bar.
	if (!isShowing())
		return;
	topInfo.Refresh();
}

void MainWin::OnHide()
{
	UIBase::OnHide();
	if (!isLoaded)
		return;
	// Stays off until OnShowComplete turns it on again after the next show.
	systemBar.SetTouchable(false);
	// A menu or card left open would come back over a changed office.
	tileMenu.CloseAll();
	contentCard.Close();
	contentCard.CloseCombinations();
	tilePro.Hide();
	// The counterpart of ReadyToMapEditor in OnShown.
	if (MapManager* map = WindowAccess::Map())
		map->CloseMapEditor();
}

void MainWin::OnShowComplete()
{
	systemBar.SetTouchable(true);
}

void MainWin::OnStartGame()
{
	// The mask is null until the build, so an earlier call does nothing.
	if (startMask)
		startMask->setTouchable(false);
}

// The tip, the card's streamer and the settings' kind change are followed only while shown.
void MainWin::AddListener()
{
	if (MessageManager* bus = MessageManager::Bus())
		bus->Register(MessageName::MSG_SHOWWAVETIPS, this, &MainWin::OnShowWaveTips);
	topInfo.FollowSettings(true);
	contentCard.Follow(true);
}

void MainWin::RemoveListener()
{
	// Must undo exactly what AddListener did; what Listen registered is left alone, so tasks, ad
	// and red points are followed while hidden too.
	if (MessageManager* bus = MessageManager::Bus())
		bus->Remove(MessageName::MSG_SHOWWAVETIPS, this, &MainWin::OnShowWaveTips);
	topInfo.FollowSettings(false);
	contentCard.Follow(false);
}

// Once per run: the player learns at the first sight of the office that the
// progress came from the backup, or that a new game began.
void MainWin::ShowSaveNotice()
{
	if (saveNoticeShown)
		return;
	SaveCenter* save = WindowAccess::Save();
	if (!save || !save->Notice())
		return;
	// Set only when there is a notice to show; a show without one leaves the question open for the
	// next.
	saveNoticeShown = true;
	tipAni.Show(save->Notice()->Text(LanguageManager::CurrentLanguage() == "en"));
}

// ---- the popups ----

void MainWin::ShowNotice(const std::string& text)
{
	// There is one label, so a second notice replaces the text of the first.
	popupInfoLabel->setText(Lines(text));
	popupInfo->setSelectedIndex(1);
}

bool MainWin::NoticeOpen() const
{
	// Before the build the controller is null and the answer is false.
	return popupInfo && popupInfo->selectedIndex() == 1;
}

void MainWin::Ask(const std::string& title, bool canConfirm, std::function<void()> confirm)
{
	publicPopup->setText(Lines(title));
	// When confirming is not allowed the callback is dropped as well as the button disabled, so a
	// confirm could do no more than close the popup. A new question replaces the callback of one
	// still open.
	askConfirm = canConfirm ? std::move(confirm) : std::function<void()>{};
	if (auto* button = dynamic_cast<toolkit::Button*>(popupConfirm))
		button->setEnabled(canConfirm);
	expandOffice->setSelectedIndex(1);
}

void MainWin::CloseAsk()
{
	// Forgetting the callback frees what it captured and keeps a cancelled action from running
	// later.
	askConfirm = {};
	expandOffice->setSelectedIndex(0);
}

bool MainWin::AskOpen() const
{
	return expandOffice && expandOffice->selectedIndex() == 1;
}

void MainWin::OnShowWaveTips(const MessageData* data)
{
	if (data)
		tipAni.Show(data->stringValue);
}

void MainWin::OnMainWinPopup(const MessageData* data)
{
	if (data && !data->stringValue.empty())
		ShowNotice(data->stringValue);
}

// ---- the head ----

void MainWin::OnChangeHead(const MessageData*)
{
	RefreshHead();
}

void MainWin::RefreshHead()
{
	const SettingManager* settings = SettingManager::Existing();
	const int head = settings ? settings->CurHead() : 0;
	// The default stands unless every step succeeds: a head above 0, a table row, a roster record
	// and a picture name in the row. Only a missing row, roster or record is logged.
	std::string picture(kDefaultHead);
	if (head > 0) {
		const HeroManager* roster = WindowAccess::Roster();
		const HeroInfo* row = WindowAccess::HeroRow(head);
		if (!row || !roster || !roster->GetHeroRecord(head))
			platform::Log::warning(kTag, "the head {0} is no streamer of the roster; the default head shows", head);
		else if (!row->url.empty())
			picture = WindowAccess::HeroPicture(row->url);
	}
	btnHead->setIcon(picture);
}

// ---- the free-diamond ad ----

void MainWin::OnRefreshAdState(const MessageData*)
{
	RefreshAd();
}

void MainWin::RefreshAd()
{
	const AdManager* ads = WindowAccess::Ads();
	// Page 0 is the ready ad; a missing manager counts as not ready.
	adState->setSelectedIndex(ads && ads->isAdReady ? 0 : 1);
}

void MainWin::TapAd()
{
	AdManager* ads = WindowAccess::Ads();
	if (ads && ads->isAdReady) {
		const LeaderManager* leader = WindowAccess::Leader();
		// Without a leader the amount is that of level 1.
		const int32_t amount = AdEvent::DiamondAmount(leader ? leader->Level() : 1);
		Ask(FillText(LanguageManager::GetString(kAdOfferText), {std::to_string(amount)}), true, [this] {
			// Asked for again because the popup may have stood open for a while; a manager gone
			// meanwhile gives Unavailable and so the notice.
			AdManager* flow = WindowAccess::Ads();
			// Both fields are set only on confirming, and before the ad is started, so a cancelled
			// offer leaves them untouched.
			AdEvent::type = RwardAdType::NormalDiamond;
			AdEvent::adEvent = 0;
			const RewardAdFlow::ShowResult result = flow ? flow->ShowRewardAd() : RewardAdFlow::ShowResult::Unavailable;
			// An ad still showing is no failure; every result but these two brings the notice.
			if (result != RewardAdFlow::ShowResult::Granted && result != RewardAdFlow::ShowResult::Showing)
				ShowNotice(LanguageManager::GetString(kAdNotReadyText));
		});
		return;
	}
	const TimeClock* clock = WindowAccess::Clock();
	// Never below 0. The text gets minutes and seconds as separate values: 125 seconds fill in "2"
	// and "5", without a leading zero.
	const int32_t left = std::max(clock ? clock->RewardAdTime() : 0, 0);
	ShowNotice(FillText(LanguageManager::GetString(kAdCoolingText), {std::to_string(left / 60), std::to_string(left % 60)}));
}

// ---- the daily tasks ----

void MainWin::OnResetTask(const MessageData* data)
{
	// Any such message refreshes the slots, even one with no data; the animation needs more.
	RefreshTasks();
	if (!data || data->intArray.size() < 2)
		return;
	const int32_t kind = data->intArray[0];
	const int32_t slot = data->intArray[1];
	// The data is {kind, slot}: {2, 1} plays the second button's transition, while {3, 1} or a
	// slot out of range only refreshes.
	if ((kind == 1 || kind == 2) && slot >= 0 && slot < static_cast<int32_t>(taskTions.size()))
		taskTions[static_cast<std::size_t>(slot)]->play();
}

void MainWin::RefreshTasks()
{
	TaskManager* tasks = WindowAccess::Tasks();
	for (std::size_t slot = 0; slot < btnTasks.size(); ++slot) {
		toolkit::Component* button = btnTasks[slot];
		// A copy of the shared pointer, so the task lives until its button is filled; without a
		// manager every slot is empty and its button hidden.
		const std::shared_ptr<Task> task = tasks ? tasks->curTasks[slot] : nullptr;
		if (!task) {
			button->setVisible(false);
			continue;
		}
		button->setVisible(true);
		// A state beyond the controller's last page shows that last page instead of an invalid
		// index.
		taskStates[slot]->setSelectedIndex(std::clamp(static_cast<int>(task->state), 0, taskStates[slot]->pageCount() - 1));
		// The task's own picture goes first, then that of its streamer's table row; with neither,
		// the icon is emptied.
		std::string head = task->headPath;
		if (head.empty())
			if (const HeroInfo* row = WindowAccess::HeroRow(task->heroId))
				head = row->url;
		button->setIcon(head.empty() ? std::string() : WindowAccess::HeroPicture(head));
		// A denied task cannot be tapped; RefreshTaskTime shows its time instead.
		button->setTouchable(task->state != TaskState::Deny);
	}
	RefreshTaskTime();
}

void MainWin::OnRefreshTaskTime(const MessageData*)
{
	RefreshTaskTime();
}

void MainWin::RefreshTaskTime()
{
	TaskManager* tasks = WindowAccess::Tasks();
	for (std::size_t slot = 0; slot < btnTasks.size(); ++slot) {
		const std::shared_ptr<Task> task = tasks ? tasks->curTasks[slot] : nullptr;
		// Only a denied task has a time to show. The others get an empty text, which also wipes a
		// countdown that has ended.
		btnTasks[slot]->setText(task && task->state == TaskState::Deny ? MinutesSeconds(task->TaskTime()) : std::string());
	}
}

void MainWin::TapTask(int32_t slot)
{
	TaskManager* tasks = WindowAccess::Tasks();
	UIManager* ui = UIManager::Instance();
	// The slot is checked before it is used as an index, since this method can be called without a
	// button.
	if (!tasks || !ui || slot < 0 || slot >= TaskManager::kSlots)
		return;
	const std::shared_ptr<Task>& task = tasks->curTasks[static_cast<std::size_t>(slot)];
	if (!task || task->state == TaskState::Deny)
		return;
	// Selected before the window opens, so the choice is already made when it shows.
	tasks->SelectTask(slot);
	ui->ShowWind(UIManager::TASKWIN);
}

std::string MainWin::MinutesSeconds(int32_t seconds)
{
	// A negative time reads "0:00". Minutes do not roll over into hours: 3725 seconds give
	// "62:05".
	seconds = std::max(seconds, 0);
	char text[32];
	std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
	return text;
}

// ---- the codex ----

void MainWin::RefreshArchive()
{
	// Page 1 is the unlocked codex. TapArchive asks the same question again at the tap, so it does
	// not depend on this page being fresh.
	archiveState->setSelectedIndex(ContentCard::ArchiveUnlocked() ? 1 : 0);
}

void MainWin::TapArchive()
{
	if (!ContentCard::ArchiveUnlocked()) {
		ShowNotice(LanguageManager::GetString(kArchiveLockedText));
		return;
	}
	if (UIManager* ui = UIManager::Instance())
		ui->ShowWind(UIManager::ARCHIVEWIN);
}

// The system bar answers its own five; the archive's number reaches the archive's dot too.
void MainWin::OnSystemRedPoint(const MessageData* data)
{
	// Points of other systems are dropped here without a word; passed on, each would log the
	// warning in OnArchiveRedPoint.
	if (data && data->intArray.size() >= 2 && data->intArray[0] == kArchiveSystem)
		OnArchiveRedPoint(data);
}

void MainWin::OnArchiveRedPoint(const MessageData* data)
{
	if (!data || data->intArray.size() < 2)
		return;
	const int32_t system = data->intArray[0];
	const int32_t shown = data->intArray[1];
	// Only {6, 0} and {6, 1} are accepted; the second number is used directly as the dot's page, 0
	// for off and 1 for on.
	if (system != kArchiveSystem || shown < 0 || shown > 1) {
		platform::Log::warning(kTag, "an archive red point [{0}, {1}] names no archive dot; ignored", system, shown);
		return;
	}
	archivePoint->setSelectedIndex(shown);
}
