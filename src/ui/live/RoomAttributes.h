#pragma once

// The live room's two content attributes on screen: their icons in "List_attribute", the room's
// backdrop named after the first one inside "label_bg", the refresh countdown "Lable_time"
// (minutes and two-digit seconds) and its offer to refresh the attributes now for a rewarded
// ad. A tap on the icons tells, for each attribute, its name and the battle team's total. They
// redraw on "RefeshBattleAttribute" and the countdown on "RefreshAttributeTime" (the helper
// registers itself on the bus for the whole run).

#include "toolkit/Component.h"
#include "toolkit/List.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class ConfirmPopup;
class MessageData;
class RoomBackdrop;
class WindowParts;

class RoomAttributes {
public:
	static constexpr int32_t kNoticeTitle = 60074;
	static constexpr int32_t kRefreshQuestion = 60223;

	RoomAttributes() = default;
	~RoomAttributes();
	RoomAttributes(const RoomAttributes&) = delete;
	RoomAttributes& operator=(const RoomAttributes&) = delete;

	// Finds the parts under the window's pane; `tip` shows the totals, `question` asks about
	// the ad.
	void Bind(toolkit::Component* pane, WindowParts& parts, std::function<void(const std::string&)> tip,
		ConfirmPopup* question);
	void Listen();

	void AttributeShow();
	void RefreshAttributeTime();
	// The names of the current attributes with the team's totals, " / " between them.
	static std::string TotalsText();
	// The attributes in force for the room now (none when they are not a sound pair).
	static std::vector<int> CurrentAttributes();
	// The attribute's enum name ("music"); empty outside 1..14.
	static std::string AttributeName(int attribute);
	static std::string MinutesSeconds(int seconds);
	// Asks whether to watch an ad for new attributes, and asks for that ad on a yes.
	void AskRefresh();

	void OnRefeshBattleAttribute(const MessageData* data);
	void OnRefreshAttributeTime(const MessageData* data);

private:
	toolkit::List* attributeList = nullptr;
	std::array<toolkit::Component*, 2> icons{};
	toolkit::Component* attributeTime = nullptr;
	toolkit::Component* bgLabel = nullptr;
	RoomBackdrop* backdrop = nullptr;
	std::function<void(const std::string&)> tip;
	ConfirmPopup* popup = nullptr;
	bool listening = false;
};
