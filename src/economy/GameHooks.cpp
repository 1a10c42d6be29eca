/*
 * Holds the storage of the hook slots and the guarded calls through them. The slots are static and
 * shared by the whole process, so a callback stays in place until it is replaced or Reset clears
 * it. Code that calls a slot directly, rather than through Achivement, Task or Save, must test it
 * first, because calling an empty std::function throws.
 */
#include "economy/GameHooks.h"

#include "platform/Engine.h"

std::function<void(int32_t)> GameHooks::onAchivement;
std::function<void(int32_t, int64_t)> GameHooks::onTask;
std::function<void(int32_t)> GameHooks::checkArchive;
std::function<bool()> GameHooks::isArchiveLocked;
std::function<void()> GameHooks::unlockArchiveSystem;
std::function<void(int32_t, bool)> GameHooks::pointShow;
std::function<void()> GameHooks::requestSave;
std::function<void(int32_t)> GameHooks::startBoxTime;
std::function<void(int32_t)> GameHooks::startAdTime;
std::function<void(int32_t)> GameHooks::changeHead;
std::function<void()> GameHooks::refreshAttributeTotal;
std::function<void()> GameHooks::refreshHeroSlot;
std::function<void(bool)> GameHooks::refreshBossSlot;
std::function<std::array<int32_t, 2>(int32_t, int32_t, const std::array<int32_t, 2>&)> GameHooks::bossRewardRule;
std::function<void(std::array<int32_t, 14>&, std::array<float, 14>&)> GameHooks::furnitureAttribute;
std::function<void(std::array<int32_t, 4>&, std::array<float, 4>&)> GameHooks::furnitureReward;
std::function<int32_t(const Archive&)> GameHooks::archiveBuffId;
std::function<std::shared_ptr<Skill>(int32_t)> GameHooks::createSkill;
std::function<void(Hero&)> GameHooks::checkSkillLevel;

void GameHooks::Achivement(int32_t achivementType)
{
	if (onAchivement)
		onAchivement(achivementType);
}

int64_t GameHooks::EarningsCondition(int32_t itemId, int32_t amount)
{
	// The cast to uint32_t keeps a negative amount from spreading its sign bits over the id. Item
	// 2 with amount 500 gives 2 * 2^32 + 500 = 8589935092.
	return (static_cast<int64_t>(itemId) << 32) | static_cast<int64_t>(static_cast<uint32_t>(amount));
}

void GameHooks::Task(int32_t taskType, int64_t condition)
{
	if (onTask)
		onTask(taskType, condition);
}

void GameHooks::Save()
{
	if (requestSave)
		requestSave();
}

// A slot added to the class must be cleared here too, or its callback could outlive the objects it
// captured.
void GameHooks::Reset()
{
	onAchivement = {};
	onTask = {};
	checkArchive = {};
	isArchiveLocked = {};
	unlockArchiveSystem = {};
	pointShow = {};
	requestSave = {};
	startBoxTime = {};
	startAdTime = {};
	changeHead = {};
	refreshAttributeTotal = {};
	refreshHeroSlot = {};
	refreshBossSlot = {};
	bossRewardRule = {};
	furnitureAttribute = {};
	furnitureReward = {};
	archiveBuffId = {};
	createSkill = {};
	checkSkillLevel = {};
}

platform::Preferences& GameHooks::Preferences()
{
	// Static, so the returned reference stays valid after the call. The engine is looked up each
	// time, and values written to the fallback are not carried over to an engine that starts
	// later.
	static platform::Preferences fallback;
	platform::Engine* engine = platform::Engine::current();
	return engine ? engine->preferences() : fallback;
}
