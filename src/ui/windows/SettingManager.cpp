/*
 * Holds the player's display settings, the chosen head and the current live reward type. Number
 * style and reduced motion live in shared statics of MathUtil and UIConfig, which are filled from
 * the preferences at creation and written back on each change. Changes to style, head and reward
 * type are announced after the new value is in place.
 */
#include "ui/windows/SettingManager.h"

#include "core/MessageManager.h"
#include "core/MathUtil.h"
#include "core/MessageName.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/SceneObject.h"

#include "toolkit/UIConfig.h"

void SettingManager::OnSingletonCreate()
{
	// The order is the rotation: the type starts at kViews, and kSubscribers is next.
	liveReward = {kViews, kSubscribers, kSkillPoints, kDiamonds};
	type = TakeNextType();
	const platform::Preferences& preferences = engine().preferences();
	const int style = preferences.getInt("numberStyle", 0);
	// A stored number outside the known styles falls back to Short instead of being cast.
	MathUtil::numberStyle = style >= 0 && style < kNumberStyles ? static_cast<MathUtil::NumberStyle>(style) : MathUtil::NumberStyle::Short;
	toolkit::UIConfig::reduceMotion = preferences.getInt("reduceMotion", 0) != 0;
}

void SettingManager::SetNumberStyle(int style)
{
	if (style < 0 || style >= kNumberStyles) {
		platform::Log::warning("Setting", "no number style {0}", style);
		return;
	}
	// Set before StoreDisplay, which reads the value back from here.
	MathUtil::numberStyle = static_cast<MathUtil::NumberStyle>(style);
	StoreDisplay();
	// The bars and windows write their figures again.
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REFRESHTOPINFO);
}

int SettingManager::NumberStyle() const
{
	return static_cast<int>(MathUtil::numberStyle);
}

void SettingManager::SetReduceMotion(bool on)
{
	toolkit::UIConfig::reduceMotion = on;
	StoreDisplay();
}

bool SettingManager::ReduceMotion() const
{
	return toolkit::UIConfig::reduceMotion;
}

void SettingManager::StoreDisplay()
{
	platform::Preferences& preferences = engine().preferences();
	// Both settings are written together; the first failure skips the rest, including the save.
	if (!preferences.setInt("numberStyle", NumberStyle()) || !preferences.setInt("reduceMotion", ReduceMotion() ? 1 : 0)
		|| !preferences.save())
		platform::Log::warning("Setting", "the display settings could not be stored");
}

// Looked for once: the office floor is made with the scene, before any
// manager's first frame.
void SettingManager::onFirstFrame()
{
	// If the floor is missing now, ControlGridShow does nothing from then on.
	gridFound = engine().find(kGridName) != nullptr;
	if (!gridFound)
		platform::Log::info("Setting", "no office floor \"{0}\" in the scene", kGridName);
}

int SettingManager::TakeNextType()
{
	// The front goes to the back, so the queue never empties and the types repeat in turn.
	int next = liveReward.front();
	liveReward.pop_front();
	liveReward.push_back(next);
	return next;
}

void SettingManager::ChangeHead(int id)
{
	// Set before the message, because MainWin's handler reads the head back from here.
	curHead = id;
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_CHANGEHEAD);
}

void SettingManager::ChangeLiveRewardType()
{
	type = TakeNextType();
	onChangeToInfo.dispatch();
}

// Found again by name each time, so a floor that was destroyed meanwhile is
// never touched through a stale pointer.
void SettingManager::ControlGridShow(bool show)
{
	if (!gridFound)
		return;
	if (platform::SceneObject* grid = engine().find(kGridName))
		grid->setActive(show);
}
