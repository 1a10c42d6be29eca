#pragma once

// Where the player chooses what to fight: a page of the battle manager's five
// boss slots (a boss waiting with its rewards and attributes, an empty slot
// counting down to its next boss with a rewarded ad to call one early, or a
// locked slot) and a page of the level manager's main-line levels, one page
// per chapter, each level an item that opens from its header to show the
// opponent, the rewards and the fight button. Starting a fight hands the room
// to the battle window and closes this one; leaving the fight reopens it.
//
// Every part the window drives is looked up once when it is built; a missing
// one fails the build at the start-up preload. The window never changes a
// slot or a level itself: it calls the managers and redraws from them.

#include "ui/framework/TopInfoBar.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/WaveTip.h"

#include "battle/BattleManager.h"
#include "core/MessageData.h"

#include "toolkit/DelegateList.h"
#include "toolkit/List.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class Hero;
class Level;

class BossWin : public UIBase {
public:
	static constexpr int kBossSlots = BattleManager::kBossSlots;
	static constexpr float kExpandSeconds = 0.25f;

	struct RewardView {
		toolkit::Component* cell = nullptr;
		toolkit::Component* icon = nullptr;
		toolkit::Component* quality = nullptr;
	};
	struct BossItemView {
		toolkit::Component* item = nullptr;
		toolkit::Controller* boss = nullptr;
		toolkit::Component* head = nullptr;
		toolkit::Component* name = nullptr;
		std::array<toolkit::Component*, 2> attributes{};
		std::array<RewardView, 2> rewards{};
		toolkit::Component* fight = nullptr;
		toolkit::Component* title = nullptr;
		toolkit::Component* resetByAd = nullptr;
	};

	~BossWin() override;

	std::string_view WinName() const override;
	std::string_view PanelName() const override;
	std::string_view Panel() const override;
	std::vector<std::string> TionNameArray() const override;

	// The boss page, redrawn from the battle manager's slots.
	void RefreshBossTime(const MessageData* data = nullptr);
	// The level pages, item counts reset from the level manager.
	void RefreshLevelList(const MessageData* data = nullptr);
	// The level manager's notice: the pages are redrawn while the window shows.
	void OnRefreshLevelList(const MessageData* data);

	// The fights the buttons start.
	void StartChallenge(const std::shared_ptr<Hero>& boss);
	void StartLevelChallenge(int32_t levelId);
	// The ad question of an empty slot, and its answer.
	void AskResetByAd(int slot);
	void ConfirmResetByAd();

	// Chapter pages.
	int PageCount() const;
	int CurrentPage() const;
	void ShowPage(int page, bool animated);
	void RefreshHeader();
	// The page and the list on the furthest level, every item closed.
	void ReCenter();
	// A level item's header tapped: opens or closes its lower part.
	void ToggleLevel(toolkit::Component* item);
	// The inner list of page `page` (null when there is no such page).
	toolkit::List* PageList(int page) const;

	// An empty slot's countdown: minutes ":" seconds, the seconds without a
	// leading zero (1800 s shows 30:0).
	static std::string Countdown(int seconds);

protected:
	void OnInit() override;
	void OnShown() override;
	void OnLanguageChanged() override;
	void OnHide() override;

private:
	void DrawBoss(int slot);
	void DrawReward(const RewardView& view, const std::array<int32_t, 2>& row) const;
	void RenderPage(int page, toolkit::Component& pageItem);
	void RenderLevel(int page, int index, toolkit::Component& item);
	void WireLevelItem(toolkit::Component& item);
	void SetOpen(toolkit::Component& item, bool open, bool animated);
	void OnExpanded(toolkit::Component& item);
	void OnTypeChanged();
	void SyncTabs();
	std::vector<std::shared_ptr<Level>>* Chapter(int page) const;
	static void Send(std::string_view key, const MessageData* data = nullptr);

private:
	toolkit::Controller* type = nullptr;
	TopInfoBar topInfo;
	WaveTip tipAni;
	toolkit::Component* challenge = nullptr;
	toolkit::List* bossList = nullptr;
	std::array<BossItemView, kBossSlots> bossItems{};
	toolkit::Component* levelCom = nullptr;
	toolkit::List* levelList = nullptr;
	toolkit::ScrollPane* listScroll = nullptr;
	toolkit::Component* publicPop = nullptr;
	toolkit::Component* popTitle = nullptr;
	toolkit::Component* popConfirm = nullptr;
	toolkit::Component* popCancel = nullptr;
	toolkit::Component* chapterTitle = nullptr;
	toolkit::Component* schedule = nullptr;
	toolkit::Component* btnLast = nullptr;
	toolkit::Component* btnNext = nullptr;
	toolkit::Component* btnMain = nullptr;
	toolkit::Component* tabBoss = nullptr;
	toolkit::Component* tabLevel = nullptr;
	toolkit::Transition* levelAni = nullptr;
	toolkit::Transition* bossAni = nullptr;

	// Tutorial hooks: 0 when shown, 1 when a fight takes the player back to the live room.
	toolkit::DelegateList<int> onGuide;
	// The slot the open ad question is about (-1: none).
	int adSlot = -1;

	// Level items whose taps are wired; items are pooled by their list and live as long as it.
	std::unordered_set<const toolkit::Component*> wiredItems;
	// The page the last step went to, so a second tap during the slide goes on from there.
	int pageTarget = 0;
	bool listening = false;
};
