#pragma once

// The leader screen, first window of the talent panel: Tibi's level with its experience bar and
// level-up, the hourly gift box (its countdown, opening it, refilling it early with a rewarded
// ad), Tibi bobbing with its look of the level, the speech bubble with its small talk, the way to
// the talents with the skill-point count, the list of what a box or present gave, and the
// one-time present of reaching level 5. Like every full-screen window it carries the top bar
// and the system bar, and is the hub to the bag, shop, achievements and live room.
//
// The window never changes the leader itself: it asks the leader manager and redraws from it.
// Every part is looked up once when the window is built; a missing one fails the build at the
// start-up preload.

#include "ui/framework/SystemBar.h"
#include "ui/framework/TopInfoBar.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/WaveTip.h"

#include "core/MessageData.h"

#include "toolkit/DelegateList.h"
#include "toolkit/List.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Rect.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LeaderWin : public UIBase {
public:
	static constexpr int32_t kLevelFiveTalk = 60216;
	static constexpr int32_t kAdNotReady = 60204;
	// The language row of the notice that the gift box stays shut while the bag is full.
	static constexpr int32_t kBagFullText = 5202;
	static constexpr int32_t kLevelTipText = 54;
	static constexpr int32_t kPointTipText = 52;
	// Gifts a row of the reward list holds.
	static constexpr int kRewardColumns = 5;
	// Tutorial hook.
	static constexpr int kGuideOpened = 0;

	using Gifts = std::vector<std::array<int32_t, 2>>;

	~LeaderWin() override;

	std::string_view WinName() const override;
	std::string_view PanelName() const override;
	std::string_view Panel() const override;
	void AddListener() override;
	void RemoveListener() override;
	void OnShowComplete() override;

	// Drawing.
	void RefreshLevel();
	void RefreshSkillPoint(const MessageData* data = nullptr);
	void RefreshTime(const MessageData* data);
	void ShowBoxTime(int32_t seconds);
	void OnRefreshBoxState(const MessageData* data = nullptr);
	void ChangeAdBtn(const MessageData* data = nullptr);
	void RefreshHead();
	void OnRefreshTopInfo(const MessageData* data);
	// The countdown as minutes ":" seconds, both without leading zeros ("2:5").
	static std::string BoxTimeText(int32_t seconds);

	// The small talk.
	void NewTalk();
	void ChangeTalk();
	std::string RandomTalk() const;

	// The buttons.
	void LevelUp();
	void OpenBox();
	void WatchAd();
	void ResetBoxByAd(const MessageData* data = nullptr);
	void OpenTalentWin();
	void CollectGift();
	void ShowReward(const Gifts& gifts);
	void CloseReward();
	void ShowTips(const std::string& text);
	void CloseTips();
	static std::string RewardIcon(int32_t itemId);
	static std::string RewardFrame(int32_t itemId);
	// The gifts the reward popup shows, in its order.
	const Gifts& ShownGifts() const { return shownGifts; }

protected:
	void OnInit() override;
	void OnShown() override;
	void OnLanguageChanged() override;
	void OnHide() override;

private:
	void RenderReward(int index, toolkit::Component& item);
	void CenterRewards();
	void OpenDialogue();
	void MarkOwnButton(bool current);
	void LightRedPoints();
	void Guide(int step);

private:
	TopInfoBar topInfo;
	SystemBar systemBar;
	WaveTip tipAni;
	toolkit::Controller* tipsPage = nullptr;
	toolkit::Controller* dialoguePage = nullptr;
	toolkit::Controller* rewardPage = nullptr;
	toolkit::Controller* talkChange = nullptr;
	toolkit::Component* btnMain = nullptr;

	toolkit::Component* levelInfo = nullptr;
	toolkit::ProgressBar* expBar = nullptr;
	toolkit::Component* schedule = nullptr;
	toolkit::Component* btnLevelUp = nullptr;
	toolkit::Component* levelMask = nullptr;

	toolkit::Component* box = nullptr;
	toolkit::Controller* boxState = nullptr;
	toolkit::Component* loaderBox = nullptr;
	toolkit::Component* boxTime = nullptr;
	toolkit::Transition* breth = nullptr;
	toolkit::Component* btnAd = nullptr;
	toolkit::Controller* adPage = nullptr;

	toolkit::Component* leader = nullptr;
	toolkit::Transition* leaderAni = nullptr;
	toolkit::Component* bubble = nullptr;

	toolkit::Component* talent = nullptr;
	toolkit::Component* btnTalent = nullptr;
	toolkit::Component* talentMask = nullptr;

	toolkit::Component* tips = nullptr;
	toolkit::Component* tipsConfirm = nullptr;
	toolkit::Component* dialogue = nullptr;
	toolkit::Controller* dialogueState = nullptr;
	toolkit::Component* talk = nullptr;
	toolkit::Component* mask1 = nullptr;
	toolkit::Component* rewardLabel = nullptr;
	toolkit::List* rewardList = nullptr;
	toolkit::Component* rewardMask = nullptr;

	// What the reward list shows.
	Gifts shownGifts;
	toolkit::DelegateList<int> onGuide;

	// Where the layout put the reward list (its width 0 until the first gifts).
	toolkit::Rect rewardArea;
	bool pointsLit = false;
	bool registered = false;
};
