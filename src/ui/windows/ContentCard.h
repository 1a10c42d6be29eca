#pragma once

// The card of a content placed in the office, part of the main window ("Com_heroInfo"): a tap on
// a placed item shows the item in use, a tap on a working streamer shows the streamer with its
// skill and the ways on: its combination list (once the codex is unlocked), its training, or
// back. A streamer card follows its streamer's rank and level while open. A tap on a record that
// has vanished since it was placed (sold, no longer owned) opens nothing and is logged.

#include "ui/windows/CombinationList.h"
#include "ui/windows/OfficeCardFields.h"

#include "core/MessageData.h"

#include <functional>
#include <memory>
#include <string>

namespace toolkit {
class Component;
class Controller;
}
class Hero;
class Item;
class WindowParts;

class ContentCard {
public:
	static constexpr int32_t kLockedText = 6102;

	~ContentCard();

	void Bind(toolkit::Component* pane, WindowParts& parts);
	void Wire(std::function<void(const std::string&)> notice);

	void OnOpenItemInfo(const MessageData* data);
	void OnOpenHeroInfo(const MessageData* data);
	void OnRefreshAttribute(const MessageData* data);
	bool OpenItem(int32_t id);
	bool OpenHero(int32_t id);
	void OpenArchive();
	void OpenTraining();
	void Close();
	bool IsOpen() const;
	// The window's "RefreshAttribute" follows only while it is shown.
	void Follow(bool on);

	static bool ArchiveUnlocked();
	const std::shared_ptr<Hero>& CurHero() const { return curHero; }
	const std::shared_ptr<Item>& CurItem() const { return curItem; }

	// The popup of the streamer's combinations the card opens.
	bool CombinationsOpen() const { return combinations.IsOpen(); }
	void CloseCombinations() { combinations.Close(); }

private:
	// The card's fields and the combinations' popup, drawn by helpers of their own.
	OfficeCardFields card;
	CombinationList combinations;
	toolkit::Controller* heroInfoPage = nullptr;
	toolkit::Component* heroInfo = nullptr;
	toolkit::Component* mask2 = nullptr;
	toolkit::Controller* girdType = nullptr;
	toolkit::Component* btnArchive = nullptr;
	toolkit::Component* btnTraining = nullptr;
	toolkit::Component* btnComfirm = nullptr;
	toolkit::Component* btnPopupClose = nullptr;

	std::function<void(const std::string&)> showNotice;
	std::shared_ptr<Hero> curHero;
	std::shared_ptr<Item> curItem;
	bool listening = false;
	bool following = false;
};
