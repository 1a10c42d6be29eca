/*
 * Makes and owns the logic managers and drives their start. Creating the singleton runs Init,
 * InitLater and InitNext in turn; each makes one pass over gameSystems and adds the steps that
 * must sit between passes, such as linking before the first and loading the save before the third.
 * The OnStart pass waits for the first frame. The objects live in `owned` in creation order,
 * gameSystems sets the order of the passes, and the accessors hand out plain pointers to the same
 * objects.
 */
#include "game/GameManager.h"

#include "core/MessageManager.h"
#include "core/StartupError.h"
#include "core/StartupTrace.h"
#include "game/GameWiring.h"

#include "buff/BuffManager.h"
#include "buff/ItemBuffManager.h"
#include "buff/SkillManager.h"
#include "data/DataInit.h"
#include "data/LanguageManager.h"
#include "develop/LeaderManager.h"
#include "develop/TalentManager.h"
#include "economy/ItemManager.h"
#include "economy/RaffleManager.h"
#include "economy/ShopManager.h"
#include "goals/AchivementManager.h"
#include "goals/ArchiveManager.h"
#include "goals/GuideManager.h"
#include "goals/PointManager.h"
#include "goals/TaskManager.h"
#include "hero/HeroManager.h"
#include "level/LevelManager.h"
#include "save/SaveCenter.h"
#include "time/TimeClock.h"

#include "platform/Log.h"

#include <exception>
#include <string>

// Defined here because the header only forward-declares GameWiring, and destroying the unique_ptr
// to it needs the full type.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

// The whole start of the logic managers runs inside the creation of this
// object, so whoever creates it (the preload) gets it back fully started.
void GameManager::OnSingletonCreate()
{
	// A test may build the game without the start-up; the links to the scene's managers are
	// watched all the same.
	GameWiring::WatchScene();
	gameSystems.clear();
	// One try block spans the three stages, so a throw in one skips the rest. If it comes before
	// the InitNex pass is through, isInitNext stays false and onFirstFrame does nothing.
	try {
		Init();
		InitLater();
		InitNext();
	} catch (const std::exception& exception) {
		StartupError::Raise(exception.what());
	} catch (...) {
		StartupError::Raise("start-up stopped by an unknown exception");
	}
}

// The managers stop being reachable the moment the game manager is forgotten, as they were when
// every subsystem looked them up through it.
void GameManager::OnSingletonDestroy()
{
	// Null when a manager's constructor threw before Init reached the wiring.
	if (wiring)
		wiring->Disconnect();
}

void GameManager::onFirstFrame()
{
	if (!isInitNext)
		return;
	RunPass("OnStart", [](GameSystem* system) { system->OnStart(true); });
	// The clock holds a pointer to this flag, so it sees the change without being told.
	isInitOk = true;
	StartupTrace::Note("GameManager.isInitOk");
}

// Hands ownership to `owned` and returns the typed pointer, which stays valid when the vector
// grows because the object itself is on the heap. Only a view of the name is kept, so pass a
// literal. The trace note follows construction: a constructor that throws leaves no "new" entry.
template <class T>
T* GameManager::Make(std::string_view name)
{
	auto system = std::make_unique<T>();
	T* raw = system.get();
	owned.push_back(Owned{name, std::move(system)});
	StartupTrace::Note(std::string("new ") + std::string(name));
	return raw;
}

