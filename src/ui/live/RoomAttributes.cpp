/*
 * Keeps the live room's attribute icons, backdrop and countdown in step with the managers that
 * hold the values. Bind finds the parts and hooks the taps, and Listen hooks the bus, but neither
 * draws: the first picture needs a call of AttributeShow and RefreshAttributeTime, or their
 * messages. Each redraw reads the values afresh, so none are kept here. Parts that were not found
 * are skipped, and a message before Bind changes nothing.
 */
#include "ui/live/RoomAttributes.h"

#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowParts.h"
#include "ui/live/ConfirmPopup.h"
#include "ui/live/RoomBackdrop.h"

#include "ads/AdEvent.h"
#include "ads/AdManager.h"
#include "battle/BattleManager.h"
#include "battle/DanmakuManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "time/TimeClock.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

RoomAttributes::~RoomAttributes()
{
	if (!listening)
		return;
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Remove(MessageName::MSG_REFRESHBATTLEATTRIBUTE, this, &RoomAttributes::OnRefeshBattleAttribute);
		bus->Remove(MessageName::MSG_REFRESHATTRIBUTETIME, this, &RoomAttributes::OnRefreshAttributeTime);
	}
}

std::string RoomAttributes::AttributeName(int attribute)
{
	static const char* const names[] = {"eatOnline", "funny", "music", "dance", "game", "virtualIdol", "movie",
		"quadratic", "educate", "live", "outdoor", "pet", "shopping", "earthy"};
	// Attributes count from 1: 1 gives "eatOnline", 14 gives "earthy". AttributeShow takes the
	// empty answer as no icon and no backdrop.
	if (attribute < 1 || attribute > 14)
		return {};
	return names[attribute - 1];
}

std::string RoomAttributes::MinutesSeconds(int seconds)
{
	// A negative time shows as 0:00. Minutes are not split into hours: 125 gives "2:05" and 3600
	// gives "60:00".
	seconds = std::max(seconds, 0);
	char text[32];
	std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
	return text;
}

void RoomAttributes::Bind(toolkit::Component* pane, WindowParts& parts, std::function<void(const std::string&)> showTip,
	ConfirmPopup* question)
{
	// Bind is for one call: another would add a second set of tap handlers and a second backdrop.
	// The handlers hold a bare this, so this object must outlive the taps.
	tip = std::move(showTip);
	popup = question;
	attributeList = parts.Need<toolkit::List>(pane, "List_attribute", "list");
	for (int i = 0; i < 2; ++i) {
		toolkit::Component* item = parts.NeedItem(attributeList, i, "List_attribute");
		icons[i] = parts.Need(item, "icon");
		if (item)
			item->onClick.add([this](toolkit::Event&) {
				if (tip)
					tip(TotalsText());
			});
	}
	attributeTime = parts.Need(pane, "Lable_time");
	if (attributeTime)
		attributeTime->onClick.add([this](toolkit::Event&) { AskRefresh(); });
	bgLabel = parts.Need(pane, "label_bg");
	if (bgLabel) {
		// The backdrop is 640 wide and as tall as the screen is at that width.
		float height = 1136;
		// A 1080 by 1920 screen gives 640 * 1920 / 1080, about 1138.
		if (platform::Engine* engine = platform::Engine::current(); engine && engine->screenWidth() > 0)
			height = 640.0f * engine->screenHeight() / engine->screenWidth();
		auto canvas = std::make_unique<RoomBackdrop>();
		canvas->setName("BgCanvas");
		canvas->setSize(640, height);
		canvas->setTouchable(false);
		backdrop = bgLabel->add(std::move(canvas));
	}
}

void RoomAttributes::Listen()
{
	if (listening)
		return;
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Register(MessageName::MSG_REFRESHBATTLEATTRIBUTE, this, &RoomAttributes::OnRefeshBattleAttribute);
		bus->Register(MessageName::MSG_REFRESHATTRIBUTETIME, this, &RoomAttributes::OnRefreshAttributeTime);
		// Set only once a bus took both handlers, so a call made before there is a bus can be
		// repeated and a later one does not register twice.
		listening = true;
	}
}

void RoomAttributes::OnRefeshBattleAttribute(const MessageData*)
{
	AttributeShow();
}

void RoomAttributes::OnRefreshAttributeTime(const MessageData*)
{
	RefreshAttributeTime();
}

std::vector<int> RoomAttributes::CurrentAttributes()
{
	std::vector<int> list;
	if (DanmakuManager* danmaku = WindowAccess::Danmaku())
		for (Idiosyncrasy attribute : danmaku->CurAttribute())
			list.push_back(static_cast<int>(attribute));
	return list;
}

void RoomAttributes::AttributeShow()
{
	const std::vector<int> attributes = CurrentAttributes();
	for (int i = 0; i < 2; ++i) {
		// With a single attribute the second icon is set to empty rather than left with its last
		// picture.
		const std::string name = i < static_cast<int>(attributes.size()) ? AttributeName(attributes[i]) : std::string();
		if (icons[i])
			icons[i]->setIcon(name.empty() ? std::string() : "ui://01_Public/" + name);
	}
	if (backdrop)
		backdrop->Show(attributes.empty() ? std::string() : AttributeName(attributes[0]));
}

void RoomAttributes::RefreshAttributeTime()
{
	TimeClock* clock = WindowAccess::Clock();
	if (attributeTime)
		attributeTime->setText(MinutesSeconds(clock ? clock->DanmakuTime() : 0));
}

std::string RoomAttributes::TotalsText()
{
	BattleManager* battle = WindowAccess::Battle();
	std::string text;
	for (int attribute : CurrentAttributes()) {
		if (!text.empty())
			text += " / ";
		const int32_t total = battle ? battle->GetBattleMAXAttribute(static_cast<Idiosyncrasy>(attribute)) : 0;
		// The shown name is the text 200 above the attribute's number: attribute 3 takes text 203.
		text += LanguageManager::GetString(200 + attribute) + ":" + std::to_string(total);
	}
	return text;
}

void RoomAttributes::AskRefresh()
{
	if (!popup)
		return;
	popup->Ask(LanguageManager::GetString(kNoticeTitle), LanguageManager::GetString(kRefreshQuestion), [] {
		AdManager* ads = WindowAccess::Ads();
		if (!ads) {
			platform::Log::warning("Reward", "no ad manager; the room's attributes stay");
			return;
		}
		// ShowRewardAd takes no arguments; what the ad is for travels in AdEvent, so both fields
		// are set first.
		AdEvent::type = RwardAdType::ResetAttribute;
		AdEvent::adEvent = 0;
		ads->ShowRewardAd();
	});
}
