#pragma once

// The owner of the eighteen logic managers and of their start-up; the wiring finds the managers
// through its accessors and hands each subsystem the ones it uses. Created
// last by the preload (or by the first Instance() call), it makes the managers
// and runs, in the fixed list order of gameSystems:
//   Init on every manager; InitLater on every manager (isInitLater); the save
//   centre loads the save; InitNex on every manager (isInitNext); the clock
//   records the time; and on its first frame OnStart(true) on every manager,
//   after which isInitOk is set.
// A null entry met in a pass is logged as "SystemType<index>" and skipped. An
// exception out of a pass (a table that fails to load) stops the start there:
// it is recorded as the start-up error and isInitOk never becomes true.

#include "core/GameSystem.h"
#include "core/SceneSingleton.h"

#include <memory>
#include <string_view>
#include <vector>

class DataInit;
class MessageManager;
class RaffleManager;
class TalentManager;
class ItemManager;
class HeroManager;
class ShopManager;
class LanguageManager;
class SkillManager;
class BuffManager;
class ItemBuffManager;
class AchivementManager;
class PointManager;
class LevelManager;
class LeaderManager;
class TaskManager;
class ArchiveManager;
class GuideManager;
class GameWiring;

class GameManager : public SceneSingleton<GameManager> {
public:
	static constexpr std::string_view kName = "GameManager";

	GameManager();
	~GameManager() override;

	// The managers.
	DataInit* dataInit() const;
	MessageManager* MessageMgr() const;
	RaffleManager* RaffleMgr() const;
	TalentManager* talentMgr() const;
	ItemManager* itemMgr() const;
	HeroManager* heroMgr() const;
	ShopManager* shopMgr() const;
	LanguageManager* languageMgr() const;
	SkillManager* skillMgr() const;
	BuffManager* buffMgr() const;
	ItemBuffManager* itemBuffMgr() const;
	AchivementManager* achivementMgr() const;
	PointManager* pointMgr() const;
	LevelManager* levelMgr() const;
	LeaderManager* leaderMgr() const;
	TaskManager* taskMgr() const;
	ArchiveManager* archiveMgr() const;
	GuideManager* guideMgr() const;

	// The name of a manager as the start-up trace and the logs give it.
	std::string_view NameOf(const GameSystem* system) const;

protected:
	void OnSingletonCreate() override;
	void OnSingletonDestroy() override;
	void onFirstFrame() override;

private:
	void Init();
	void InitLater();
	void InitNext();
	template <class Pass>
	void RunPass(std::string_view pass, Pass&& call);
	template <class T>
	T* Make(std::string_view name);

public:
	std::vector<GameSystem*> gameSystems;
	bool isInitLater = false;
	bool isInitNext = false;
	bool isInitOk = false;

private:
	struct Owned {
		std::string_view name;
		std::unique_ptr<GameSystem> system;
	};
	std::vector<Owned> owned;
	// After the managers, so it lets go of them while they still exist.
	std::unique_ptr<GameWiring> wiring;

	DataInit* dataInitPtr = nullptr;
	MessageManager* messageMgrPtr = nullptr;
	RaffleManager* raffleMgrPtr = nullptr;
	TalentManager* talentMgrPtr = nullptr;
	ItemManager* itemMgrPtr = nullptr;
	HeroManager* heroMgrPtr = nullptr;
	ShopManager* shopMgrPtr = nullptr;
	LanguageManager* languageMgrPtr = nullptr;
	SkillManager* skillMgrPtr = nullptr;
	BuffManager* buffMgrPtr = nullptr;
	ItemBuffManager* itemBuffMgrPtr = nullptr;
	AchivementManager* achivementMgrPtr = nullptr;
	PointManager* pointMgrPtr = nullptr;
	LevelManager* levelMgrPtr = nullptr;
	LeaderManager* leaderMgrPtr = nullptr;
	TaskManager* taskMgrPtr = nullptr;
	ArchiveManager* archiveMgrPtr = nullptr;
	GuideManager* guideMgrPtr = nullptr;
};
