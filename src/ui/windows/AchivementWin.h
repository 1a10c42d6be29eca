#pragma once

// The achievements screen: every offered achievement of the chains, waiting rewards first, each
// with its progress as "now/goal" and its one or two reward rows. Tapping a completed entry takes
// its reward through the achievement manager, which answers with the rewards to show (the popup
// "Label_reward", closed by a tap anywhere) and a redraw (the next rung of the chain takes the
// entry's place). It carries the shared top bar, system bar and tips of the full-screen windows.
//
// The window never changes an achievement itself. Entries are re-bound on every redraw, and each
// re-bind clears the entry's click handlers first, so a tap always acts on what the entry shows
// now. Every part is looked up once when the window is built; a missing one fails the build at
// the start-up preload.

#include "ui/framework/SystemBar.h"
#include "ui/framework/TopInfoBar.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/WaveTip.h"

#include "core/MessageData.h"

#include "toolkit/List.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Achivement;

class AchivementWin : public UIBase {
public:
	// The popup's frame: achievement rewards are always drawn in the same quality.
	static constexpr int32_t kRewardQuality = 4;

	~AchivementWin() override;

	std::string_view WinName() const override;
	std::string_view PanelName() const override;
	std::string_view Panel() const override;
	void OnShowComplete() override;

	// The list.
	void RefreshList();
	void OnRefreshAchivement(const MessageData* data);
	void OnSystemPoint(const MessageData* data);
	// The reward popup.
	void OnShowReward(const MessageData* data);
	void ShowReward(const std::vector<std::vector<int32_t>>& rows);
	void CloseReward();
	// "ui://01_Public/" + the item's picture; empty for an item the tables lack.
	static std::string RewardIcon(int32_t itemId);

protected:
	void OnInit() override;
	void OnShown() override;
	void OnLanguageChanged() override;
	void OnHide() override;

private:
	void RenderEntry(int index, toolkit::Component& item);
	void RenderReward(int index, toolkit::Component& item);
	void MarkOwnButton(bool current);
	void LightRedPoints();

private:
	TopInfoBar topInfo;
	SystemBar systemBar;
	WaveTip tipAni;
	toolkit::Component* btnMain = nullptr;
	toolkit::Component* content = nullptr;
	toolkit::List* list = nullptr;
	toolkit::Controller* showReward = nullptr;
	toolkit::Component* rewardLabel = nullptr;
	toolkit::List* rewardList = nullptr;
	toolkit::Component* rewardMask = nullptr;

	bool listening = false;
	std::vector<std::vector<int32_t>> shownRewards;
};
