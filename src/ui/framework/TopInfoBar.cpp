#include "ui/framework/TopInfoBar.h"

#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowParts.h"
#include "ui/windows/SettingManager.h"

#include "core/MathUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "economy/ItemManager.h"
#include "hero/Hero.h"
#include "hero/HeroManager.h"

TopInfoBar::~TopInfoBar()
{
	if (listening) {
		if (MessageManager* bus = MessageManager::Bus())
			bus->Remove(MessageName::MSG_REFRESHTOPINFO, this, &TopInfoBar::OnRefreshTopInfo);
	}
	FollowSettings(false);
}

void TopInfoBar::Bind(toolkit::Component* bar, WindowParts& parts, std::function<void(const std::string&)> tip)
{
	root = bar;
	watches = parts.Need(bar, "Txt_watches");
	diamond = parts.Need(bar, "Txt_diamond");
	attention = parts.Need(bar, "Txt_attention");
	ratio = parts.Need(bar, "Txt_watchesRatio");
	rewardType = parts.NeedController(bar, "liveRwardType");
	if (toolkit::Component* mask = parts.Need(bar, "mask")) {
		mask->onClick.add([this](toolkit::Event&) {
			// The settings are made on first use; a bar that follows them hooks on now.
			SettingManager* settings = SettingManager::Instance();
			if (!settings)
				return;
			if (following && !settingsHook)
				FollowSettings(true);
			settings->ChangeLiveRewardType();
		});
	}
	// The balance tips are the language texts 50 (diamonds), 51 (views), 53 (subscribers).
	const std::pair<const char*, int32_t> tips[] = {{"mask_diamond", 50}, {"mask_views", 51}, {"mask_attention", 53}};
	for (const auto& [name, textId] : tips) {
		if (toolkit::Component* mask = parts.Need(bar, name)) {
			mask->onClick.add([tip, id = textId](toolkit::Event&) {
				if (tip)
					tip(LanguageManager::GetString(id));
			});
		}
	}
}

float TopInfoBar::Bottom() const
{
	return root ? root->y() + root->height() : 0.0f;
}

void TopInfoBar::Listen()
{
	if (listening)
		return;
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Register(MessageName::MSG_REFRESHTOPINFO, this, &TopInfoBar::OnRefreshTopInfo);
		listening = true;
	}
}

void TopInfoBar::FollowSettings(bool follow)
{
	if (settingsHook) {
		if (SettingManager* settings = SettingManager::Existing())
			settings->onChangeToInfo.remove(settingsHook);
		settingsHook = 0;
	}
	following = follow;
	if (!follow)
		return;
	if (SettingManager* settings = SettingManager::Existing())
		settingsHook = settings->onChangeToInfo.add([this] { Refresh(); });
}

void TopInfoBar::OnRefreshTopInfo(const MessageData*)
{
	Refresh();
}

int TopInfoBar::ShownType()
{
	SettingManager* settings = SettingManager::Existing();
	int type = settings ? settings->Type() : 0;
	return type >= 1 && type <= 4 ? type : SettingManager::kViews;
}

int64_t TopInfoBar::LiveIncome(int type)
{
	HeroManager* heroes = WindowAccess::Roster();
	if (!heroes)
		return 0;
	// The furniture bonus is the office's and the talents' share the agency's, the same for
	// every streamer: read once, not once a streamer, as the bar redraws on every grant.
	std::array<int32_t, 4> furnitureInt{};
	std::array<float, 4> furnitureFloat{};
	Hero::GetFurnitureReward(furnitureInt, furnitureFloat);
	const float talent = Hero::NatureTalent();
	int64_t total = 0;
	for (const auto& hero : heroes->heroWorkingList) {
		if (!hero)
			continue;
		const std::array<int32_t, 2> reward = hero->GetFinalReward(furnitureInt, furnitureFloat, talent);
		if (reward[0] == type)
			total += reward[1];
	}
	return total;
}

// The bar redraws on every grant, which changes one figure at most: the others keep their text.
void TopInfoBar::ShowFigure(toolkit::Component* text, int64_t value, Shown& shown)
{
	if (!text)
		return;
	if (shown.value == value && text->text() == shown.text)
		return;
	shown.value = value;
	shown.text = MathUtil::GetCurrencyDisplay(value);
	text->setText(shown.text);
}

void TopInfoBar::Refresh()
{
	ItemManager* items = WindowAccess::Items();
	auto count = [items](int32_t id) { return items ? items->Count(id) : 0; };
	ShowFigure(watches, count(ItemManager::kViews), shownViews);
	ShowFigure(diamond, count(ItemManager::kDiamond), shownDiamonds);
	ShowFigure(attention, count(ItemManager::kSubscribe), shownSubscribers);
	const int type = ShownType();
	// The income sums every working streamer's payout; a hidden window's bar sums it when its
	// window shows again (each one refreshes then).
	if (ratio && following)
		ShowFigure(ratio, LiveIncome(type), shownIncome);
	if (rewardType)
		rewardType->setSelectedIndex(type - 1);
}
