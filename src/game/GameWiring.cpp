/*
 * Joins the logic managers to the rest of the game, so that the other folders reach them through
 * link structs and small interfaces. Link fills the structs with manager pointers before the first
 * pass; Connect then creates the adapters and installs the callbacks that need scene objects.
 * WatchScene keeps the scene-side half of the links up to date, independent of any one game.
 * Taking down has two steps: Disconnect clears what Link set, and the destructor removes what
 * Connect set while the managers still exist.
 */
#include "game/GameWiring.h"

#include "game/GameManager.h"

#include "ads/AdLinks.h"
#include "ads/AdManager.h"
#include "assets/AssetManager.h"
#include "assets/ResourceManager.h"
#include "battle/BattleLinks.h"
#include "battle/BattleManager.h"
#include "battle/BattleType.h"
#include "battle/DanmakuManager.h"
#include "battle/HeroLiveManager.h"
#include "buff/BuffLinks.h"
#include "buff/BuffManager.h"
#include "buff/ItemBuffManager.h"
#include "buff/SkillCoolDown.h"
#include "buff/SkillManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "develop/DevelopLinks.h"
#include "develop/IDevelopClock.h"
#include "develop/LeaderManager.h"
#include "develop/TalentManager.h"
#include "economy/EconomyLinks.h"
#include "economy/IEconomySettings.h"
#include "economy/Item.h"
#include "economy/ItemManager.h"
#include "economy/RaffleManager.h"
#include "economy/ShopManager.h"
#include "data/LanguageManager.h"
#include "game/GameEnter.h"
#include "game/LanguageSwitch.h"
#include "goals/GuideManager.h"
#include "goals/IGuideProgress.h"
#include "goals/IGuideSave.h"
#include "goals/AchivementManager.h"
#include "goals/ArchiveManager.h"
#include "goals/GoalLinks.h"
#include "goals/PointManager.h"
#include "goals/TaskManager.h"
#include "hero/Hero.h"
#include "hero/HeroLinks.h"
#include "hero/HeroManager.h"
#include "level/LevelLinks.h"
#include "level/LevelManager.h"
#include "office/MapManager.h"
#include "office/OfficeLinks.h"
#include "save/ISaveSettings.h"
#include "save/SaveCenter.h"
#include "save/SaveLinks.h"
#include "time/TimeClock.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/GuideWin.h"
#include "ui/framework/WindowLinks.h"
#include "ui/windows/SettingManager.h"

#include "core/LogUtil.h"

