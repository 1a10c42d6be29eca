#pragma once

// The record of the live room: who sits in each of the three team slots (the
// roster's own streamers, null for an empty slot) and each slot's state, the
// danmaku texts the player bought, and the room's two content attributes of
// the battle running when the save was made. On loading those become the
// normal room's pair, so a save made during a boss challenge starts the next
// run with the boss's attributes.

#include "save/ISaveConfig.h"
#include "save/SaveShapes.h"

#include "battle/HeroSlot.h"
#include "data/DanmakuData.h"

#include "platform/OrderedMap.h"

#include <memory>
#include <vector>

class BattleSave : public ISaveConfig {
public:
	std::string_view ClassName() const override { return "BattleSave"; }
	void Write() override;
	void Read() override;
	nrbf::Value Encode(GraphBuilder& builder) const override;
	void Decode(GraphReader& reader, uint32_t object) override;
	std::string Validate() const override;
	// A slot's streamer must be the roster's own.
	std::string CrossCheck(const std::vector<const ISaveConfig*>& records) const override;

	platform::OrderedMap<HeroSlot, std::shared_ptr<Hero>> slotHeroDic;
	platform::OrderedMap<HeroSlot, int32_t> slotStateDic;
	std::vector<DanmaKuInfo> ownDanmakus;
	std::vector<int32_t> attributeDanmaku;

private:
	SaveShapes::Kept kept;
};
