#include "game/GameWiring.h"

#include "core/GameManager.h"

#include "ads/AdManager.h"
#include "battle/BattleManager.h"
#include "battle/BattleType.h"
#include "buff/ItemBuffManager.h"
#include "develop/LeaderManager.h"
#include "economy/GameHooks.h"
#include "economy/Item.h"
#include "economy/ItemManager.h"
#include "economy/ShopManager.h"
#include "data/LanguageManager.h"
#include "game/LanguageSwitch.h"
#include "goals/TaskManager.h"
#include "hero/Hero.h"
#include "hero/HeroManager.h"
#include "office/MapManager.h"
#include "save/SaveCenter.h"
#include "time/TimeClock.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/SettingManager.h"

#include "core/LogUtil.h"

namespace {

class ShopLink : public IClockShop {
public:
	explicit ShopLink(ShopManager& shop) : shop(shop) {}
	void RefreshGoods() override
	{
		LogUtil::Log("Shop", "the clock refreshes the goods");
		shop.RefreshGoods();
	}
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
	int32_t LeaderLevel() const override { return game.leaderMgr() ? game.leaderMgr()->Level() : 1; }
	bool IsBossChallenge() const override
	{
		const BattleManager* battle = BattleManager::Existing();
		return battle && battle->curState == BattleType::Boss;
	}
	int32_t SelectedHeroId() const override
	{
		HeroManager* heroes = game.heroMgr();
		return heroes && heroes->selectHero ? heroes->selectHero->id : 0;
	}

private:
	GameManager& game;
};

} // namespace

struct GameWiring::Links {
	std::unique_ptr<ShopLink> shop;
	std::unique_ptr<LeaderLink> leader;
	std::unique_ptr<TasksLink> tasks;
	std::unique_ptr<AdContext> adContext;
	std::unique_ptr<LanguageSwitch> language;
};

GameWiring::GameWiring(GameManager& game) : game(game), links(std::make_unique<Links>()) {}

GameWiring::~GameWiring()
{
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
	if (MapManager* map = MapManager::Existing())
		map->offlineTime = {};
	GameHooks::requestSave = {};
	GameHooks::startBoxTime = {};
	GameHooks::startAdTime = {};
	GameHooks::changeHead = {};
	if (TaskManager* tasks = game.taskMgr())
		tasks->taskReset = {};
	if (ItemBuffManager* bonuses = game.itemBuffMgr())
		bonuses->placedFurniture = {};
}

void GameWiring::AfterLoad()
{
	const std::string now = LanguageManager::CurrentLanguage();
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
	GameHooks::requestSave = [] {
		if (SaveCenter* save = SaveCenter::Existing())
			save->SystemSave();
	};
	GameHooks::startBoxTime = [](int32_t seconds) {
		if (TimeClock* clock = TimeClock::Existing()) {
			clock->giftBoxRefreshTime = seconds;
			clock->GiftBoxCd();
		}
	};
	GameHooks::startAdTime = [](int32_t seconds) {
		if (TimeClock* clock = TimeClock::Existing()) {
			clock->adFrefreshTime = seconds;
			clock->LeaderAdCd();
		}
	};
	GameHooks::changeHead = [](int32_t heroId) {
		if (SettingManager* settings = SettingManager::Instance())
			settings->ChangeHead(heroId);
	};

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
			tasks->taskReset = [](int32_t select) {
				if (TimeClock* countdown = TimeClock::Existing())
					countdown->TaskReset(select);
			};
		}
	}

	links->language = std::make_unique<LanguageSwitch>(game, game.engine().preferences());
	UIManager::languageSwitch = links->language.get();

	links->adContext = std::make_unique<AdContext>(game);
	if (AdManager* ads = AdManager::Existing())
		ads->context = links->adContext.get();

	if (MapManager* map = MapManager::Existing()) {
		// Once the saved office stands again the clock settles the offline time; it no longer
		// asks for it on its own.
		map->offlineTime = [] {
			if (TimeClock* clock = TimeClock::Existing())
				clock->OfflineTime();
		};
		if (TimeClock* clock = TimeClock::Existing())
			clock->offlineAtStart = false;
		if (ItemBuffManager* bonuses = game.itemBuffMgr()) {
			// The office says which furniture stands and how many copies; the in-use records
			// carry each one's bonus row.
			bonuses->placedFurniture = [&game = game] {
				ItemBuffManager::PlacedList list;
				MapManager* office = MapManager::Existing();
				ItemManager* items = game.itemMgr();
				if (!office || !items)
					return list;
				const std::vector<std::pair<int32_t, int32_t>>& counts = office->FurnitureCounts();
				list.reserve(counts.size());
				for (const auto& [id, copies] : counts) {
					const std::shared_ptr<Item>* used = items->itemOnUse.find(id);
					if (used && *used)
						list.push_back({&(*used)->buffInfo, copies});
				}
				return list;
			};
		}
	}
}