namespace {

// Lets the clock drive the shop through an interface. Like the other adapters that hold a
// reference, it must be out of the clock's links before its manager is destroyed, which the
// wiring's destructor sees to.
class ShopLink : public IClockShop {
public:
	explicit ShopLink(ShopManager& shop) : shop(shop) {}
	void RefreshGoods() override
	{
		LogUtil::Log("Shop", "the clock refreshes the goods");
		shop.RefreshGoods();
	}
	// Read from the shop on each call, so the clock gets the present state and not the one at
	// connection time.
	bool IsShowShop() const override { return shop.isShowShop; }

private:
	ShopManager& shop;
};

class LeaderLink : public IClockLeader {
public:
	explicit LeaderLink(LeaderManager& leader) : leader(leader) {}
	void RefreshBox() override
	{
		LogUtil::Log("Leader", "the gift box is ready");
		leader.RefreshBox();
	}
	void RefreshAd() override { leader.RefreshAd(); }

private:
	LeaderManager& leader;
};

class TasksLink : public IClockTasks {
public:
	explicit TasksLink(TaskManager& tasks) : tasks(tasks) {}
	// The slot number is passed on as it comes; this adapter checks no range, so a caller should
	// stay below TaskSlotCount.
	int32_t TaskSlotCount() const override { return tasks.TaskSlotCount(); }
	int32_t TaskTime(int32_t select) const override { return tasks.TaskTime(select); }
	void SetTaskTime(int32_t select, int32_t seconds) override { tasks.SetTaskTime(select, seconds); }
	void ResetTask(int32_t select) override { tasks.ResetTask(select); }

private:
	TaskManager& tasks;
};

// A revival is reported under the kind of fight it saved, which the battle knows.
class AdContext : public IAdRewardContext {
public:
	explicit AdContext(GameManager& game) : game(game) {}
	// Level 1 stands in when there is no leader manager.
	int32_t LeaderLevel() const override { return game.leaderMgr() ? game.leaderMgr()->Level() : 1; }
	bool IsBossChallenge() const override
	{
		// Existing, not Instance: asking about the fight must not create a battle. Without one the
		// answer is false.
		const BattleManager* battle = BattleManager::Existing();
		return battle && battle->curState == BattleType::Boss;
	}
	int32_t SelectedHeroId() const override
	{
		HeroManager* heroes = game.heroMgr();
		// 0 means that no hero is selected or that there is no hero manager.
		return heroes && heroes->selectHero ? heroes->selectHero->id : 0;
	}

private:
	GameManager& game;
};

class GuideSaveLink : public IGuideSave {
public:
	void SaveGame() override
	{
		// With no save centre the request is dropped; the guide is not told.
		if (SaveCenter* save = SaveCenter::Existing())
			save->SaveOn(SaveTrigger::GuideFinished);
	}
	void OnAutoSave() override
	{
		if (SaveCenter* save = SaveCenter::Existing())
			save->OnAutoSave();
	}
};

// Answers from the managers' current state and stores nothing itself, so the answers also hold
// right after a load. A missing manager counts as no progress.
class GuideProgressLink : public IGuideProgress {
public:
	explicit GuideProgressLink(GameManager& game) : game(game) {}
	bool HasStreamer() const override { return game.heroMgr() && !game.heroMgr()->heroList.empty(); }
	bool HasPassedLevel() const override { return game.levelMgr() && game.levelMgr()->GetFinishedCount(1) > 0; }
	// Before the office stands again it holds the list the save gave it.
	bool HasPlacedTile() const override
	{
		MapManager* office = MapManager::Existing();
		return office && !office->SaveTileList().empty();
	}

private:
	GameManager& game;
};

// Looks the guide up at the moment of the call, so callbacks that outlive a game never hold a
// stale pointer. Null when no game is running.
GuideManager* RunningGuide()
{
	GameManager* game = GameManager::Existing();
	return game ? game->guideMgr() : nullptr;
}
// The leader's countdowns restart on the clock.
class ClockLink : public IDevelopClock {
public:
	void StartBoxTime(int32_t seconds) override
	{
		if (TimeClock* clock = TimeClock::Existing()) {
			// The seconds go in first because the countdown call takes no argument. With no clock
			// the request is lost.
			clock->giftBoxRefreshTime = seconds;
			clock->GiftBoxCd();
		}
	}
	void StartAdTime(int32_t seconds) override
	{
		if (TimeClock* clock = TimeClock::Existing()) {
			clock->adFrefreshTime = seconds;
			clock->LeaderAdCd();
		}
	}
};

// The raffle's free streamer becomes the head picture of the settings.
class HeadLink : public IEconomySettings {
public:
	void ChangeHead(int32_t heroId) override
	{
		if (SettingManager* settings = SettingManager::Instance())
			settings->ChangeHead(heroId);
	}
};

// The settings belong to the windows, above the save; the record reaches them through this.
class SettingsLink : public ISaveSettings {
public:
	bool Head(int32_t& head) const override
	{
		// Reading must not bring the settings into being: if they do not exist, the result is
		// false and `head` keeps the caller's value.
		SettingManager* settings = SettingManager::Existing();
		if (!settings)
			return false;
		head = settings->curHead;
		return true;
	}
	bool SetHead(int32_t head) override
	{
		// Writing does go through Instance, unlike reading, so a head restored before anything has
		// used the settings still has a place to go.
		SettingManager* settings = SettingManager::Instance();
		if (!settings)
			return false;
		settings->curHead = head;
		return true;
	}
};

// The game-side links change with the game manager; the scene-side ones follow their managers
// (WatchScene) and are kept: only the game-side part of a folder's links is assigned.
template <class GameSide, class Links>
void SetGameSide(Links& links, const GameSide& game)
{
	// The cast picks the GameSide base inside the links, so the assignment copies only that part.
	// For SaveLinks the hero manager is replaced while clock, battle, danmaku and office stay.
	// Callers name GameSide explicitly because it cannot be deduced from a braced list.
	static_cast<GameSide&>(links) = game;
}

} // namespace

