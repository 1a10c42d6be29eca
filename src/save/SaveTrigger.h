#pragma once

// Why a save is asked for: one name per place in the game that changes
// lasting state and saves at once. The managers call
// SaveCenter::Instance()->SaveOn(SaveTrigger::...) at these points; the name
// reaches the log, so a save can be traced to what asked for it.

#include <cstdint>
#include <string_view>

enum class SaveTrigger : uint8_t {
	// The office: a tile placed by the player, moved, swapped or taken back
	// into storage (rebuilding the office from the save asks for none).
	TileChanged,
	// The raffle: a single or tenfold draw completed.
	RaffleDrawn,
	// The shop: goods bought.
	GoodsBought,
	// Achievements: a reward taken.
	AchivementRewardTaken,
	// Daily tasks: one accepted, one ended.
	TaskAccepted,
	TaskEnded,
	// The guide: the tutorial finished.
	GuideFinished,
	// The live room: a hero put into or taken out of a slot.
	SlotHeroChanged,
	// A level or a boss challenge won.
	ChallengeWon,
	// The leader: the gift box opened.
	GiftBoxOpened,
	// Training: a result kept, or training by ad completed.
	TrainingKept,
	TrainingByAdDone,
	// The free-diamond ad paid out.
	FreeDiamondAdPaid,
	// The clock: the offline time computed after the start.
	OfflineTimeSettled,
	// The autosave routine.
	AutoSave,
};

std::string_view SaveTriggerName(SaveTrigger trigger);
