#include "data/DataInit.h"

#include "data/AchivementData.h"
#include "data/ArchiveData.h"
#include "data/ArtResourceData.h"
#include "data/BagExpanData.h"
#include "data/BuffsData.h"
#include "data/DanmakuData.h"
#include "data/DataCrossCheck.h"
#include "data/GuideData.h"
#include "data/HeroClearData.h"
#include "data/HeroData.h"
#include "data/HeroLiveData.h"
#include "data/ItemBuffData.h"
#include "data/ItemData.h"
#include "data/LanguageData.h"
#include "data/LeaderData.h"
#include "data/LevelData.h"
#include "data/LevelRateData.h"
#include "data/QualityRateData.h"
#include "data/RaffleData.h"
#include "data/ShopData.h"
#include "data/SkillData.h"
#include "data/TalentData.h"
#include "data/TalentSkillData.h"
#include "data/TaskData.h"
#include "data/TileExpanData.h"

std::filesystem::path DataInit::tablesFolder = "content/tables";

std::vector<IDataConfig*> DataInit::Loaders()
{
	// Language and art first: every later loader resolves text and art ids.
	return {
		&LanguageData::Instance(),
		&ArtResourceData::Instance(),
		&ItemData::Instance(),
		&ItemBuffData::Instance(),
		&HeroData::Instance(),
		&SkillData::Instance(),
		&ShopData::Instance(),
		&RaffleData::Instance(),
		&LevelRateData::Instance(),
		&QualityRateData::Instance(),
		&HeroClearData::Instance(),
		&DanmakuData::Instance(),
		&TalentData::Instance(),
		&TalentSkillData::Instance(),
		&BuffsData::Instance(),
		&HeroLiveData::Instance(),
		&AchivementData::Instance(),
		&TileExpanData::Instance(),
		&BagExpanData::Instance(),
		&LevelData::Instance(),
		&LeaderData::Instance(),
		&TaskData::Instance(),
		&ArchiveData::Instance(),
		&GuideData::Instance(),
	};
}

void DataInit::Init()
{
	dataConfigs = Loaders();
	LoadReport report(LoadReport::Mode::Stop);
	Load(tablesFolder, report);
}

void DataInit::Load(const std::filesystem::path& folder, LoadReport& report)
{
	// Without a readable language or art table every later text or art id would
	// be reported as missing; the later tables are then only read, so their own
	// cell mistakes still show.
	bool lookupsReadable = true;
	for (IDataConfig* loader : Loaders()) {
		loader->LoadTable(folder, report);
		if (lookupsReadable)
			loader->Init(report);
		if (loader == &LanguageData::Instance() || loader == &ArtResourceData::Instance())
			lookupsReadable = lookupsReadable && loader->Count() > 0;
	}
	if (!report.hasErrors())
		DataCrossCheck::Run(report);
}
