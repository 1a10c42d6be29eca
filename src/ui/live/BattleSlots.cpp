/*
 * Draws the battle team's slots and handles taps on them. Bind finds the parts and has to succeed
 * before anything is drawn; Listen then connects the two bus messages. A team message goes through
 * Current, which takes a snapshot of the managers, and Draw, which puts it on screen. A cool-down
 * message takes the shorter way through SkillRefresh, which changes only the fills of slots
 * already drawn as occupied. The state controller's selected index is shared by all of this: Draw
 * sets it, while SkillRefresh and OnTapped read it back.
 */
#include "ui/live/BattleSlots.h"

#include "ui/framework/UIManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowParts.h"

#include "battle/BattleManager.h"
#include "data/LanguageManager.h"
#include "battle/BattleType.h"
#include "buff/Skill.h"
#include "buff/SkillManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "hero/Hero.h"
#include "hero/HeroAttribute.h"
#include "time/TimeClock.h"

#include "toolkit/Graph.h"
#include "toolkit/Loader.h"

#include <algorithm>

BattleSlots::~BattleSlots()
{
	if (!listening)
		return;
	// The bus was given this object's address, so both handlers come off before the object goes.
	// If the bus is already gone there is nothing to undo.
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Remove(MessageName::MSG_REFRESHBATTLEHERO, this, &BattleSlots::OnRefreshBattleHero);
		bus->Remove(MessageName::MSG_REFRESHSKILLCD, this, &BattleSlots::OnRefreshSkillCD);
	}
}

void BattleSlots::Bind(toolkit::Component* battleMenu, WindowParts& parts, Tip showTip)
{
	root = battleMenu;
	tip = std::move(showTip);
	if (!battleMenu)
		return;
	heroList = parts.Need<toolkit::List>(battleMenu, "List_battleHero", "list");
	// One strip for the three holders; the asset manager has it after the first read.
	const std::shared_ptr<const StripFrames> skillClick = StripClip::LoadEffect("SkillClick");
	// Slots count from 0 but the holders are named from 1, so slot 0 uses "container1". The tap
	// callback captures this, so the object must outlive the menu's items.
	for (int k = 0; k < kSlots; ++k) {
		View& view = slots[k];
		view.item = parts.NeedItem(heroList, k, "List_battleHero");
		view.state = parts.NeedController(view.item, "state");
		view.icon = parts.Need(view.item, "icon");
		view.cover = parts.Need(view.item, "cover");
		view.quality = parts.Need(view.item, "quality");
		view.skillCd = parts.Need(view.item, "skillCd");
		view.holder = parts.Need(battleMenu, "container" + std::to_string(k + 1));
		if (view.item)
			view.item->onClick.add([this, k](toolkit::Event&) { OnTapped(k); });
		if (view.holder) {
			auto effect = std::make_unique<StripClip>();
			effect->setName("SkillClick");
			effect->setSize(view.holder->width(), view.holder->height());
			// The effect covers the whole holder, so it must not take touches or it could swallow
			// taps meant for what lies beneath.
			effect->setTouchable(false);
			effect->setStrip(skillClick);
			effect->setVisible(false);
			view.effect = view.holder->add(std::move(effect));
		}
	}
}

void BattleSlots::Listen()
{
	if (listening)
		return;
	// Without a bus the flag stays false, so a later call can still register; once it is set,
	// repeated calls do not register the handlers twice.
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Register(MessageName::MSG_REFRESHBATTLEHERO, this, &BattleSlots::OnRefreshBattleHero);
		bus->Register(MessageName::MSG_REFRESHSKILLCD, this, &BattleSlots::OnRefreshSkillCD);
		listening = true;
	}
}

void BattleSlots::OnRefreshBattleHero(const MessageData*)
{
	BattleHeroInit();
}

void BattleSlots::OnRefreshSkillCD(const MessageData*)
{
	SkillRefresh();
}

Hero* BattleSlots::HeroIn(int slot)
{
	BattleManager* battle = WindowAccess::Battle();
	if (!battle)
		return nullptr;
	// The dictionary returns a pointer to its stored entry, so an absent slot and a stored null
	// hero both come out as null.
	Hero* const* hero = battle->slotHeroDic.find(static_cast<HeroSlot>(slot));
	return hero ? *hero : nullptr;
}

float BattleSlots::CoolDownDone(const Hero& hero)
{
	SkillManager* skills = WindowAccess::Skills();
	const bool active = skills ? skills->IsActiveSkill(hero) : false;
	if (!active || !hero.skill)
		return 1.0f;
	const int32_t total = hero.skill->SkillCD();
	// A skill without a cool-down is always ready (and never divides by zero).
	if (total <= 0)
		return 1.0f;
	// With a total of 20 and 5 left, (20 - 5) / 20 gives 0.75. The clamp covers a left time above
	// the total or below zero.
	return std::clamp((static_cast<float>(total) - hero.skill->LeftTime()) / static_cast<float>(total), 0.0f, 1.0f);
}

