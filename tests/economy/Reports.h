/*
 * Lets a test listen in on what the rules send out, and answer what they ask, without the systems
 * that normally do so. A ReportSpy swaps itself in on the bus for the regular listener of a
 * report, passes what it hears to the test's callback, and swaps the listener back when destroyed.
 * The other doubles each implement one interface by forwarding to an optional std::function, so a
 * test sets only the callbacks it cares about. Doubles are linked by address, so the links have to
 * be emptied before the doubles are gone.
 */
#pragma once

// Doubles for what the rules report to, and ask of, the systems above them.
//
// ReportSpy takes the bus's achievement, task and save reports away from the goals and the
// save (as if those did not listen) and hands them to the test; it gives them back when it
// goes. The links doubles stand in for an interface a subsystem declares; ResetLinks empties
// every subsystem's links, as before a first start.

#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "develop/DevelopLinks.h"
#include "develop/IDevelopArchive.h"
#include "develop/IDevelopBattle.h"
#include "develop/IDevelopClock.h"
#include "economy/EconomyLinks.h"
#include "economy/IEconomySettings.h"
#include "game/GameManager.h"
#include "game/GameWiring.h"
#include "goals/AchivementManager.h"
#include "goals/TaskCondition.h"
#include "goals/TaskManager.h"
#include "hero/HeroLinks.h"
#include "hero/IHeroBattle.h"
#include "hero/IHeroFurniture.h"

#include <array>
#include <cstdint>
#include <functional>

class ReportSpy {
public:
	ReportSpy() = default;
	// The bus holds this object's address, and a copy's destructor would give back reports that
	// the original still holds.
	ReportSpy(const ReportSpy&) = delete;
	ReportSpy& operator=(const ReportSpy&) = delete;
	~ReportSpy()
	{
		MessageManager* bus = MessageManager::Bus();
		GameManager* game = GameManager::Existing();
		// With the bus or the game already gone there is no one to give the reports back to.
		if (!bus || !game)
			return;
		// Only reports that were taken are returned, otherwise the regular listener would be
		// registered a second time. The spy leaves the bus first, so that no message reaches a
		// destroyed object.
		if (tookAchivements) {
			bus->Remove(MessageName::MSG_ACHIVEMENTEVENT, this, &ReportSpy::Achivement);
			if (AchivementManager* achivements = game->achivementMgr())
				bus->Register(MessageName::MSG_ACHIVEMENTEVENT, achivements, &AchivementManager::OnAchivementEvent);
		}
		if (tookTasks) {
			bus->Remove(MessageName::MSG_TASKEVENT, this, &ReportSpy::Task);
			if (TaskManager* tasks = game->taskMgr())
				bus->Register(MessageName::MSG_TASKEVENT, tasks, &TaskManager::OnTaskEvent);
		}
		if (tookSaves) {
			bus->Remove(MessageName::MSG_REQUESTSAVE, this, &ReportSpy::Save);
			// The save request goes to a plain function, so unlike the other two it needs no
			// manager to be present.
			bus->Register(MessageName::MSG_REQUESTSAVE, &GameWiring::RequestSave);
		}
	}

	void TakeAchivements(std::function<void(int32_t type)> heard)
	{
		onAchivement = std::move(heard);
		MessageManager* bus = MessageManager::Bus();
		// Without a game or its manager there is no listener to remove, and the spy simply
		// registers.
		if (GameManager* game = GameManager::Existing(); game && game->achivementMgr())
			bus->Remove(MessageName::MSG_ACHIVEMENTEVENT, game->achivementMgr(), &AchivementManager::OnAchivementEvent);
		bus->Register(MessageName::MSG_ACHIVEMENTEVENT, this, &ReportSpy::Achivement);
		tookAchivements = true;
	}
	void TakeTasks(std::function<void(int32_t type, int64_t condition)> heard)
	{
		onTask = std::move(heard);
		MessageManager* bus = MessageManager::Bus();
		if (GameManager* game = GameManager::Existing(); game && game->taskMgr())
			bus->Remove(MessageName::MSG_TASKEVENT, game->taskMgr(), &TaskManager::OnTaskEvent);
		bus->Register(MessageName::MSG_TASKEVENT, this, &ReportSpy::Task);
		tookTasks = true;
	}
	void TakeSaves(std::function<void()> heard)
	{
		onSave = std::move(heard);
		MessageManager* bus = MessageManager::Bus();
		// Removed before the spy registers, so a request during the test is counted but starts no
		// real save.
		bus->Remove(MessageName::MSG_REQUESTSAVE, &GameWiring::RequestSave);
		bus->Register(MessageName::MSG_REQUESTSAVE, this, &ReportSpy::Save);
		tookSaves = true;
	}

