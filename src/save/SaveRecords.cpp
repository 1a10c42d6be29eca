#include "save/SaveRecords.h"

#include "save/SaveCenter.h"

// BagSave, AchivementSave, BattleSave, ChallengeSave, SettingSave, ShopSave,
// TalentSave, TileSave, TimeSave, ArchiveSave and TaskSave register here as
// their managers arrive:
//     center.Register([] { return std::make_unique<BagSave>(); });
void SaveRecords::RegisterAll(SaveCenter& center)
{
	(void)center;
}
