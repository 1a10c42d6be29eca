#include "save/SaveRecords.h"

#include "save/AchivementSave.h"
#include "save/ArchiveSave.h"
#include "save/BagSave.h"
#include "save/BattleSave.h"
#include "save/LeaderGiftSave.h"
#include "save/OfflineSave.h"
#include "save/ChallengeSave.h"
#include "save/SaveCenter.h"
#include "save/SaveLinks.h"
#include "save/SettingSave.h"
#include "save/ShopSave.h"
#include "save/TalentSave.h"
#include "save/TaskSave.h"
#include "save/TileSave.h"
#include "save/TimeSave.h"

#include "battle/BattleManager.h"
#include "hero/HeroManager.h"

#include <algorithm>

// A new record class adds one line below; the save centre puts the records in
// file order whatever the order of the lines.
// Until then a file holds the records below, in the fixed order.
std::vector<SaveCodec::Factory> SaveRecords::Factories()
{
	std::vector<SaveCodec::Factory> factories;
	if (!gameRecords)
		return factories;
	factories.push_back([] { return std::make_unique<BagSave>(); });
	factories.push_back([] { return std::make_unique<BattleSave>(); });
	factories.push_back([] { return std::make_unique<ChallengeSave>(); });
	factories.push_back([] { return std::make_unique<ShopSave>(); });
	factories.push_back([] { return std::make_unique<TalentSave>(); });
	factories.push_back([] { return std::make_unique<TileSave>(); });
	factories.push_back([] { return std::make_unique<TimeSave>(); });
	factories.push_back([] { return std::make_unique<TaskSave>(); });
	factories.push_back([] { return std::make_unique<AchivementSave>(); });
	factories.push_back([] { return std::make_unique<SettingSave>(); });
	factories.push_back([] { return std::make_unique<ArchiveSave>(); });
	factories.push_back([] { return std::make_unique<OfflineSave>(); });
	factories.push_back([] { return std::make_unique<LeaderGiftSave>(); });
	return factories;
}

void SaveRecords::AfterRead()
{
	// Every streamer's payout was set as its record was read, before the
	// talents were: once more now, so the offline payout has its bonuses.
	if (HeroManager* heroes = SaveLinks::Get().heroMgr)
		for (const auto& [id, hero] : heroes->heroDic)
			if (hero && hero->heroAttribute)
				hero->SetFinalReward();
	// The waiting bosses are built from their records before the talents too; their payout is
	// part of the file, so a load that left it talent-free would not save what it read.
	if (BattleManager* battle = SaveLinks::Get().battle)
		for (const auto& [slot, boss] : battle->bossStateDic)
			if (boss && boss->heroAttribute)
				boss->SetFinalReward();
}

void SaveRecords::RegisterAll(SaveCenter& center)
{
	for (SaveCodec::Factory& factory : Factories())
		center.Register(std::move(factory));
}

std::vector<SaveCodec::Factory> SaveRecords::InFileOrder()
{
	std::vector<std::pair<std::size_t, SaveCodec::Factory>> ranked;
	for (SaveCodec::Factory& factory : Factories()) {
		std::string name(factory()->ClassName());
		auto at = std::find(SaveCenter::kRecordOrder.begin(), SaveCenter::kRecordOrder.end(), name);
		ranked.emplace_back(static_cast<std::size_t>(at - SaveCenter::kRecordOrder.begin()), std::move(factory));
	}
	std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
	std::vector<SaveCodec::Factory> out;
	for (auto& entry : ranked)
		out.push_back(std::move(entry.second));
	return out;
}
