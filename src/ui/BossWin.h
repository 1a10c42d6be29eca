#pragma once

// Where the player chooses what to fight: a page of five boss slots (a boss
// waiting with its rewards and attributes, an empty slot counting down to
// the next boss, or a locked slot) and a page of main-line levels, one page
// per chapter, with the chapter header and paging. Its two page animations
// must exist.
//
// Every part the window drives is looked up once when it is built; a missing
// one fails the build at the start-up preload. Until the level and boss rules
// are wired in, it draws the slots and chapters from the data it is given.

#include "ui/TopInfoBar.h"
#include "ui/UIBase.h"
#include "ui/WaveTip.h"

#include "toolkit/List.h"

#include <array>
#include <string>
#include <vector>

class BossWin : public UIBase {
public:
	static constexpr int kBossSlots = 5;

	// A boss slot: 0 locked, 1 boss waiting, 2 empty (counting down).
	struct BossSlot {
		int state = 0;
		int secondsLeft = 0;
		std::string head;
		std::array<int, 2> attributes{};
	};
	struct RewardView {
		toolkit::Component* cell = nullptr;
		toolkit::Component* icon = nullptr;
		toolkit::Component* quality = nullptr;
	};
	struct BossItemView {
		toolkit::Component* item = nullptr;
		toolkit::Controller* boss = nullptr;
		toolkit::Component* head = nullptr;
		std::array<toolkit::Component*, 2> attributes{};
		std::array<RewardView, 2> rewards{};
		toolkit::Component* fight = nullptr;
		toolkit::Component* title = nullptr;
		toolkit::Component* resetByAd = nullptr;
	};

	std::string_view WinName() const override;
	std::string_view PanelName() const override;
	std::string_view Panel() const override;
	std::vector<std::string> TionNameArray() const override;

	void DrawBosses(const std::vector<BossSlot>& data);
	// Chapter pages: `chapters` pages, the header naming `firstTitle` of each.
	void SetChapters(std::vector<std::string> chapterTitles);
	void ShowChapter(int page);
	int CurrentChapter() const { return chapterPage; }

	// An empty slot's countdown: minutes ":" seconds, the seconds without a
	// leading zero (1800 s shows 30:0).
	static std::string Countdown(int seconds);

public:
	toolkit::Controller* type = nullptr;
	TopInfoBar topInfo;
	WaveTip tipAni;
	toolkit::Component* challenge = nullptr;
	toolkit::List* bossList = nullptr;
	std::array<BossItemView, kBossSlots> bossItems{};
	toolkit::Component* levelCom = nullptr;
	toolkit::List* levelList = nullptr;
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

protected:
	void OnInit() override;
	void OnShown() override;
	void OnHide() override;

private:
	std::vector<BossSlot> CurrentBosses() const;
	void RefreshHeader();
	void SyncTabs();

private:
	std::vector<std::string> chapters;
	int chapterPage = 0;
};
