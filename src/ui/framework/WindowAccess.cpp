/*
 * Reads the running game on behalf of windows. The manager getters return whatever pointer the
 * shared WindowLinks object holds at that moment, so a null link passes straight through to the
 * caller. The queries further down build on those getters and turn a null manager into a neutral
 * answer: false, a null row or a count of zero. The picture helpers look up no manager; they join
 * a Global prefix with a url or a quality number.
 */
#include "ui/framework/WindowAccess.h"

#include "battle/BattleManager.h"
#include "core/Global.h"
#include "data/HeroData.h"
#include "data/ItemData.h"
#include "economy/ItemManager.h"
#include "goals/GuideManager.h"
#include "hero/Hero.h"
#include "hero/HeroAttribute.h"
#include "hero/HeroManager.h"
#include "ui/framework/WindowLinks.h"

#include <algorithm>

ItemManager* WindowAccess::Items()
{
	return WindowLinks::Get().itemMgr;
}

HeroManager* WindowAccess::Roster()
{
	return WindowLinks::Get().heroMgr;
}

ShopManager* WindowAccess::Shop()
{
	return WindowLinks::Get().shopMgr;
}

RaffleManager* WindowAccess::Raffles()
{
	return WindowLinks::Get().RaffleMgr;
}

LeaderManager* WindowAccess::Leader()
{
	return WindowLinks::Get().leaderMgr;
}

TalentManager* WindowAccess::Talents()
{
	return WindowLinks::Get().talentMgr;
}

LevelManager* WindowAccess::Levels()
{
	return WindowLinks::Get().levelMgr;
}

AchivementManager* WindowAccess::Achivements()
{
	return WindowLinks::Get().achivementMgr;
}

ArchiveManager* WindowAccess::Codex()
{
	return WindowLinks::Get().archiveMgr;
}

TaskManager* WindowAccess::Tasks()
{
	return WindowLinks::Get().taskMgr;
}

GuideManager* WindowAccess::Guide()
{
	return WindowLinks::Get().guideMgr;
}

BuffManager* WindowAccess::Buffs()
{
	return WindowLinks::Get().buffMgr;
}

ItemBuffManager* WindowAccess::ItemBuffs()
{
	return WindowLinks::Get().itemBuffMgr;
}

SkillManager* WindowAccess::Skills()
{
	return WindowLinks::Get().skillMgr;
}

BattleManager* WindowAccess::Battle()
{
	return WindowLinks::Get().battle;
}

DanmakuManager* WindowAccess::Danmaku()
{
	return WindowLinks::Get().danmaku;
}

HeroLiveManager* WindowAccess::HeroLive()
{
	return WindowLinks::Get().heroLive;
}

MapManager* WindowAccess::Map()
{
	return WindowLinks::Get().office;
}

TimeClock* WindowAccess::Clock()
{
	return WindowLinks::Get().clock;
}

AdManager* WindowAccess::Ads()
{
	return WindowLinks::Get().ads;
}

SaveCenter* WindowAccess::Save()
{
	return WindowLinks::Get().save;
}

AssetManager* WindowAccess::Assets()
{
	return WindowLinks::Get().assets;
}

ResourceManager* WindowAccess::Resources()
{
	return WindowLinks::Get().resources;
}

ResourceManager* WindowAccess::MakeResources()
{
	// The plain link is the fallback for when no hook is installed. With a hook, its result is
	// returned even if links.resources is already set, so reusing an existing manager is up to the
	// hook.
	WindowLinks& links = WindowLinks::Get();
	return links.makeResources ? links.makeResources() : links.resources;
}

bool WindowAccess::InFight()
{
	BattleManager* battle = Battle();
	// Every state other than Normal counts as a fight, so a value added to BattleType would count
	// as one too.
	return battle && battle->curState != BattleType::Normal;
}

bool WindowAccess::GuideFinished()
{
	const GuideManager* guide = Guide();
	return guide && guide->guideFinished;
}

const ItemInfo* WindowAccess::ItemRow(int32_t id)
{
	const ItemManager* items = Items();
	return items ? items->itemDic.find(id) : nullptr;
}

const HeroInfo* WindowAccess::HeroRow(int32_t id)
{
	// Null can mean that no hero manager is linked or that the id has no row; callers cannot tell
	// the two apart.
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
	// An empty url yields an empty address, not the bare prefix, so callers can test for "no
	// picture" with empty().
	return row.url.empty() ? std::string() : std::string(Global::TEXTUREITEM) + row.url;
}

std::string WindowAccess::ItemFrame(int32_t quality)
{
	// A quality of 0 gives a name ending in 1, and 9 gives one ending in 5.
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
