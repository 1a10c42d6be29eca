#include "ui/framework/WindowAccess.h"

#include "battle/BattleManager.h"
#include "core/GameManager.h"
#include "core/Global.h"
#include "data/HeroData.h"
#include "data/ItemData.h"
#include "economy/ItemManager.h"
#include "goals/GuideManager.h"
#include "hero/Hero.h"
#include "hero/HeroAttribute.h"
#include "hero/HeroManager.h"

#include <algorithm>

GameManager* WindowAccess::Game()
{
	return GameManager::Existing();
}

MessageManager* WindowAccess::Bus()
{
	GameManager* game = Game();
	return game ? game->MessageMgr() : nullptr;
}

ItemManager* WindowAccess::Items()
{
	GameManager* game = Game();
	return game ? game->itemMgr() : nullptr;
}

HeroManager* WindowAccess::Roster()
{
	GameManager* game = Game();
	return game ? game->heroMgr() : nullptr;
}

ShopManager* WindowAccess::Shop()
{
	GameManager* game = Game();
	return game ? game->shopMgr() : nullptr;
}

RaffleManager* WindowAccess::Raffles()
{
	GameManager* game = Game();
	return game ? game->RaffleMgr() : nullptr;
}

LeaderManager* WindowAccess::Leader()
{
	GameManager* game = Game();
	return game ? game->leaderMgr() : nullptr;
}

TalentManager* WindowAccess::Talents()
{
	GameManager* game = Game();
	return game ? game->talentMgr() : nullptr;
}

LevelManager* WindowAccess::Levels()
{
	GameManager* game = Game();
	return game ? game->levelMgr() : nullptr;
}

bool WindowAccess::InFight()
{
	BattleManager* battle = BattleManager::Existing();
	return battle && battle->curState != BattleType::Normal;
}

bool WindowAccess::GuideFinished()
{
	GameManager* game = Game();
	const GuideManager* guide = game ? game->guideMgr() : nullptr;
	return guide && guide->guideFinished;
}

const ItemInfo* WindowAccess::ItemRow(int32_t id)
{
	const ItemManager* items = Items();
	return items ? items->itemDic.find(id) : nullptr;
}

const HeroInfo* WindowAccess::HeroRow(int32_t id)
{
	const HeroManager* heroes = Roster();
	return heroes ? heroes->itemDic.find(id) : nullptr;
}

int64_t WindowAccess::ItemCount(int32_t id)
{
	const ItemManager* items = Items();
	return items ? items->Count(id) : 0;
}

std::string WindowAccess::ItemPicture(const ItemInfo& row)
{
	return row.url.empty() ? std::string() : std::string(Global::TEXTUREITEM) + row.url;
}

std::string WindowAccess::ItemFrame(int32_t quality)
{
	return std::string(Global::ITEMQUALITY) + std::to_string(std::clamp(quality, 1, 5));
}

std::string WindowAccess::HeroPicture(const std::string& url)
{
	return url.empty() ? std::string() : std::string(Global::TEXTURHEAD) + url;
}

std::string WindowAccess::HeroPicture(const Hero& hero)
{
	return HeroPicture(hero.info.url);
}

std::string WindowAccess::HeroFrame(int32_t quality)
{
	return std::string(Global::HEROQUALITY) + std::to_string(std::clamp(quality, 1, 5));
}

// A hero not yet given attributes shows the lowest frame.
std::string WindowAccess::HeroFrame(const Hero& hero)
{
	return HeroFrame(hero.heroAttribute ? hero.heroAttribute->Quality() : 1);
}