// Owns the adapters whose plain addresses are handed out. The three held by value exist from
// construction, which Link needs as it passes on the address of `settings`; the pointers stay null
// until Connect fills them. The struct is on the heap, so the addresses do not move.
struct GameWiring::Links {
	SettingsLink settings;
	ClockLink clock;
	HeadLink head;
	std::unique_ptr<ShopLink> shop;
	std::unique_ptr<LeaderLink> leader;
	std::unique_ptr<TasksLink> tasks;
	std::unique_ptr<AdContext> adContext;
	std::unique_ptr<LanguageSwitch> language;
	std::unique_ptr<GuideWin> guideLayer;
	std::unique_ptr<GuideSaveLink> guideSave;
	std::unique_ptr<GuideProgressLink> guideProgress;
};

GameWiring::GameWiring(GameManager& game) : game(game), links(std::make_unique<Links>()) {}

GameWiring::~GameWiring()
{
	// A slot is emptied only if it still holds this wiring's adapter, so one that a newer game has
	// put there survives. If Connect never ran, the adapters are null and the comparison at most
	// replaces null with null.
	if (TimeClock* clock = TimeClock::Existing()) {
		if (clock->links.shop == links->shop.get())
			clock->links.shop = nullptr;
		if (clock->links.leader == links->leader.get())
			clock->links.leader = nullptr;
		if (clock->links.tasks == links->tasks.get())
			clock->links.tasks = nullptr;
	}
	if (AdManager* ads = AdManager::Existing(); ads && ads->context == links->adContext.get())
		ads->context = nullptr;
	if (UIManager::languageSwitch == links->language.get())
		UIManager::languageSwitch = nullptr;
	if (MapManager* map = MapManager::Existing()) {
		map->offlineTime = {};
		map->startGuide = {};
	}
	// The guide outlives the wiring and holds plain pointers to adapters that are freed right
	// after this body.
	if (GuideManager* guide = game.guideMgr()) {
		guide->layer = nullptr;
		guide->save = nullptr;
		guide->progress = nullptr;
	}
	// Undoes the registration made in Connect; the same function address identifies the handler.
	if (MessageManager* bus = game.MessageMgr())
		bus->Remove(MessageName::MSG_REQUESTSAVE, &GameWiring::RequestSave);
	if (DevelopLinks::Get().clock == &links->clock)
		DevelopLinks::Get().clock = nullptr;
	if (EconomyLinks::Get().settings == &links->head)
		EconomyLinks::Get().settings = nullptr;
	if (TaskManager* tasks = game.taskMgr())
		tasks->taskReset = {};
	// This callback captures the game by reference, so it must not remain once the game goes.
	if (ItemBuffManager* bonuses = game.itemBuffMgr())
		bonuses->placedFurniture = {};
}

