#pragma once

// What a window says when an operation went through or was refused: one entry per reason of
// each operation, its text from the language table (empty where the window shows nothing, as
// for a slot no longer on offer). The windows ask here instead of knowing the rules' reason
// numbers.

#include "battle/MakeDanmakuReason.h"
#include "develop/LeaderLevelUpReason.h"
#include "develop/StudyReason.h"
#include "economy/BuyGoodsReason.h"
#include "economy/CapacityExpanReason.h"
#include "economy/RaffleReason.h"
#include "hero/AttributeClearReason.h"
#include "hero/LevelUpReason.h"
#include "hero/QualityUpReason.h"
#include "office/ExpanTileReason.h"

#include <string>

class RefusalText {
public:
	// The text for a reason; empty when there is none to show.
	static std::string Of(LevelUpReason reson);
	static std::string Of(QualityUpReason reson);
	static std::string Of(AttributeClearReason reson);
	static std::string Of(LeaderLevelUpReason reson);
	static std::string Of(StudyReason reson);
	static std::string Of(MakeDanmakuReason reson);
	static std::string Of(ExpanTileReason reason);
	static std::string Of(CapacityExpanReason reason);
	static std::string Of(BuyGoodsReason reason);
	static std::string Of(RaffleReason reason);
};
