/*
 * Wires a row of navigation buttons to panel switches and keeps their selection marks and red
 * dots. Bind comes first, since it fills the button and dot arrays the other methods use; Listen
 * then subscribes to dot messages and catches up on points already waiting. A tap runs GoTo, which
 * switches the panel and then calls the window's leave callback. Both arrays are indexed directly
 * by system number, so slot 0 stays empty.
 */
#include "ui/framework/SystemBar.h"

#include "ui/framework/PanelManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowParts.h"

#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "develop/LeaderManager.h"
#include "goals/AchivementManager.h"

#include "platform/Log.h"

using platform::Log;

SystemBar::~SystemBar()
{
	// The bus was given a pointer to this bar, so the registration must end with it. The bus
	// itself may already be gone.
	if (listening) {
		if (MessageManager* bus = MessageManager::Bus())
			bus->Remove(MessageName::MSG_SYSTEMPOINT, this, &SystemBar::OnSystemRedPoint);
	}
}

std::string_view SystemBar::ButtonName(int system)
{
	switch (system) {
	case kBattle: return "Btn_battle";
	case kShop: return "Btn_shop";
	case kTalent: return "Btn_training";
	case kBag: return "Btn_bag";
	case kAchivement: return "Btn_achivement";
	default: return {};
	}
}

std::string_view SystemBar::PanelOf(int system)
{
	switch (system) {
	case kBattle: return UIManager::BATTLEPANEL;
	case kShop: return UIManager::SHOPPANEL;
	case kTalent: return UIManager::TELENTPANEL;
	case kBag: return UIManager::BAGPANEL;
	case kAchivement: return UIManager::ACHIVEMENTPANEL;
	default: return {};
	}
}

void SystemBar::Bind(toolkit::Component* bar, WindowParts& parts, int ownSystem, std::function<void()> leave)
{
	root = bar;
	own = ownSystem;
	onLeave = std::move(leave);
	for (int s = 1; s <= kCount; ++s) {
		toolkit::Component* button = parts.Need(bar, ButtonName(s));
		buttons[s] = button;
		// A button that was not found leaves null entries, which SetRedPoint, RedPoint and
		// MarkCurrent check for.
		if (!button)
			continue;
		redPoints[s] = parts.NeedController(button, "redPoint");
		toolkit::Controller* select = parts.NeedController(button, "curSelect");
		if (select)
			select->setSelectedIndex(s == own ? 1 : 0);
		if (s == own) {
			button->setTouchable(false);
			continue;
		}
		// The handler captures this bar, so the bar must live as long as its buttons can be
		// tapped.
		button->onClick.add([this, s](toolkit::Event&) { GoTo(s); });
	}
	// Taps stay off until the owner calls SetTouchable(true).
	SetTouchable(false);
}

void SystemBar::Listen()
{
	if (listening)
		return;
	// Without a bus the flag stays false, so a later call tries again; once registered, repeated
	// calls do nothing.
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Register(MessageName::MSG_SYSTEMPOINT, this, &SystemBar::OnSystemRedPoint);
		listening = true;
	}
	ShowWaitingPoints();
}

// A bar made before or after a save was loaded missed the points raised while it loaded: a
// reward that waits in a loaded game shows its dot as it did before the restart.
void SystemBar::ShowWaitingPoints()
{
	// These calls also clear a dot when nothing waits. A missing manager leaves its dot as it was,
	// and the other systems' dots are not touched.
	if (AchivementManager* achivements = WindowAccess::Achivements())
		SetRedPoint(kAchivement, achivements->ComplelteNums() > 0);
	if (LeaderManager* leader = WindowAccess::Leader())
		SetRedPoint(kTalent, leader->GiftPoint());
}

void SystemBar::SetRedPoint(int system, bool shown)
{
	// The number can come straight from a message, so it is range-checked before it indexes the
	// array.
	if (system < 1 || system > kCount || !redPoints[system])
		return;
	redPoints[system]->setSelectedIndex(shown ? 1 : 0);
}

bool SystemBar::RedPoint(int system) const
{
	return system >= 1 && system <= kCount && redPoints[system] && redPoints[system]->selectedIndex() == 1;
}

void SystemBar::MarkCurrent(int system, bool current)
{
	toolkit::Component* button = system >= 1 && system <= kCount ? buttons[static_cast<std::size_t>(system)] : nullptr;
	if (toolkit::Controller* mark = button ? button->controller("curSelect") : nullptr)
		mark->setSelectedIndex(current ? 1 : 0);
}

void SystemBar::SetTouchable(bool value)
{
	if (root)
		root->setTouchable(value);
}

void SystemBar::GoTo(int system)
{
	const std::string_view panel = PanelOf(system);
	PanelManager* panels = PanelManager::Instance();
	// With no panel to go to, the leave callback is not run either, so the window stays open.
	if (panel.empty() || !panels)
		return;
	panels->GoToPanel(panel);
	if (onLeave)
		onLeave();
}

// The pair [3, 1] lights the talent dot and [3, 0] puts it out. Entries after the first two are
// ignored.
void SystemBar::OnSystemRedPoint(const MessageData* data)
{
	if (!data || data->intArray.size() < 2) {
		Log::warning("UI", "[SystemBar]SystemRedPoint without a [system, shown] pair");
		return;
	}
	// A dot is on or off; any other page is a sender's mistake, not "on".
	const int32_t page = data->intArray[1];
	if (page != 0 && page != 1) {
		Log::warning("UI", "[SystemBar]SystemRedPoint page {0} for system {1} is neither 0 nor 1; ignored", page, data->intArray[0]);
		return;
	}
	SetRedPoint(data->intArray[0], page == 1);
}