// Needs all managers made, as it copies their pointers; a manager replaced later would not be
// noticed here.
void GameWiring::Link()
{
	GameManager& g = game;
	MessageManager::UseAsBus(g.MessageMgr());
	// Field by field: the links that the skills, the furniture, the codex and the battle connect
	// themselves are theirs.
	HeroLinks& hero = HeroLinks::Get();
	hero.heroMgr = g.heroMgr();
	hero.itemMgr = g.itemMgr();
	hero.leader = g.leaderMgr();
	hero.talents = g.talentMgr();
	EconomyLinks& economy = EconomyLinks::Get();
	economy.itemMgr = g.itemMgr();
	economy.roster = g.heroMgr();
	DevelopLinks& develop = DevelopLinks::Get();
	develop.itemMgr = g.itemMgr();
	develop.talentMgr = g.talentMgr();
	// These four structs are replaced whole and by position, so the values must follow the order
	// of the fields in each struct.
	BuffLinks::Get() = {g.heroMgr(), g.itemMgr()};
	LevelLinks::Get() = {g.heroMgr()};
	GoalLinks::Get() = {g.heroMgr(), g.itemMgr(), g.shopMgr(), g.leaderMgr(), g.pointMgr(), g.taskMgr()};
	OfficeLinks::Get() = {g.itemMgr(), g.heroMgr(), g.archiveMgr()};
	// The battle gets the address of isInitNext, not its value, which is still false at this
	// point.
	SetGameSide<BattleGameSide>(BattleLinks::Get(),
		{g.heroMgr(), g.itemMgr(), g.talentMgr(), g.leaderMgr(), g.levelMgr(), g.buffMgr(), &g.isInitNext});
	SetGameSide<SaveGameSide>(SaveLinks::Get(), {g.heroMgr(), g.itemMgr(), g.shopMgr(), g.RaffleMgr(), g.talentMgr(), g.leaderMgr(),
		g.levelMgr(), g.achivementMgr(), g.archiveMgr(), g.taskMgr(), g.guideMgr(), &links->settings});
	SetGameSide<WindowGameSide>(WindowLinks::Get(), {g.heroMgr(), g.itemMgr(), g.shopMgr(), g.RaffleMgr(), g.talentMgr(), g.leaderMgr(),
		g.levelMgr(), g.achivementMgr(), g.archiveMgr(), g.taskMgr(), g.guideMgr(), g.buffMgr(), g.itemBuffMgr(),
		g.skillMgr()});
	LinkClock();
}

// Passes the flag's address so that the clock notices when the first frame sets it. Does nothing
// without a clock; calling it again is harmless, and the start does so once the clock is sure to
// exist.
void GameWiring::LinkClock()
{
	if (TimeClock* clock = TimeClock::Existing())
		clock->links.isInitOk = &game.isInitOk;
}

// Called when the singleton is forgotten, ahead of the destructor. The clock in DevelopLinks and
// the settings in EconomyLinks are left alone here because the destructor removes them.
void GameWiring::Disconnect()
{
	// Only this game's own bus is withdrawn; if another has taken its place, it stays.
	if (MessageManager::Bus() == game.MessageMgr())
		MessageManager::UseAsBus(nullptr);
	HeroLinks& hero = HeroLinks::Get();
	hero.heroMgr = nullptr;
	hero.itemMgr = nullptr;
	hero.leader = nullptr;
	hero.talents = nullptr;
	EconomyLinks& economy = EconomyLinks::Get();
	economy.itemMgr = nullptr;
	economy.roster = nullptr;
	DevelopLinks& develop = DevelopLinks::Get();
	develop.itemMgr = nullptr;
	develop.talentMgr = nullptr;
	BuffLinks::Get() = {};
	LevelLinks::Get() = {};
	GoalLinks::Get() = {};
	OfficeLinks::Get() = {};
	// An empty value resets the game-side fields to their defaults; the scene-side ones still
	// follow their managers.
	SetGameSide<BattleGameSide>(BattleLinks::Get(), {});
	SetGameSide<SaveGameSide>(SaveLinks::Get(), {});
	SetGameSide<WindowGameSide>(WindowLinks::Get(), {});
	if (TimeClock* clock = TimeClock::Existing(); clock && clock->links.isInitOk == &game.isInitOk)
		clock->links.isInitOk = nullptr;
}

