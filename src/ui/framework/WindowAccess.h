#pragma once

// What every window reaches for: the running game's managers (each null
// while no game runs, so a window built by a test without one stays quiet;
// the wiring connects them through WindowLinks, and the bus is MessageManager::Bus()),
// the design rows behind an item or hero id, and the addresses of the item
// and head pictures with their quality frames. The windows shared these as
// file-local copies; one set keeps their null handling and clamping alike.

#include <cstdint>
#include <string>

class AchivementManager;
class AdManager;
class ArchiveManager;
class AssetManager;
class BattleManager;
class BuffManager;
class DanmakuManager;
class GuideManager;
class Hero;
class HeroLiveManager;
class HeroManager;
class ItemBuffManager;
class ItemManager;
class LeaderManager;
class LevelManager;
class MapManager;
class RaffleManager;
class ResourceManager;
class SaveCenter;
class ShopManager;
class SkillManager;
class TalentManager;
class TaskManager;
class TimeClock;
struct HeroInfo;
struct ItemInfo;

class WindowAccess {
public:
	// The managers of the running game, or null.
	static ItemManager* Items();
	static HeroManager* Roster();
	static ShopManager* Shop();
	static RaffleManager* Raffles();
	static LeaderManager* Leader();
	static TalentManager* Talents();
	static LevelManager* Levels();
	static AchivementManager* Achivements();
	static ArchiveManager* Codex();
	static TaskManager* Tasks();
	static GuideManager* Guide();
	static BuffManager* Buffs();
	static ItemBuffManager* ItemBuffs();
	static SkillManager* Skills();
	// The scene-side managers, or null: they come and go with the engine, not with the game.
	static BattleManager* Battle();
	static DanmakuManager* Danmaku();
	static HeroLiveManager* HeroLive();
	static MapManager* Map();
	static TimeClock* Clock();
	static AdManager* Ads();
	static SaveCenter* Save();
	static AssetManager* Assets();
	static ResourceManager* Resources();
	// The resource manager, made now if the start-up has not made it yet.
	static ResourceManager* MakeResources();
	// A level or boss fight is on.
	static bool InFight();
	// The first-run guide has been played to its end (false with no game).
	static bool GuideFinished();

	// Design rows by id, or null; the player's holding of an item id (0 with no game).
	static const ItemInfo* ItemRow(int32_t id);
	static const HeroInfo* HeroRow(int32_t id);
	static int64_t ItemCount(int32_t id);

	// Picture addresses; empty when the row names no picture. Frames clamp the quality to 1..5.
	static std::string ItemPicture(const ItemInfo& row);
	static std::string ItemFrame(int32_t quality);
	static std::string HeroPicture(const std::string& url);
	static std::string HeroPicture(const Hero& hero);
	static std::string HeroFrame(int32_t quality);
	static std::string HeroFrame(const Hero& hero);
};
