#pragma once

// The main screen's window over the office: the currency bar, the
// navigation bar to the other screens (with their red dots) and the floating
// tip. The office itself is drawn under its bars; the window switches the
// office's touches on while it is shown and answers the office's requests
// (the expansion offer, its notices). The office's own buttons, menus and popups join it later. The first
// time it is shown after a start that could not use the save file, its tip
// tells the player so.
//
// Its parts are looked up once when it is built; a missing one fails the
// build at the start-up preload.

#include "ui/office/OfficeOffer.h"
#include "ui/framework/SystemBar.h"
#include "ui/framework/TopInfoBar.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/WaveTip.h"

#include "core/MessageData.h"

class OfficeView;

class MainWin : public UIBase {
public:
	~MainWin() override;

	std::string_view WinName() const override;
	std::string_view PanelName() const override;
	std::string_view Panel() const override;
	void OnShowComplete() override;

	void OnShowWaveTips(const MessageData* data);
	void OnMainWinPopup(const MessageData* data);
	void OnOpenTileMenu(const MessageData* data);

public:
	TopInfoBar topInfo;
	SystemBar systemBar;
	WaveTip tipAni;
	OfficeOffer expandOffer{[this](const std::string& text) { tipAni.Show(text); }};
	OfficeView* officeView = nullptr;
	toolkit::Component* backdrop = nullptr;

protected:
	void OnInit() override;
	void OnShown() override;
	void OnLanguageChanged() override;
	void OnHide() override;
	void AddListener() override;
	void RemoveListener() override;

private:
	void ShowSaveNotice();

	bool saveNoticeShown = false;
};