// Goes further than Disconnect: the hero, economy and develop links are reset whole, including
// fields that other subsystems connected. The scene-side parts of the battle, save and window
// links are still kept, since WatchScene looks after those.
void GameWiring::ForgetAll()
{
	HeroLinks::Get() = {};
	EconomyLinks::Get() = {};
	DevelopLinks::Get() = {};
	BuffLinks::Get() = {};
	LevelLinks::Get() = {};
	GoalLinks::Get() = {};
	OfficeLinks::Get() = {};
	SetGameSide<BattleGameSide>(BattleLinks::Get(), {});
	SetGameSide<SaveGameSide>(SaveLinks::Get(), {});
	SetGameSide<WindowGameSide>(WindowLinks::Get(), {});
}

// Both GameBoot::Start and the game manager's creation call this, so it must bear repeating: the
// callbacks capture nothing and only store the pointer they are given, and the lines after them
// assign the same values again.
void GameWiring::WatchScene()
{
	TimeClock::Watch([](TimeClock* clock) {
		AdLinks::Get().clock = clock;
		BattleLinks::Get().clock = clock;
		SaveLinks::Get().clock = clock;
		WindowLinks::Get().clock = clock;
	});
	BattleManager::Watch([](BattleManager* battle) {
		SaveLinks::Get().battle = battle;
		WindowLinks::Get().battle = battle;
	});
	DanmakuManager::Watch([](DanmakuManager* danmaku) {
		SaveLinks::Get().danmaku = danmaku;
		WindowLinks::Get().danmaku = danmaku;
	});
	MapManager::Watch([](MapManager* office) {
		SaveLinks::Get().office = office;
		WindowLinks::Get().office = office;
	});
	HeroLiveManager::Watch([](HeroLiveManager* live) { WindowLinks::Get().heroLive = live; });
	AdManager::Watch([](AdManager* ads) { WindowLinks::Get().ads = ads; });
	SaveCenter::Watch([](SaveCenter* save) { WindowLinks::Get().save = save; });
	AssetManager::Watch([](AssetManager* assets) { WindowLinks::Get().assets = assets; });
	ResourceManager::Watch([](ResourceManager* resources) { WindowLinks::Get().resources = resources; });
	// Function addresses, not calls: nothing is created here. Whoever holds one can bring up the
	// manager when it is needed, without knowing its class.
	BattleLinks::Get().coolDown = &SkillCoolDown::Instance;
	SaveLinks& save = SaveLinks::Get();
	save.makeClock = &TimeClock::Instance;
	save.makeBattle = &BattleManager::Instance;
	save.makeOffice = &MapManager::Instance;
	WindowLinks::Get().makeResources = &ResourceManager::Instance;
}

// A rule that changed something worth keeping asks for a save on the bus.
void GameWiring::RequestSave(const MessageData*)
{
	// The message's data is ignored, and with no save centre the request is dropped.
	if (SaveCenter* save = SaveCenter::Existing())
		save->SystemSave();
}

void GameWiring::AfterLoad()
{
	const std::string now = LanguageManager::CurrentLanguage();
	// The current language is skipped and each other one is handed on in turn. With "en" set and a
	// list of "ch" and "en", there is one call, for "ch".
	for (const std::string& other : LanguageManager::Languages())
		if (other != now)
			LanguageSwitch::RetranslateRecords(game, other);
}

void GameWiring::MakeOffice()
{
	MapManager::Instance();
}