	// Drops the test's callbacks (a test's locals are gone by its tear-down); the reports stay
	// taken until the spy goes.
	void Forget()
	{
		// The took flags stay set, so the destructor still restores the listeners; until then the
		// handlers find an empty function and ignore the message.
		onAchivement = {};
		onTask = {};
		onSave = {};
	}

	// Sends a task report as a rule does: one number, or an earnings report's currency and amount.
	static void ReportTask(int32_t type, int32_t condition)
	{
		MessageManager::Bus()->Send(MessageName::MSG_TASKEVENT, MessageData(std::vector<int32_t>{type, condition}));
	}
	static void ReportEarnings(int32_t type, int32_t itemId, int32_t amount)
	{
		MessageManager::Bus()->Send(MessageName::MSG_TASKEVENT, MessageData(std::vector<int32_t>{type, itemId, amount}));
	}

private:
	void Achivement(const MessageData* data)
	{
		if (onAchivement && data)
			onAchivement(data->intValue);
	}
	void Task(const MessageData* data)
	{
		// A report needs at least a type and one number; anything shorter is dropped.
		if (!onTask || !data || data->intArray.size() < 2)
			return;
		const std::vector<int32_t>& report = data->intArray;
		// Three numbers are an earnings report, whose currency and amount are packed into the one
		// 64-bit condition: {7, 3} is heard as 7 and 3, {7, 1, 500} as 7 and PackReward(1, 500).
		onTask(report[0], report.size() >= 3 ? TaskCondition::PackReward(report[1], report[2]) : report[1]);
	}
	void Save(const MessageData*)
	{
		if (onSave)
			onSave();
	}

	std::function<void(int32_t)> onAchivement;
	std::function<void(int32_t, int64_t)> onTask;
	std::function<void()> onSave;
	bool tookAchivements = false;
	bool tookTasks = false;
	bool tookSaves = false;
};

struct FurnitureDouble : IHeroFurniture {
	// The callbacks write into the caller's arrays; when unset, the arrays stay as they were
	// passed in.
	std::function<void(std::array<int32_t, 14>&, std::array<float, 14>&)> attribute;
	std::function<void(std::array<int32_t, 4>&, std::array<float, 4>&)> reward;
	void FurnitureAttribute(std::array<int32_t, 14>& intValue, std::array<float, 14>& floatValue) const override
	{
		if (attribute)
			attribute(intValue, floatValue);
	}
	void FurnitureReward(std::array<int32_t, 4>& intValue, std::array<float, 4>& floatValue) const override
	{
		if (reward)
			reward(intValue, floatValue);
	}
};

struct HeroBattleDouble : IHeroBattle {
	std::function<void()> refresh;
	void RefreshAttributeTotal() override
	{
		if (refresh)
			refresh();
	}
};

struct DevelopBattleDouble : IDevelopBattle {
	std::function<void()> heroSlot;
	std::function<void(bool)> bossSlot;
	void RefreshHeroSlot() override
	{
		if (heroSlot)
			heroSlot();
	}
	void RefreshBossSlot(bool study) override
	{
		if (bossSlot)
			bossSlot(study);
	}
};

struct ArchiveLockDouble : IDevelopArchive {
	std::function<bool()> locked;
	std::function<void()> unlock;
	// Counts as unlocked when no callback is set.
	bool IsArchiveLocked() const override { return locked && locked(); }
	void UnlockArchiveSystem() override
	{
		if (unlock)
			unlock();
	}
};

// Nothing counts down here: the requested seconds are only handed to the test.
struct ClockDouble : IDevelopClock {
	std::function<void(int32_t)> box;
	std::function<void(int32_t)> ad;
	void StartBoxTime(int32_t seconds) override
	{
		if (box)
			box(seconds);
	}
	void StartAdTime(int32_t seconds) override
	{
		if (ad)
			ad(seconds);
	}
};

struct HeadDouble : IEconomySettings {
	std::function<void(int32_t)> head;
	void ChangeHead(int32_t heroId) override
	{
		if (head)
			head(heroId);
	}
};

inline void ResetLinks()
{
	// Call it before a test starts and again at its end, or a link could still point at a double
	// that no longer exists.
	GameWiring::ForgetAll();
}
