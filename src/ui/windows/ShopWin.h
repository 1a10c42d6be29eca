#pragma once

// The shop screen: the shop manager's nine slots (eight goods and a pack of five pieces of one
// streamer) with their short prices, each opening an item card to buy it for views; the
// refresh countdown and the paid refresh; and the recruiting raffle's single and ten-times
// draws, which play the recruit animation and then list what was drawn. One popup serves as
// notice (too few views, diamonds or room) and as question (a draw into a full bag); a
// question remembers what its yes does, and only the question still open acts on it.
//
// The window never changes the offer, the bag or the roster itself: it calls the shop and
// raffle managers and redraws from them. Every part it drives is looked up once when it is
// built; a missing one fails the build at the start-up preload.

#include "ui/windows/ShopCanvas.h"
#include "ui/framework/SystemBar.h"
#include "ui/framework/TopInfoBar.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/WaveTip.h"

#include "core/MessageData.h"
#include "data/ItemData.h"
#include "data/RaffleData.h"
#include "economy/RaffleType.h"

#include "toolkit/DelegateList.h"
#include "toolkit/List.h"
#include "toolkit/Rect.h"
#include "toolkit/Text.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

class ShopWin : public UIBase {
public:
	static constexpr int32_t kFreeText = 60227;
	static constexpr int32_t kDiamondNotice = 60205;
	// Pages of the popup's "page" controller.
	static constexpr int kNoticePage = 0;
	static constexpr int kQuestionPage = 1;
	// Tutorial hooks.
	static constexpr int kGuideOpened = 0;
	static constexpr int kGuideRecruitClosed = 1;
	// Results a row of the results panel holds.
	static constexpr int kResultColumns = 5;

	// What a slot's button carries: the slot and the row it was drawn with.
	struct SlotGoods {
		int32_t slot = -1;
		ItemInfo row;
	};

	~ShopWin() override;

	std::string_view WinName() const override;
	std::string_view PanelName() const override;
	std::string_view Panel() const override;
	std::vector<std::string> TionNameArray() const override;
	void OnShowComplete() override;

	// The goods.
	void ShopListInit(const MessageData* data = nullptr);
	void RefreshTimeColck(const MessageData* data);
	void ShowRefreshTime(int seconds);
	void OpenGoods(int32_t slot);
	void CloseGoods();
	void BuyGoods();
	// The paid refresh: the shop manager takes 5 diamonds, or the notice says there are too few.
	void RefreshByDiamond();

	// The draws.
	void Raffle(RaffleType type);
	void OnShowReward(const MessageData* data = nullptr);
	void CloseReward();
	void RefreshRaffleCost();
	bool Drawing() const { return awaitingAni || playAni->selectedIndex() == 1; }

	// The popup.
	void ShowNotice(const std::string& text);
	void Ask(const std::string& text, std::function<void()> yes);
	void ClosePopup();
	void Sure();

	// "m:ss"-like countdown parts: minutes and seconds, both with two digits.
	static std::string TwoDigits(int value);
	// An item card's bonus line: the skill text with {0} filled from the item's bonus row.
	static std::string SkillText(const ItemInfo& row);
	// The picture of a drawn row and its quality frame.
	static std::string ResultIcon(const RaffleInfo& row);
	static std::string ResultFrame(const RaffleInfo& row);

	// Tutorial hooks: kGuideOpened when shown, kGuideRecruitClosed when the results close.
	toolkit::DelegateList<int> onGuide;

private:
	TopInfoBar topInfo;
	SystemBar systemBar;
	WaveTip tipAni;
	toolkit::Controller* itemInfo = nullptr;
	toolkit::Controller* tipsPopup = nullptr;
	toolkit::Controller* playAni = nullptr;
	toolkit::Controller* getReward = nullptr;
	toolkit::Transition* tipsAni = nullptr;

	toolkit::Component* btnMain = nullptr;
	toolkit::Component* btnOnce = nullptr;
	toolkit::Component* btnTenTimes = nullptr;
	toolkit::Component* refreshLabel = nullptr;
	toolkit::Text* refreshTitle = nullptr;
	toolkit::Component* btnRefresh = nullptr;
	toolkit::List* goodsList = nullptr;

	toolkit::Component* girdWin = nullptr;
	toolkit::Controller* girdType = nullptr;
	toolkit::Component* btnPopupClose = nullptr;
	toolkit::Component* btnBuyGoods = nullptr;
	toolkit::Component* txtName = nullptr;
	toolkit::Component* txtPrice = nullptr;
	toolkit::Component* labelIntroduce = nullptr;
	toolkit::Component* loaderItem = nullptr;
	toolkit::Component* loaderQuality = nullptr;
	toolkit::Component* labelItemSkill = nullptr;
	toolkit::Component* skillType = nullptr;

	toolkit::Component* tips = nullptr;
	toolkit::Controller* tipsPage = nullptr;
	toolkit::Component* tipsConfirm = nullptr;
	toolkit::Component* tipsCancel = nullptr;
	toolkit::Component* tipsSure = nullptr;

	toolkit::Component* rewardLabel = nullptr;
	toolkit::List* rewardList = nullptr;
	toolkit::Component* rewardMask = nullptr;
	toolkit::Component* aniContainer = nullptr;
	ShopCanvas* canvas = nullptr;

	// The slot the item card shows (-1: none) and the row it showed.
	SlotGoods shownGoods;
	// The draw waiting for its animation, and the results on screen.
	std::vector<RaffleInfo> rewardInfos;
	std::vector<RaffleInfo> shownRewards;
	bool isTip = false;

protected:
	void OnInit() override;
	void OnShown() override;
	void OnLanguageChanged() override;
	void OnHide() override;

private:
	void RenderSlot(int index, toolkit::Component& item);
	void RenderResult(int index, toolkit::Component& item);
	void CenterResults();
	void OpenPopup(int page, const std::string& text);
	void MarkShopButton(bool current);
	void Guide(int step);
	void LightRedPoints();

private:
	std::unordered_set<const toolkit::Component*> wiredSlots;
	std::function<void()> onSure;
	// Where the layout put the results list (its width 0 until the first results).
	toolkit::Rect resultArea;
	bool awaitingAni = false;
	bool canvasShown = false;
	bool listening = false;
};