void GameWiring::Connect()
{
	// Every call below looks its scene-side manager up at the moment it is made: the scene
	// objects live as long as the engine, which a test may end before the game manager.
	if (MessageManager* bus = game.MessageMgr())
		bus->Register(MessageName::MSG_REQUESTSAVE, &GameWiring::RequestSave);
	DevelopLinks::Get().clock = &links->clock;
	EconomyLinks::Get().settings = &links->head;

	// The clock has to exist by now: one made later would get isInitOk through LinkClock but none
	// of these three adapters. A missing manager leaves its slot as it was.
	if (TimeClock* clock = TimeClock::Existing()) {
		if (ShopManager* shop = game.shopMgr()) {
			links->shop = std::make_unique<ShopLink>(*shop);
			clock->links.shop = links->shop.get();
		}
		if (LeaderManager* leader = game.leaderMgr()) {
			links->leader = std::make_unique<LeaderLink>(*leader);
			clock->links.leader = links->leader.get();
		}
		if (TaskManager* tasks = game.taskMgr()) {
			links->tasks = std::make_unique<TasksLink>(*tasks);
			clock->links.tasks = links->tasks.get();
			// The opposite direction to TasksLink: here the task manager tells the clock which
			// slot's countdown to reset.
			tasks->taskReset = [](int32_t select) {
				if (TimeClock* countdown = TimeClock::Existing())
					countdown->TaskReset(select);
			};
		}
	}

	if (GuideManager* guide = game.guideMgr()) {
		// The wiring keeps ownership and the guide only borrows the three, which is why the
		// destructor sets them back to null.
		links->guideLayer = std::make_unique<GuideWin>();
		links->guideSave = std::make_unique<GuideSaveLink>();
		links->guideProgress = std::make_unique<GuideProgressLink>(game);
		guide->layer = links->guideLayer.get();
		guide->save = links->guideSave.get();
		guide->progress = links->guideProgress.get();
		// The handler outlives this game in the title's list; it finds the guide of the game
		// running when the button is pressed.
		GameEnter::onStart.push_back([] {
			if (GuideManager* running = RunningGuide())
				running->OnGameStart();
		});
	}

	links->language = std::make_unique<LanguageSwitch>(game, game.engine().preferences());
	UIManager::languageSwitch = links->language.get();

	// Made even when there is no ad manager; it is then simply not attached to anything.
	links->adContext = std::make_unique<AdContext>(game);
	if (AdManager* ads = AdManager::Existing())
		ads->context = links->adContext.get();

	// Present in a normal start because MakeOffice ran at the end of Init. Without an office the
	// offline, guide and furniture callbacks are all skipped.
	if (MapManager* map = MapManager::Existing()) {
		// Once the saved office stands again the clock settles the offline time; it no longer
		// asks for it on its own.
		map->offlineTime = [] {
			if (TimeClock* clock = TimeClock::Existing())
				clock->OfflineTime();
		};
		// Switched off only where the office callback above replaces it; with no office the
		// clock's flag is left untouched.
		if (TimeClock* clock = TimeClock::Existing())
			clock->offlineAtStart = false;
		map->startGuide = [] {
			if (GuideManager* guide = RunningGuide())
				guide->StartGuide();
		};
		if (ItemBuffManager* bonuses = game.itemBuffMgr()) {
			// The office says which furniture stands and how many copies; the in-use records
			// carry each one's bonus row.
			bonuses->placedFurniture = [&game = game] {
				ItemBuffManager::PlacedList list;
				MapManager* office = MapManager::Existing();
				ItemManager* items = game.itemMgr();
				// An empty list, meaning no furniture bonuses, when either side is missing.
				if (!office || !items)
					return list;
				const std::vector<std::pair<int32_t, int32_t>>& counts = office->FurnitureCounts();
				list.reserve(counts.size());
				for (const auto& [id, copies] : counts) {
					// Null when the id has no in-use record. The second test below covers a record
					// whose pointer is empty; either way the furniture is left out, so three
					// counted ids with one lacking a record give two entries.
					const std::shared_ptr<Item>* used = items->itemOnUse.find(id);
					// Each entry points at the item's own bonus row instead of copying it, so the
					// list is valid only while the in-use items live. A piece standing three times
					// is one entry with 3 copies, not three entries.
					if (used && *used)
						list.push_back({&(*used)->buffInfo, copies});
				}
				return list;
			};
		}
	}
}
