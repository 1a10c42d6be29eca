#pragma once

// The bag screen: everything the player owns, in two tabs. The streamer tab lists the roster
// (or only the streamers working in the office) and leads from a streamer's card to the
// training window; the item tab lists the bag, filtered by kind, and destroys single units from
// an item's card. Both tabs sort by level or price and by order of acquisition, each tap of a
// sort button reversing its direction, and show how full they are; the item tab sells the
// bag's expansions for diamonds. One popup asks (destroy, expand) and one notice answers.
//
// The window never changes the bag or the roster itself: it calls the item and hero managers
// and redraws from them on "RefreshBag", "RefreshHero", "RefreshBagContent" and
// "RefreshAttribute". The cells of its virtual lists carry the record they show, so a tap
// opens the card of that record. Every part it drives is looked up once when it is built; a
// missing one fails the build at the start-up preload.

#include "ui/windows/BagType.h"
#include "ui/framework/SystemBar.h"
#include "ui/framework/TopInfoBar.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/WaveTip.h"

#include "core/MessageData.h"
#include "economy/ItemType.h"

#include "toolkit/ComboBox.h"
#include "toolkit/List.h"
#include "toolkit/Text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Hero;
class Item;

class BagWin : public UIBase {
public:
	// The sort buttons' captions, before their arrows.
	static constexpr int32_t kLevelCaption = 60104;
	static constexpr int32_t kPriceCaption = 60228;
	static constexpr int32_t kGotCaption = 60229;
	static constexpr int32_t kDeleteQuestion = 60209;
	static constexpr int32_t kExpanQuestion = 60210;
	static constexpr int32_t kMaxText = 60211;
	// Captions of the item filter (language ids) and the kinds they choose, in combo order.
	static constexpr int32_t kFilterTexts[] = {100, 101, 106, 107, 103};
	static constexpr std::string_view kFilterValues[] = {"none", "ornament", "floor", "wall", "pice"};

	~BagWin() override;

	std::string_view WinName() const override;
	std::string_view PanelName() const override;
	std::string_view Panel() const override;
	void OnShowComplete() override;

	// Tabs and lists.
	void ChangeTab(BagType type);
	void RefreshBag(const MessageData* data = nullptr);
	void RefreshHero(const MessageData* data = nullptr);
	void RefreshBagContent(const MessageData* data = nullptr);
	void RefreshAttribute(const MessageData* data = nullptr);
	// Button 0 of "List_bagSort" (level or price) and button 1 (order of acquisition).
	void SortByLevel();
	void SortByGotOrder();
	void ShowWork();
	void OnItemTypeChanged();

	// The card.
	void OpenItem(const std::shared_ptr<Item>& item);
	void OpenHero(const std::shared_ptr<Hero>& hero);
	void CloseCard();
	void OpenTraining();
	void AskDelete();

	// Expansion and the popups.
	void OpenExpan();
	void BuyExpan();
	void Ask(const std::string& title, std::function<void()> yes);
	void ClosePopup();
	void Confirm();
	void ShowTips(std::string_view text);

	// The kind a filter value names; `none` for an unknown one.
	static ItemType ParseItemType(std::string_view value);
	// An item card's bonus line: the skill text with {0} filled from the item's own bonus row.
	static std::string ItemSkillText(const Item& item);

	// The tab shown, streamers or items.
	BagType CurrentType() const { return curType; }
	// Whether the streamer list shows only the ones at work in the office.
	bool ShowsWorking() const { return isShowWorHero; }

private:
	TopInfoBar topInfo;
	SystemBar systemBar;
	WaveTip tipAni;
	toolkit::Component* btnMain = nullptr;

	toolkit::Component* content = nullptr;
	toolkit::Controller* bagChange = nullptr;
	toolkit::Controller* girdInfo = nullptr;
	toolkit::Controller* expandBag = nullptr;
	toolkit::Controller* tips = nullptr;
	toolkit::Component* btnHeroTab = nullptr;
	toolkit::Component* btnItemTab = nullptr;
	toolkit::List* heroList = nullptr;
	toolkit::List* itemList = nullptr;
	toolkit::List* sortList = nullptr;
	toolkit::Component* btnSort = nullptr;
	toolkit::Component* btnGotSort = nullptr;
	toolkit::Component* btnShowWork = nullptr;
	toolkit::Controller* select = nullptr;
	toolkit::ComboBox* comboItemType = nullptr;
	toolkit::Component* btnBagExpan = nullptr;
	toolkit::Text* bagLimit = nullptr;

	toolkit::Component* girdWin = nullptr;
	toolkit::Controller* girdType = nullptr;
	toolkit::Component* btnPopupClose = nullptr;
	toolkit::Component* btnConfirm = nullptr;
	toolkit::Component* btnLevelUp = nullptr;
	toolkit::Component* btnDelete = nullptr;
	toolkit::Component* txtName = nullptr;
	toolkit::Component* labelIntroduce = nullptr;
	toolkit::Component* loaderItem = nullptr;
	toolkit::Component* loaderQualityItem = nullptr;
	toolkit::Component* labelItemSkill = nullptr;
	toolkit::Component* loaderHero = nullptr;
	toolkit::Component* textLv = nullptr;
	toolkit::Component* loaderQualityHero = nullptr;
	toolkit::Component* labelHeroSkill = nullptr;

	toolkit::Component* publicPopup = nullptr;
	toolkit::Component* popupTitle = nullptr;
	toolkit::Component* popupConfirm = nullptr;
	toolkit::Component* popupCancel = nullptr;
	toolkit::Component* tipsInfo = nullptr;
	toolkit::Component* tipsTitle = nullptr;
	toolkit::Component* tipsConfirm = nullptr;

	BagType curType = BagType::hero;
	std::shared_ptr<Hero> curHero;
	std::shared_ptr<Item> curItem;
	bool curLevelSort = true;
	bool curGotOrderSort = true;
	bool isShowWorHero = false;

protected:
	void OnInit() override;
	void OnShown() override;
	void OnLanguageChanged() override;
	void FillFilterCaptions();
	void OnHide() override;

private:
	void RenderItem(int index, toolkit::Component& cell);
	void RenderHero(int index, toolkit::Component& cell);
	void DrawList(toolkit::List* list, int count);
	void DrawSortCaptions();
	void DrawHeroCard();
	// Points the item manager's shown list at the filter the combo shows.
	void FollowFilter();
	void MarkBagButton(bool current);
	void LightRedPoints();

private:
	std::function<void()> onConfirm;
	bool shown = false;
	bool sortedOnce = false;
	bool listening = false;
};
