#include "save/SaveRecords.h"

#include "save/SaveCenter.h"

#include <algorithm>

// BagSave, AchivementSave, BattleSave, ChallengeSave, SettingSave, ShopSave,
// TalentSave, TileSave, TimeSave, ArchiveSave and TaskSave join here as
// their managers arrive:
//     factories.push_back([] { return std::make_unique<BagSave>(); });
std::vector<SaveCodec::Factory> SaveRecords::Factories()
{
	std::vector<SaveCodec::Factory> factories;
	return factories;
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
