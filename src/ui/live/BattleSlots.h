#pragma once

// The live room's three streamer slots ("List_battleHero" in "Label_battleMenu") drawn from the
// battle team: locked (a tap says where slots are unlocked), open (a tap goes to the team
// window for that slot, with time paused during a challenge) and occupied (the streamer's head
// over its darkened copy, its quality frame and its skill's cool-down; a tap releases an active
// skill and plays the release effect "SkillClick" in the slot's holder). The slots redraw on
// "RefreshBattleHero" and their cool-downs on "RefreshSkillCD" (the helper registers itself on
// the bus for the whole run).

#include "ui/framework/StripClip.h"

#include "battle/HeroSlot.h"

#include "toolkit/Color.h"
#include "toolkit/Component.h"
#include "toolkit/Controller.h"
#include "toolkit/List.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Hero;
class MessageData;
class WindowParts;

class BattleSlots {
public:
	static constexpr int kSlots = kHeroSlots;
	static constexpr int32_t kLockedText = 60230;
	static constexpr int32_t kNoSkillText = 60231;
	static constexpr toolkit::Color kLockedTip{255, 122, 122, 255};
	static constexpr toolkit::Color kNoSkillTip = toolkit::Color::white();

	// One slot as the battle team gives it: 0 locked, 1 open, 2 occupied.
	struct Slot {
		int state = 0;
		std::string head; // picture name of the streamer's head
		int quality = 1;
		bool active = false;
		float cooldown = 1; // share of the skill cool-down done, 1 = ready
	};
	struct View {
		toolkit::Component* item = nullptr;
		toolkit::Controller* state = nullptr;
		toolkit::Component* icon = nullptr;
		toolkit::Component* cover = nullptr;
		toolkit::Component* quality = nullptr;
		toolkit::Component* skillCd = nullptr;
		toolkit::Component* holder = nullptr;
		StripClip* effect = nullptr;
	};
	using Tip = std::function<void(const std::string& text, toolkit::Color color)>;

	BattleSlots() = default;
	~BattleSlots();
	BattleSlots(const BattleSlots&) = delete;
	BattleSlots& operator=(const BattleSlots&) = delete;

	// Finds the slots under the battle menu and wires their taps; `tip` shows the coloured tips.
	void Bind(toolkit::Component* battleMenu, WindowParts& parts, Tip tip);
	void Listen();

	// Drawing.
	void BattleHeroInit();
	void SkillRefresh();
	void Draw(const std::vector<Slot>& data);
	static std::vector<Slot> Current();
	// The share of `hero`'s skill cool-down that is done: 1 for a skill that is not active.
	static float CoolDownDone(const Hero& hero);
	static void SetFill(toolkit::Component* part, float amount);

	// Taps and effects.
	void OnTapped(int slot);
	void StopEffects();

	void OnRefreshBattleHero(const MessageData* data);
	void OnRefreshSkillCD(const MessageData* data);

private:
	static Hero* HeroIn(int slot);
	static void PauseInChallenge();

	toolkit::Component* root = nullptr;
	toolkit::List* heroList = nullptr;
	std::array<View, kSlots> slots{};
	Tip tip;
	bool listening = false;
};
