#pragma once

// The narrow calls the economy, the roster, the talents and the leader make into systems that
// are built elsewhere: achievement and daily-task events, the codex, the save, the clock's
// countdowns, the battle team, the furniture bonuses, skills and the settings' head picture.
// Each is one plain function slot; an empty slot means "nobody listens yet" and the call is
// skipped, so the rules here run headless and tests can watch every call. The owners fill
// their slots when they start. Reset() empties every slot (tests, and a new run).
//
// Also the one place that reaches the preference store, so that the counters "gotOrder" and
// "itemgotOrder" live outside the save file and survive a new game.

#include "platform/Preferences.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Archive;
class Hero;
class Skill;

class GameHooks {
public:
	// Achievement kinds the rules report (their stored values).
	static constexpr int32_t kHeroGot = 1;
	static constexpr int32_t kHeroQuality = 2;
	static constexpr int32_t kCurrencyGot = 3;
	static constexpr int32_t kOpenSlot = 4;
	static constexpr int32_t kBuyItem = 6;
	static constexpr int32_t kHeroLeve = 7;
	static constexpr int32_t kHeroFetter = 8;

	// Daily-task kinds the rules report (their stored values).
	static constexpr int32_t kTaskLivingReward = 2;
	static constexpr int32_t kTaskRaffle = 4;
	static constexpr int32_t kTaskTalentStudy = 5;
	static constexpr int32_t kTaskStageUp = 6;
	static constexpr int32_t kTaskLevelUp = 7;
	static constexpr int32_t kTaskClearAttribute = 8;

	// The red-point system of the leader's gift box.
	static constexpr int32_t kSystemTalent = 3;

	// Goals.
	static std::function<void(int32_t achivementType)> onAchivement;
	static std::function<void(int32_t taskType, int64_t condition)> onTask;
	static std::function<void(int32_t itemId)> checkArchive;
	static std::function<bool()> isArchiveLocked;
	static std::function<void()> unlockArchiveSystem;
	// The red point of a system; without a listener the bus gets "SystemRedPoint" itself.
	static std::function<void(int32_t systemType, bool show)> pointShow;

	// Save and clock.
	static std::function<void()> requestSave;
	static std::function<void(int32_t seconds)> startBoxTime;
	static std::function<void(int32_t seconds)> startAdTime;

	// Settings.
	static std::function<void(int32_t heroId)> changeHead;

	// Battle team.
	static std::function<void()> refreshAttributeTotal;
	static std::function<void()> refreshHeroSlot;
	static std::function<void(bool study)> refreshBossSlot;
	// The boss-challenge reward of one kind 1..5 for a streamer: [item id, amount].
	static std::function<std::array<int32_t, 2>(int32_t kind, int32_t heroId, const std::array<int32_t, 2>& bossAttribute)>
		bossRewardRule;

	// Furniture and codex bonuses, added into the arrays given (14 attribute slots, 4 currency slots).
	static std::function<void(std::array<int32_t, 14>& intValue, std::array<float, 14>& floatValue)> furnitureAttribute;
	static std::function<void(std::array<int32_t, 4>& intValue, std::array<float, 4>& floatValue)> furnitureReward;
	static std::function<int32_t(const Archive& archive)> archiveBuffId;

	// Skills: a new streamer's skill, and a streamer's level changed, so its skill level may have.
	static std::function<std::shared_ptr<Skill>(int32_t heroId)> createSkill;
	static std::function<void(Hero& hero)> checkSkillLevel;

	// The calls themselves: each does nothing while its slot is empty.
	static void Achivement(int32_t achivementType);
	static void Task(int32_t taskType, int64_t condition);
	// A live-earnings report names its currency as well as the amount, since a task counts one
	// currency only: the item id in the high 32 bits, the amount in the low ones.
	static int64_t EarningsCondition(int32_t itemId, int32_t amount);
	static void Save();

	static void Reset();

	// The engine's preference store (a private one when no engine runs).
	static platform::Preferences& Preferences();
};
