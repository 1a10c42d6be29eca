#pragma once

// The first logic manager of the start: loads all 24 design tables, in the
// order below, from `tablesFolder`, then checks what the tables say about each
// other. Any mistake stops the start with a DataError naming the file, line,
// row id, field and reason; the boot catches it, prints it and exits.
//
// Each loader keeps its finished dictionary (`HeroData::Instance().dic`, ...)
// for the manager that owns it. Where each one goes:
//   LanguageData     -> LanguageManager::itemDic (set here)
//   ArtResourceData  -> ArtResourceManager::itemDic (set here)
//   ItemData         -> ItemManager.itemDic
//   ItemBuffData     -> ItemBuffManager.itemDic
//   HeroData         -> HeroManager.itemDic
//   SkillData        -> SkillManager.itemDic
//   ShopData         -> nobody (built and checked only)
//   RaffleData       -> RaffleManager.itemDic
//   LevelRateData    -> HeroManager.levelRateDic
//   QualityRateData  -> HeroManager.qulityRateDic
//   HeroClearData    -> HeroManager.heroClearDic
//   DanmakuData      -> DanmakuManager.itemDic
//   TalentData       -> TalentManager.itemDic
//   TalentSkillData  -> TalentManager.talentSkillDic
//   BuffsData        -> BuffManager.itemDic
//   HeroLiveData     -> HeroLiveManager.itemDic
//   AchivementData   -> AchivementManager.itemDic, and lockList -> AchivementManager.lockList
//   TileExpanData    -> MapManager.itemDic
//   BagExpanData     -> ItemManager.expanInfoDic
//   LevelData        -> LevelManager.itemDic
//   LeaderData       -> LeaderManager.itemDic
//   TaskData         -> TaskManager.itemDic
//   ArchiveData      -> ArchiveManager.itemDic
//   GuideData        -> GuideManager.itemDic

#include "core/GameSystem.h"

#include "data/IDataConfig.h"
#include "data/LoadReport.h"

#include <filesystem>
#include <vector>

class DataInit : public GameSystem {
public:
	DataInit() = default;

	// Loads every table and runs the cross-checks; throws DataError.
	void Init() override;

	// The same for any folder, with the mistakes going to `report`. The
	// cross-checks run only when every table loaded cleanly, so that a row
	// left out by a collecting report does not echo as dangling references.
	static void Load(const std::filesystem::path& folder, LoadReport& report);
	// The 24 loaders in load order.
	static std::vector<IDataConfig*> Loaders();

public:
	static std::filesystem::path tablesFolder;
	std::vector<IDataConfig*> dataConfigs;
};
