#pragma once

// Where the player fills the live room's three streamer slots and buys a danmaku text of
// their own. The slots follow the battle manager (locked, open, occupied); an open slot opens
// the picker of every owned streamer in roster order, with the ones already on the team greyed;
// an occupied one and a picked streamer open the training window in one of its pick modes,
// whose answers ("SelectHero", "ChangeHero", "UnloadHero") come back on the bus and are carried
// out here through the battle manager. Below the slots: the team's attack and its total of each
// of the fourteen content attributes against what the whole roster has.
//
// The window never changes the team itself: it calls the battle manager and redraws from it.
// Every part is looked up once when the window is built; a missing one fails the build at the
// start-up preload. During a level or boss fight it shows and hides at once, and hiding it lets
// the paused fight go on.

#include "ui/framework/UIBase.h"
#include "ui/framework/WaveTip.h"

#include "battle/DanmakuManager.h"
#include "core/MessageData.h"

#include "toolkit/DelegateList.h"
#include "toolkit/List.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/TextInput.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class Hero;

class TeamWin : public UIBase {
public:
	static constexpr int kSlots = 3;
	static constexpr int kAttributes = 14;
	static constexpr int maxInput = DanmakuManager::kMaxTextLength;
	static constexpr int32_t kPrompt = 60217;
	static constexpr int32_t kLivingText = 60096;
	static constexpr int32_t kAdNotReady = 60204;

	struct SlotView {
		toolkit::Component* item = nullptr;
		toolkit::Controller* state = nullptr;
		toolkit::Component* icon = nullptr;
		toolkit::Component* quality = nullptr;
	};
	struct AttributeView {
		toolkit::Component* item = nullptr;
		toolkit::Component* icon = nullptr;
		toolkit::ProgressBar* bar = nullptr;
	};

	~TeamWin() override;

	std::string_view WinName() const override;
	std::string_view PanelName() const override;
	std::string_view Panel() const override;

	// Drawing from the battle manager.
	void RefreshSlots();
	void RefreshTotals();
	void RefreshPicker();

	// Taps.
	void OnSlotTapped(int slot);
	void OpenPicker(int slot);
	void ClosePicker();
	void OnPickerTapped(int index);
	void OpenMakeDanmaku();
	void MakeDanmaku();
	void WatchDanmakuAd();
	// The message popup: `title` with its page (0 a notice, 1 the ad question).
	void ShowPopup(std::string_view title, int page);

	// Answers from the training window and the ad.
	void OnSelectHero(const MessageData* data);
	void OnChangeHero(const MessageData* data);
	void OnUnloadHero(const MessageData* data);
	void OnOpenHeroSelect(const MessageData* data);
	void OnAddDanmakuByAd(const MessageData* data);
	// A streamer's numbers or the team changed elsewhere (a re-roll kept in the training window
	// opened from here): an open window follows.
	void OnRefreshAttribute(const MessageData* data);
	void OnRefreshBattleHero(const MessageData* data);

	// The slot the picker or the training window works on.
	int CurrentSlot() const { return curSlot; }
	// The streamer the next "SelectHero" answer puts in the current slot; the picker sets it,
	// and an answer for a streamer already in the team is refused whoever set it.
	void Choose(std::shared_ptr<Hero> hero) { curHero = std::move(hero); }

	// The message a refused or granted made danmaku shows.

protected:
	void OnInit() override;
	void OnShown() override;
	void OnLanguageChanged() override;
	void OnHide() override;
	bool ComesAtOnce() const override;

private:
	void RenderPickerItem(int index, toolkit::Component& item);
	void OpenTraining(const std::shared_ptr<Hero>& hero, std::string_view mode);
	void SetPrompt();

private:
	toolkit::Controller* heroInfo = nullptr;
	toolkit::Controller* makeDanmaku = nullptr;
	toolkit::Controller* popupInfo = nullptr;
	toolkit::List* heroList = nullptr;
	std::array<SlotView, kSlots> slots{};
	toolkit::Component* picker = nullptr;
	toolkit::Component* pickerClose = nullptr;
	toolkit::List* hasHead = nullptr;
	toolkit::Component* attack = nullptr;
	toolkit::List* attributeList = nullptr;
	std::array<AttributeView, kAttributes> attributes{};
	toolkit::Component* custom = nullptr;
	toolkit::Component* danmakuPop = nullptr;
	toolkit::TextInput* input = nullptr;
	toolkit::Component* btnMake = nullptr;
	toolkit::Component* danmakuClose = nullptr;
	toolkit::Component* popup = nullptr;
	toolkit::Controller* popupPage = nullptr;
	toolkit::Component* popupTitle = nullptr;
	toolkit::Component* popupConfirm = nullptr;
	toolkit::Component* popupCancel = nullptr;
	toolkit::Component* popupSure = nullptr;
	WaveTip tipAni;

	// The slot being edited (slot1 = 0) and the streamer chosen for it.
	int curSlot = 0;
	std::shared_ptr<Hero> curHero;
	// Tutorial hook: 0 when shown.
	toolkit::DelegateList<int> onGuide;

	bool listening = false;
};
