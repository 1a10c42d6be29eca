#include "ui/windows/MainWin.h"

#include "ui/office/GameMap.h"
#include "ui/office/OfficeView.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowChrome.h"
#include "ui/framework/WindowParts.h"

#include "core/GameManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "develop/LeaderManager.h"
#include "office/MapManager.h"
#include "save/SaveCenter.h"

MainWin::~MainWin()
{
	RemoveListener();
	if (MessageManager* bus = WindowAccess::Bus()) {
		bus->Remove(MessageName::MSG_OPENMAINWINPOPUP, this, &MainWin::OnMainWinPopup);
		bus->Remove(MessageName::MSG_OPENTILEMENU, this, &MainWin::OnOpenTileMenu);
	}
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
	if (!FinishBuild(parts))
		return;
	topInfo.Listen();
	systemBar.Listen();
	// The office goes where the plain backdrop was, under every bar of the window.
	if (toolkit::Component* bg = pane->child("bg")) {
		// The backdrop takes the window's empty touches; they are the office's.
		backdrop = bg;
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
		view->setTouchable(false);
		officeView = static_cast<OfficeView*>(pane->addChildAt(std::move(view), static_cast<std::size_t>(pane->childIndex(bg) + 1)));
	}
	expandOffer.Listen();
	if (MessageManager* bus = WindowAccess::Bus()) {
		bus->Register(MessageName::MSG_OPENMAINWINPOPUP, this, &MainWin::OnMainWinPopup);
		bus->Register(MessageName::MSG_OPENTILEMENU, this, &MainWin::OnOpenTileMenu);
	}
	// A gift already waiting at the start lights the talent screen's dot.
	GameManager* game = GameManager::Existing();
	if (LeaderManager* leader = game ? game->leaderMgr() : nullptr)
		systemBar.SetRedPoint(SystemBar::kTalent, leader->GiftPoint());
}

void MainWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
	// The bar takes taps again when the show animation has ended.
	systemBar.SetTouchable(false);
	topInfo.Refresh();
	ShowSaveNotice();
	if (GameMap* game = OfficeView::Attach())
		game->surface = backdrop;
	if (MapManager* map = MapManager::Existing())
		map->ReadyToMapEditor();
}

// The figures and names this window puts together, in the new language or number style.
void MainWin::OnLanguageChanged()
{
	if (!isShowing())
		return;
	topInfo.Refresh();
}

void MainWin::OnHide()
{
	UIBase::OnHide();
	systemBar.SetTouchable(false);
	if (MapManager* map = MapManager::Existing())
		map->CloseMapEditor();
}

void MainWin::OnShowComplete()
{
	systemBar.SetTouchable(true);
}

// The tip and the settings' kind change are followed only while the window is shown.
void MainWin::AddListener()
{
	if (MessageManager* bus = WindowAccess::Bus())
		bus->Register(MessageName::MSG_SHOWWAVETIPS, this, &MainWin::OnShowWaveTips);
	topInfo.FollowSettings(true);
}

void MainWin::RemoveListener()
{
	if (MessageManager* bus = WindowAccess::Bus())
		bus->Remove(MessageName::MSG_SHOWWAVETIPS, this, &MainWin::OnShowWaveTips);
	topInfo.FollowSettings(false);
}

// Once per run: the player learns at the first sight of the office that the
// progress came from the backup, or that a new game began.
void MainWin::ShowSaveNotice()
{
	if (saveNoticeShown)
		return;
	SaveCenter* save = SaveCenter::Existing();
	if (!save || !save->Notice())
		return;
	saveNoticeShown = true;
	tipAni.Show(save->Notice()->Text(LanguageManager::CurrentLanguage() == "en"));
}

void MainWin::OnShowWaveTips(const MessageData* data)
{
	if (data)
		tipAni.Show(data->stringValue);
}

// The notice popup of the package is not there yet; the floating tip carries the text.
void MainWin::OnMainWinPopup(const MessageData* data)
{
	if (data)
		tipAni.Show(data->stringValue);
}

// The tile menu is not built yet: the office takes touches again at once (the press that
// opened it is let go first), so a long press never leaves the office dead.
void MainWin::OnOpenTileMenu(const MessageData*)
{
	if (MapManager* map = MapManager::Existing())
		map->ReadyToMapEditor();
}
