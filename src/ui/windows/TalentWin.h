#pragma once

// The talent screen: the account-wide talents as a tree of twenty groups, each a chain that
// opens link by link (maxing a talent unlocks the next), and the study panel that shows one
// talent's now and next value and studies its next level for skill points. It shares the
// talent panel's top bar, system bar and tips with the leader window, and its close button
// goes back to the leader.
//
// Group g's list shows the talents g0(i + 1) of its fixed item count; an item carries the
// talent it shows. The window never changes a talent itself: it asks the talent manager and
// redraws from it. Every part is looked up once when the window is built; a missing one fails
// the build at the start-up preload.

#include "ui/framework/SystemBar.h"
#include "ui/framework/TopInfoBar.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/WaveTip.h"

#include "core/MessageData.h"

#include "toolkit/DelegateList.h"
#include "toolkit/List.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Talent;

class TalentWin : public UIBase {
public:
	static constexpr int kGroups = 20;
	static constexpr std::array<int, kGroups> kGroupItems = {3, 1, 2, 3, 1, 3, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
	static constexpr int32_t kPointTipText = 52;
	// Pages of "levelUp" (the study panel and its effect).
	static constexpr int kPageStudy = 0;
	static constexpr int kPageMax = 1;
	static constexpr int kPageLocked = 2;
	// Tutorial hook.
	static constexpr int kGuideOpened = 0;

	~TalentWin() override;

	std::string_view WinName() const override;
	std::string_view PanelName() const override;
	std::string_view Panel() const override;
	void OnShowComplete() override;

	// The tree.
	static int32_t TalentId(int group, int index);
	void RefreshTalents();
	void RefreshSkillPoint();
	void OnRefreshTopInfo(const MessageData* data);

	// The study panel and the tips.
	void OpenTalent(int32_t id);
	// The talent the details show (null while they are closed).
	const std::shared_ptr<Talent>& CurrentTalent() const { return curTalent; }
	void RefreshSkillInfo();
	void Study();
	void CloseSkillInfo();
	void ShowTips(const std::string& text);
	void CloseTips();
	// A value as the panel writes it: the number for an absolute row, a whole percentage otherwise.
	static std::string ValueText(bool absolute, int32_t intValue, float floatValue);

protected:
	void OnInit() override;
	void OnShown() override;
	void OnLanguageChanged() override;
	void OnHide() override;

private:
	void RenderTalent(int group, int index, toolkit::Component& item);
	void MarkOwnButton(bool current);
	void LightRedPoints();
	void Guide(int step);

private:
	TopInfoBar topInfo;
	SystemBar systemBar;
	WaveTip tipAni;
	toolkit::Controller* skillInfo = nullptr;
	toolkit::Controller* tipsPopup = nullptr;
	toolkit::Component* btnMain = nullptr;
	toolkit::Component* skillWin = nullptr;
	toolkit::Component* skillPoint = nullptr;
	// Group number (1..20) -> its list.
	std::array<toolkit::List*, kGroups + 1> skillDic{};

	toolkit::Component* infoPanel = nullptr;
	toolkit::Controller* infoPage = nullptr;
	toolkit::Component* infoIcon = nullptr;
	toolkit::Component* infoLevel = nullptr;
	toolkit::Component* labelName = nullptr;
	toolkit::Component* labelDesc = nullptr;
	toolkit::Component* labelEffect = nullptr;
	toolkit::Controller* effectPage = nullptr;
	toolkit::Component* effect1 = nullptr;
	toolkit::Component* effect2 = nullptr;
	toolkit::Component* btnStudy = nullptr;
	toolkit::Component* btnCancel = nullptr;
	toolkit::Component* btnConfirm = nullptr;

	toolkit::Component* tips = nullptr;
	toolkit::Component* tipsConfirm = nullptr;

	// The talent whose study panel is open (null: none).
	std::shared_ptr<Talent> curTalent;
	toolkit::DelegateList<int> onGuide;

	bool listening = false;
	bool pointsLit = false;
};
