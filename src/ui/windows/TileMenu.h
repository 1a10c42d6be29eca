#pragma once

// The office's tile menu and its selection window, parts of the main window. A long press on an
// empty floor cell opens the menu at the finger ("Label_tileMenu"): "hero" lists the roster,
// highest level first, and a tap on a streamer opens the training window's page for the office,
// which places it on the pressed cell; "item" lists the bag's furniture, floors and walls on
// three tabs, and a tap on an item opens its card, whose "Btn_set" places it there (a floor or
// wall replaces the decoration and gives the old one back). Closing the menu or the selection
// window hands the touches back to the office.
//
// The lists hold the records they were drawn from; a placement checks again that its record is
// still the bag's or the roster's, so a unit sold since the list was drawn is refused, logged,
// and nothing changes. A card's "Btn_set" acts once.

#include "ui/windows/OfficeCardFields.h"

#include "core/MessageData.h"

#include "toolkit/DelegateList.h"
#include "toolkit/Event.h"
#include "toolkit/Rect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace toolkit {
class Component;
class Controller;
class List;
}
class Hero;
class Item;
class WindowParts;

class TileMenu {
public:
	// The tabs of "List_type", by name.
	static constexpr int kFurnitureTab = 0;
	static constexpr int kFloorTab = 1;
	static constexpr int kWallTab = 2;
	static constexpr int32_t kTabTexts[3] = {101, 106, 107};
	// The size the close button shrinks to while the menu is closed.
	static constexpr float kClosedSize = 10.0f;

	~TileMenu();

	void Bind(toolkit::Component* pane, WindowParts& parts);
	// After a good build: the taps, the tabs' captions and the message it answers.
	void Wire(std::function<void(int)> guide, std::function<void(const std::string&)> tip);

	// The menu.
	void OnOpenTileMenu(const MessageData* data);
	void Open(toolkit::Vec2 at);
	void CloseMenu();
	bool MenuOpen() const;
	// The selection window.
	void OpenHeroes();
	void OpenItems();
	void OpenSelect(int type);
	void SelectTab(int tab);
	void PickHero(const std::shared_ptr<Hero>& hero);
	void PickItem(const std::shared_ptr<Item>& item);
	bool SetItem();
	void CloseCard();
	void CloseSelect();
	void OnCloseHeroTileWin(const MessageData* data);
	bool SelectOpen() const;
	// Everything shut at once (the window hides).
	void CloseAll();

	const std::vector<std::shared_ptr<Hero>>& ShownHeroes() const { return heroes; }
	const std::vector<std::shared_ptr<Item>>& ShownItems() const { return items; }
	int CurrentTab() const { return curTab; }

private:
	void RenderHero(int index, toolkit::Component& cell);
	void RenderItem(int index, toolkit::Component& cell);
	void DrawItems();
	void OfficeTouches();
	void WhenMenuClosed(std::function<void()> then);
	void DropCloseListener();

private:
	toolkit::Controller* tileMenu = nullptr;
	toolkit::Controller* tileSelect = nullptr;
	toolkit::Component* menu = nullptr;
	toolkit::Component* menuMask = nullptr;
	toolkit::Controller* open = nullptr;
	toolkit::Component* btnClose = nullptr;
	toolkit::Component* btnItem = nullptr;
	toolkit::Component* btnHero = nullptr;

	toolkit::Component* select = nullptr;
	toolkit::Component* mask1 = nullptr;
	toolkit::Controller* type = nullptr;
	toolkit::Controller* info = nullptr;
	toolkit::Controller* tips = nullptr;
	toolkit::List* listHero = nullptr;
	toolkit::List* listItem = nullptr;
	toolkit::List* listType = nullptr;
	toolkit::Component* caption = nullptr;
	toolkit::Component* empty = nullptr;
	toolkit::Component* btnSelectClose = nullptr;
	toolkit::Component* labelTips = nullptr;
	toolkit::Component* tipsConfirm = nullptr;

	toolkit::Component* itemInfo = nullptr;
	toolkit::Controller* girdType = nullptr;
	OfficeCardFields card;
	toolkit::Component* btnSet = nullptr;
	toolkit::Component* btnSetCancel = nullptr;
	toolkit::Component* btnCardClose = nullptr;

	std::function<void(int)> onGuide;
	std::function<void(const std::string&)> showTip;
	std::vector<std::shared_ptr<Hero>> heroes;
	std::vector<std::shared_ptr<Item>> items;
	std::shared_ptr<Item> curItem;
	int curTab = kFurnitureTab;
	bool setArmed = false;
	bool listening = false;
	toolkit::DelegateList<toolkit::Event&>::Id closeListener = 0;
};
