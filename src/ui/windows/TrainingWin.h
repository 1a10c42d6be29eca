#pragma once

// The training window: one streamer (the roster's selected one) with its level, rank, attack,
// payout, skill and four content attributes, and the three paid developments of the roster:
// a level-up, a rank-up behind a confirmation that shows what it takes, and a re-roll of the
// attributes whose draw is previewed on the bars until the player keeps or drops it. When the
// views run short for a level-up or a re-roll the window offers the same for a rewarded ad.
//
// The window that opened it picks the action buttons (the controller "clear": 0 the bag, 2 the
// main screen, 3 and 4 the team window's pick and slot modes; 1 is the pending re-roll's keep,
// repeat and drop). The pick-mode buttons answer the team window on the bus and hide this one.
//
// Every part is looked up once when the window is built; a missing one fails the build at the
// start-up preload. The window never changes a streamer itself: it asks the roster and redraws
// on "RefreshAttribute". During a level or boss fight it shows and hides at once.

#include "ui/framework/UIBase.h"
#include "ui/framework/WaveTip.h"

#include "core/MessageData.h"
#include "hero/HeroAttribute.h"

#include "toolkit/DelegateList.h"
#include "toolkit/List.h"
#include "toolkit/ProgressBar.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Hero;
class StripClip;

class TrainingWin : public UIBase {
public:
	static constexpr int kAttributes = 4;
	// Pages of "clear".
	static constexpr int kPageBag = 0;
	static constexpr int kPagePending = 1;
	static constexpr int kPageMain = 2;
	static constexpr int kPagePick = 3;
	static constexpr int kPageSlot = 4;
	static constexpr int32_t kAdNotReady = 60204;
	static constexpr std::string_view kSucTag = "HeroTrainingSuc";

	struct ItemView {
		toolkit::Component* label = nullptr;
		toolkit::Component* quality = nullptr;
	};

	~TrainingWin() override;

	std::string_view WinName() const override;
	std::string_view PanelName() const override;
	std::string_view Panel() const override;

	// Drawing.
	void RefreshHero(const MessageData* data = nullptr);
	void RefreshList();
	void RefreshCost();
	void PlayEffect();
	// The "clear" page for the window shown before this one.
	static int PageFor(std::string_view lastWin);
	// The skill line: the description with {0} the buff's number at the skill's level.
	static std::string SkillText(const Hero& hero);

	// The buttons.
	void LevelUp();
	void OpenStageUp();
	void StageUp();
	void Clear();
	void SaveClear();
	void CancelClear();
	void WatchAd();
	void SetInOffice();
	void Answer(std::string_view key);
	void ShowTips(std::string_view text);

	// An ad paid out: 0 a level-up, 1 a re-roll.
	void OnTrainingByAd(const MessageData* data);

	// The streamer the window trains.
	const std::shared_ptr<Hero>& CurrentHero() const { return curHero; }
	// Whether a re-roll waits to be kept or dropped, and the changes it would make.
	bool ShowsClear() const { return isClear; }
	const HeroAttribute::DeltaMap& PendingClear() const { return clearDic; }
	// Puts `changes` in place of the waiting re-roll's and draws them.
	void SetPendingClear(HeroAttribute::DeltaMap changes);

	// Tutorial hook: 0 when shown.
	toolkit::DelegateList<int> onGuide;

private:
	toolkit::Controller* clear = nullptr;
	toolkit::Controller* stageUp = nullptr;
	toolkit::Controller* publicPop = nullptr;
	toolkit::Controller* popup = nullptr;
	toolkit::Component* btnLevelUp = nullptr;
	toolkit::Component* levelUpValue = nullptr;
	toolkit::Component* btnStageUp = nullptr;
	toolkit::Component* stageUpPop = nullptr;
	toolkit::Component* stageConfirm = nullptr;
	toolkit::Component* stageCancel = nullptr;
	std::array<ItemView, 2> stageItems{};
	toolkit::Component* btnRandom = nullptr;
	toolkit::Component* randomValue = nullptr;
	toolkit::Component* btnRepeat = nullptr;
	toolkit::Component* btnSave = nullptr;
	toolkit::Component* btnCancel = nullptr;
	toolkit::Component* adPop = nullptr;
	toolkit::Component* adTitle = nullptr;
	toolkit::Component* adConfirm = nullptr;
	toolkit::Component* adCancel = nullptr;
	toolkit::Component* tipsPop = nullptr;
	toolkit::Component* tipsConfirm = nullptr;
	toolkit::Component* btnClose = nullptr;
	toolkit::Component* btnSelect = nullptr;
	toolkit::Component* btnChange = nullptr;
	toolkit::Component* btnUnload = nullptr;
	toolkit::Component* btnPickCancel = nullptr;
	toolkit::Component* btnSetCancel = nullptr;
	toolkit::Component* btnSet = nullptr;
	toolkit::Component* name = nullptr;
	toolkit::Component* head = nullptr;
	toolkit::Component* attack = nullptr;
	toolkit::Component* level = nullptr;
	toolkit::Component* qualityHero = nullptr;
	toolkit::Component* watchRate = nullptr;
	toolkit::Controller* reward = nullptr;
	toolkit::Component* skillDes = nullptr;
	toolkit::List* attributeList = nullptr;
	toolkit::Component* effectContainer = nullptr;
	StripClip* effect = nullptr;
	WaveTip tipAni;

	std::shared_ptr<Hero> curHero;
	bool isClear = false;
	HeroAttribute::DeltaMap clearDic;
	// What the ad popup pays for: 1 a level-up, 2 a re-roll.
	int trainingType = 0;
	// The "clear" page the opener chose; a kept or dropped re-roll goes back to it.
	int openPage = kPageBag;

protected:
	void OnInit() override;
	void OnShown() override;
	void OnLanguageChanged() override;
	void OnHide() override;
	bool ComesAtOnce() const override;

private:
	void RenderAttribute(int index, toolkit::Component& item);
	void DrawItem(const ItemView& view, int32_t id, int64_t need, bool piece) const;
	void DrawClear();
	void ShowAdPop(int type, std::string_view title);

private:
	bool listening = false;
};