std::vector<BattleSlots::Slot> BattleSlots::Current()
{
	std::vector<Slot> list;
	BattleManager* battle = WindowAccess::Battle();
	SkillManager* skills = WindowAccess::Skills();
	for (int k = 0; k < kSlots; ++k) {
		Slot slot;
		if (battle) {
			const int32_t* state = battle->slotStateDic.find(static_cast<HeroSlot>(k));
			// A slot with no entry counts as locked, and out-of-range values are pulled into 0..2,
			// the states Draw and OnTapped handle.
			slot.state = state ? std::clamp(*state, 0, 2) : 0;
		}
		Hero* hero = HeroIn(k);
		if (slot.state == 2 && hero) {
			slot.head = hero->info.url;
			if (hero->heroAttribute)
				slot.quality = hero->heroAttribute->Quality();
			slot.active = skills && skills->IsActiveSkill(*hero);
			slot.cooldown = CoolDownDone(*hero);
		} else if (slot.state == 2) {
			// An occupied state without its streamer (a damaged save) is drawn, and tapped, as open.
			slot.state = 1;
		}
		list.push_back(slot);
	}
	return list;
}

void BattleSlots::SetFill(toolkit::Component* part, float amount)
{
	amount = std::clamp(amount, 0.0f, 1.0f);
	// A Loader has a fill of its own; other components are scaled horizontally instead.
	if (auto* loader = dynamic_cast<toolkit::Loader*>(part)) {
		loader->setFillAmount(amount);
	} else if (part) {
		// A bar drawn as a plain shape fills from its left edge; an empty one leaves no sliver.
		part->setScale(amount, 1);
		part->setAlpha(amount > 0 ? 1.0f : 0.0f);
	}
}

void BattleSlots::Draw(const std::vector<Slot>& data)
{
	for (int k = 0; k < kSlots; ++k) {
		View& view = slots[k];
		if (!view.item)
			continue;
		// A list shorter than the slot count leaves the remaining slots locked, since a default
		// Slot has state 0.
		const Slot slot = k < static_cast<int>(data.size()) ? data[k] : Slot{};
		view.state->setSelectedIndex(slot.state);
		// An unoccupied slot keeps its old pictures and fills, and only a running effect is
		// stopped; the next occupied draw sets them all again.
		if (slot.state != 2) {
			if (view.effect)
				view.effect->stop();
			continue;
		}
		const std::string head = slot.head.empty() ? std::string() : "ui://Texture_Head/" + slot.head;
		view.icon->setIcon(head);
		view.cover->setIcon(head);
		view.quality->setIcon("ui://03_Bag/Hero_Quality" + std::to_string(slot.quality));
		// Without an active skill the head is shown full and the cool-down bar empty, the same
		// values SkillRefresh uses.
		SetFill(view.icon, slot.active ? slot.cooldown : 1.0f);
		SetFill(view.skillCd, slot.active ? slot.cooldown : 0.0f);
	}
}

void BattleSlots::BattleHeroInit()
{
	Draw(Current());
}

void BattleSlots::SkillRefresh()
{
	for (int k = 0; k < kSlots; ++k) {
		View& view = slots[k];
		Hero* hero = HeroIn(k);
		// The drawn state decides here, not the team's current one: a hero who has just joined is
		// skipped until BattleHeroInit redraws the slot.
		if (!view.item || !hero || view.state->selectedIndex() != 2)
			continue;
		SkillManager* skills = WindowAccess::Skills();
		if (skills && skills->IsActiveSkill(*hero)) {
			const float done = CoolDownDone(*hero);
			SetFill(view.skillCd, done);
			SetFill(view.icon, done);
		} else {
			SetFill(view.skillCd, 0.0f);
			SetFill(view.icon, 1.0f);
		}
	}
}

void BattleSlots::PauseInChallenge()
{
	BattleManager* battle = WindowAccess::Battle();
	if (battle && battle->curState != BattleType::Normal)
		if (TimeClock* clock = WindowAccess::Clock())
			clock->ChallengePause(true);
}

void BattleSlots::OnTapped(int slot)
{
	if (slot < 0 || slot >= kSlots || !slots[slot].state)
		return;
	switch (slots[slot].state->selectedIndex()) {
	case 0:
		if (tip)
			tip(LanguageManager::GetString(kLockedText), kLockedTip);
		break;
	case 1:
		PauseInChallenge();
		// The window is opened before the slot index is sent, so a listener that appears with the
		// window can still receive it.
		if (UIManager* ui = UIManager::Instance())
			ui->ShowWind(UIManager::TEAMWIN);
		if (MessageManager* bus = MessageManager::Bus())
			bus->Send(MessageName::MSG_OPENHEROSELECT, MessageData(static_cast<int32_t>(slot)));
		break;
	default: {
		Hero* hero = HeroIn(slot);
		SkillManager* skills = WindowAccess::Skills();
		if (!hero || !skills)
			break;
		if (!skills->IsActiveSkill(*hero)) {
			if (tip)
				tip(LanguageManager::GetString(kNoSkillText), kNoSkillTip);
			break;
		}
		// The effect plays only when the release succeeds, but the refresh below runs either way,
		// so the bars match the skill's state at once.
		if (skills->ReleaseSkill(*hero) && slots[slot].effect)
			slots[slot].effect->play();
		SkillRefresh();
		break;
	}
	}
}

void BattleSlots::StopEffects()
{
	for (View& view : slots)
		if (view.effect)
			view.effect->stop();
}
