/*
 * Turns a save trigger into its enumerator's spelling; the views point at string literals, so they
 * stay valid for the whole run.
 */
#include "save/SaveTrigger.h"

std::string_view SaveTriggerName(SaveTrigger trigger)
{
	// Without a default label, compilers that check enum switches can point out an enumerator
	// added without a name here.
	switch (trigger) {
	case SaveTrigger::TileChanged: return "TileChanged";
	case SaveTrigger::RaffleDrawn: return "RaffleDrawn";
	case SaveTrigger::GoodsBought: return "GoodsBought";
	case SaveTrigger::AchivementRewardTaken: return "AchivementRewardTaken";
	case SaveTrigger::TaskAccepted: return "TaskAccepted";
	case SaveTrigger::TaskEnded: return "TaskEnded";
	case SaveTrigger::GuideFinished: return "GuideFinished";
	case SaveTrigger::SlotHeroChanged: return "SlotHeroChanged";
	case SaveTrigger::ChallengeWon: return "ChallengeWon";
	case SaveTrigger::GiftBoxOpened: return "GiftBoxOpened";
	case SaveTrigger::TrainingKept: return "TrainingKept";
	case SaveTrigger::TrainingByAdDone: return "TrainingByAdDone";
	case SaveTrigger::FreeDiamondAdPaid: return "FreeDiamondAdPaid";
	case SaveTrigger::OfflineTimeSettled: return "OfflineTimeSettled";
	case SaveTrigger::AutoSave: return "AutoSave";
	}
	// Reached by a value cast from a number that has no enumerator.
	return "?";
}
