#pragma once

// The codex window: one entry per furniture set (its name on the info button, its number, its
// description, and once unlocked one lit point per item of the set), the details of an entry
// (number, description, the set's items shown only once unlocked, whether a working streamer
// has it around, and the button that takes the one-time reward) and the list of what the
// reward gave. Like every full-screen window it carries the top bar and the system bar, whose
// five buttons all lead away from here.
//
// The window never changes an entry itself: the archive manager unlocks and pays, and the
// window redraws from it. Showing the window clears the main screen's codex red point. Every
// part is looked up once when the window is built; a missing one fails the start-up preload.

#include "ui/framework/SystemBar.h"
#include "ui/framework/TopInfoBar.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/WaveTip.h"

#include "core/MessageData.h"
#include "data/PackedText.h"
#include "goals/Archive.h"

#include "toolkit/List.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class ArchiveWin : public UIBase {
public:
	// Points an entry has room for.
	static constexpr int kPoints = 8;

	~ArchiveWin() override;

	std::string_view WinName() const override;
	std::string_view PanelName() const override;
	std::string_view Panel() const override;
	void AddListener() override;
	void RemoveListener() override;
	void OnShowComplete() override;

	// "007".
	static std::string ThreeDigits(int32_t id);

	void RefreshList();
	void OpenInfo(const std::shared_ptr<Archive>& archive);
	void CloseInfo();
	void TakeReward();
	void CloseReward();
	void OnRefreshTopInfo(const MessageData* data);
	// The entries in the list's order, unlocked ones first.
	const std::vector<std::shared_ptr<Archive>>& Shown() const { return shown; }

protected:
	void OnInit() override;
	void OnShown() override;
	void OnLanguageChanged() override;
	void OnHide() override;

private:
	void RenderEntry(int index, toolkit::Component& cell);
	void RenderItem(int index, toolkit::Component& cell);
	void RenderReward(int index, toolkit::Component& cell);
	void DrawInfo();
	void LightRedPoints();

private:
	TopInfoBar topInfo;
	SystemBar systemBar;
	WaveTip tipAni;
	toolkit::Controller* infoPage = nullptr;
	toolkit::Controller* rewardPage = nullptr;
	toolkit::Component* btnMain = nullptr;
	toolkit::List* archiveList = nullptr;

	toolkit::Component* info = nullptr;
	toolkit::Controller* infoState = nullptr;
	toolkit::Controller* infoUsed = nullptr;
	toolkit::Component* infoDesc = nullptr;
	toolkit::Component* infoNumber = nullptr;
	toolkit::List* itemList = nullptr;
	toolkit::Component* btnClose = nullptr;
	toolkit::Component* btnReward = nullptr;

	toolkit::Component* rewardLabel = nullptr;
	toolkit::List* rewardList = nullptr;
	toolkit::Component* rewardMask = nullptr;

	// The entries in the order the list shows them.
	std::vector<std::shared_ptr<Archive>> shown;
	// What the reward list shows.
	PackedText::Pairs shownReward;

	// The info buttons of the list's cells that already open their entry.
	std::set<const toolkit::Component*> wired;
	bool registered = false;
};