void GameManager::Init()
{
	// Creation order differs from the list order below (SkillManager is made
	// before BuffManager but runs after it); both orders are part of the rules.
	messageMgrPtr = Make<MessageManager>("MessageManager");
	raffleMgrPtr = Make<RaffleManager>("RaffleManager");
	talentMgrPtr = Make<TalentManager>("TalentManager");
	itemMgrPtr = Make<ItemManager>("ItemManager");
	heroMgrPtr = Make<HeroManager>("HeroManager");
	shopMgrPtr = Make<ShopManager>("ShopManager");
	languageMgrPtr = Make<LanguageManager>("LanguageManager");
	skillMgrPtr = Make<SkillManager>("SkillManager");
	buffMgrPtr = Make<BuffManager>("BuffManager");
	itemBuffMgrPtr = Make<ItemBuffManager>("ItemBuffManager");
	achivementMgrPtr = Make<AchivementManager>("AchivementManager");
	pointMgrPtr = Make<PointManager>("PointManager");
	levelMgrPtr = Make<LevelManager>("LevelManager");
	leaderMgrPtr = Make<LeaderManager>("LeaderManager");
	taskMgrPtr = Make<TaskManager>("TaskManager");
	archiveMgrPtr = Make<ArchiveManager>("ArchiveManager");
	guideMgrPtr = Make<GuideManager>("GuideManager");
	dataInitPtr = Make<DataInit>("DataInit");

	gameSystems.clear();
	// DataInit is made last yet runs first in each pass. A position here is also the index in the
	// log line for a null entry: 8 is the BuffManager, 9 the SkillManager.
	gameSystems = {dataInitPtr, messageMgrPtr, raffleMgrPtr, talentMgrPtr, itemMgrPtr, heroMgrPtr, shopMgrPtr,
		languageMgrPtr, buffMgrPtr, skillMgrPtr, itemBuffMgrPtr, achivementMgrPtr, pointMgrPtr, levelMgrPtr,
		leaderMgrPtr, taskMgrPtr, archiveMgrPtr, guideMgrPtr};

	// Link copies the pointers out of the accessors, so it must follow the last Make, and it must
	// precede the Init pass so that managers can reach each other there.
	wiring = std::make_unique<GameWiring>(*this);
	wiring->Link();
	RunPass("Init", [](GameSystem* system) { system->Init(); });
	// Connect sets the office's callbacks only if the office exists, so it is made before
	// InitLater.
	GameWiring::MakeOffice();
}

void GameManager::InitLater()
{
	RunPass("InitLater", [](GameSystem* system) { system->InitLater(); });
	// The callbacks are set before the save is read, so whatever the load triggers finds them.
	// AfterLoad must follow the load, since it works on the loaded records.
	wiring->Connect();
	isInitLater = true;
	SaveCenter::Instance()->LoadGame();
	wiring->AfterLoad();
}

void GameManager::InitNext()
{
	RunPass("InitNex", [](GameSystem* system) { system->InitNex(); });
	isInitNext = true;
	TimeClock::Instance()->RecordTime();
	// Instance() above may just have made the clock; in that case the LinkClock call inside Link
	// found none, and this one fills the gap.
	wiring->LinkClock();
}

template <class Pass>
void GameManager::RunPass(std::string_view pass, Pass&& call)
{
	for (std::size_t i = 0; i < gameSystems.size(); ++i) {
		GameSystem* system = gameSystems[i];
		if (!system) {
			platform::Log::error("GameManager", "SystemType{0}", i);
			continue;
		}
		// Noted before the call, so if a manager throws, the trace already names it, for example
		// "Init ShopManager".
		StartupTrace::Note(std::string(pass) + " " + std::string(NameOf(system)));
		call(system);
	}
}

// Searches `owned` by address; a null or foreign pointer gives "?".
std::string_view GameManager::NameOf(const GameSystem* system) const
{
	for (const Owned& entry : owned) {
		if (entry.system.get() == system)
			return entry.name;
	}
	return "?";
}

// The accessors lend pointers that `owned` keeps alive. Each returns null until Init has made its
// manager, and stays null if an earlier constructor threw.
DataInit* GameManager::dataInit() const { return dataInitPtr; }
MessageManager* GameManager::MessageMgr() const { return messageMgrPtr; }
RaffleManager* GameManager::RaffleMgr() const { return raffleMgrPtr; }
TalentManager* GameManager::talentMgr() const { return talentMgrPtr; }
ItemManager* GameManager::itemMgr() const { return itemMgrPtr; }
HeroManager* GameManager::heroMgr() const { return heroMgrPtr; }
ShopManager* GameManager::shopMgr() const { return shopMgrPtr; }
LanguageManager* GameManager::languageMgr() const { return languageMgrPtr; }
SkillManager* GameManager::skillMgr() const { return skillMgrPtr; }
BuffManager* GameManager::buffMgr() const { return buffMgrPtr; }
ItemBuffManager* GameManager::itemBuffMgr() const { return itemBuffMgrPtr; }
AchivementManager* GameManager::achivementMgr() const { return achivementMgrPtr; }
PointManager* GameManager::pointMgr() const { return pointMgrPtr; }
LevelManager* GameManager::levelMgr() const { return levelMgrPtr; }
LeaderManager* GameManager::leaderMgr() const { return leaderMgrPtr; }
TaskManager* GameManager::taskMgr() const { return taskMgrPtr; }
ArchiveManager* GameManager::archiveMgr() const { return archiveMgrPtr; }
GuideManager* GameManager::guideMgr() const { return guideMgrPtr; }
