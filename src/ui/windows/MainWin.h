#pragma once

// The main screen's window over the office: the currency bar, the navigation bar to the other
// screens (with their red dots), the floating tip, and the buttons the player lives with — the
// head picture (the settings), the free-diamond ad, the two daily-task slots and the codex — and
// the popups the office and other systems ask for: the expansion offer, notices and the reward
// list (which opens as the welcome-back summary after an offline payout). The office's own menus
// and cards (the tile menu, the selection window, the card of a placed content and its
// combination list, the long-press ring) are parts of it. The office takes touches while the
// window is shown and not while it is hidden.
//
// The first time it is shown after a start that could not use the save file, its tip tells the
// player so. Its parts are looked up once when it is built; a missing one fails the build at the
// start-up preload.

#include "ui/framework/SystemBar.h"
#include "ui/framework/TopInfoBar.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/WaveTip.h"
#include "ui/office/OfficeOffer.h"
#include "ui/office/TileScheduleRing.h"
#include "ui/windows/ContentCard.h"
#include "ui/windows/MainRewardList.h"
#include "ui/windows/MainTestPanel.h"
#include "ui/windows/TileMenu.h"

#include "toolkit/DelegateList.h"

#include "core/MessageData.h"
#include "goals/TaskManager.h"

#include "toolkit/DelegateList.h"

#include <array>
#include <functional>
#include <string>

class OfficeView;

class MainWin : public UIBase {
public:
	static constexpr int32_t kAdOfferText = 6100;
	static constexpr int32_t kAdCoolingText = 6101;
	static constexpr int32_t kArchiveLockedText = 6102;
	static constexpr int32_t kAdNotReadyText = 6140;
	static constexpr std::string_view kDefaultHead = "ui://01_Public/btn_setting";

	~MainWin() override;

	std::string_view WinName() const override;
	std::string_view PanelName() const override;
	std::string_view Panel() const override;
	void OnShowComplete() override;

	// The start button was pressed: the start mask stops taking touches.
	void OnStartGame();

	// The popups.
	void ShowNotice(const std::string& text);
	void Ask(const std::string& title, bool canConfirm, std::function<void()> confirm);
	void CloseAsk();
	bool NoticeOpen() const;
	bool AskOpen() const;

	// The floating buttons.
	void RefreshHead();
	void RefreshAd();
	void TapAd();
	void RefreshTasks();
	void RefreshTaskTime();
	void TapTask(int32_t slot);
	void RefreshArchive();
	void TapArchive();

	// Message handlers.
	void OnShowWaveTips(const MessageData* data);
	void OnMainWinPopup(const MessageData* data);
	void OnChangeHead(const MessageData* data);
	void OnRefreshAdState(const MessageData* data);
	void OnResetTask(const MessageData* data);
	void OnRefreshTaskTime(const MessageData* data);
	void OnArchiveRedPoint(const MessageData* data);
	void OnSystemRedPoint(const MessageData* data);

	// "2:05" for 125 seconds.
	static std::string MinutesSeconds(int32_t seconds);

public:
	// The panels over the office, each answering its own taps.
	OfficeOffer expandOffer{OfficeOffer::Popup{
		[this](const std::string& title, bool canConfirm, std::function<void()> confirm) { Ask(title, canConfirm, std::move(confirm)); },
		[this](const std::string& text) { ShowNotice(text); }}};
	TileMenu tileMenu;
	ContentCard contentCard;
	TileScheduleRing tilePro;
	MainRewardList rewardList;
	MainTestPanel testPanel;

protected:
	void OnInit() override;
	void OnShown() override;
	void OnLanguageChanged() override;
	void OnHide() override;
	void AddListener() override;
	void RemoveListener() override;

private:
	void BindButtons(toolkit::Component* pane, WindowParts& parts);
	void WireButtons();
	void AttachOffice(toolkit::Component* pane);
	void ShowSaveNotice();
	void Listen(bool on);

private:
	TopInfoBar topInfo;
	SystemBar systemBar;
	WaveTip tipAni;
	OfficeView* officeView = nullptr;
	toolkit::Component* backdrop = nullptr;
	toolkit::Component* btnHead = nullptr;
	toolkit::Component* btnAd = nullptr;
	toolkit::Controller* adState = nullptr;
	std::array<toolkit::Component*, TaskManager::kSlots> btnTasks{};
	std::array<toolkit::Controller*, TaskManager::kSlots> taskStates{};
	std::array<toolkit::Transition*, TaskManager::kSlots> taskTions{};
	toolkit::Component* btnArchive = nullptr;
	toolkit::Controller* archiveState = nullptr;
	toolkit::Controller* archivePoint = nullptr;
	toolkit::Component* startMask = nullptr;
	toolkit::Controller* expandOffice = nullptr;
	toolkit::Component* publicPopup = nullptr;
	toolkit::Component* popupConfirm = nullptr;
	toolkit::Component* popupCancel = nullptr;
	toolkit::Controller* popupInfo = nullptr;
	toolkit::Component* popupInfoLabel = nullptr;
	toolkit::Component* popupInfoConfirm = nullptr;
	toolkit::Controller* guide = nullptr;

	// The first-run guide's hook: 0 when the window is shown, 1 when the tile menu opens.
	toolkit::DelegateList<int> onGuide;

	std::function<void()> askConfirm;
	bool saveNoticeShown = false;
	bool listening = false;
};
