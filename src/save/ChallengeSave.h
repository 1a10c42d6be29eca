#pragma once

// The record of the boss slots and the main-line levels: each boss slot's
// countdown (-1 for none) and waiting boss (a streamer drawn from the table,
// not one of the player's), every level by chapter with how far the player
// got, and the furthest level open, which is one of those levels.

#include "save/ISaveConfig.h"
#include "save/SaveShapes.h"

#include "level/Level.h"

#include "platform/OrderedMap.h"

#include <deque>
#include <memory>
#include <vector>

class ChallengeSave : public ISaveConfig {
public:
	std::string_view ClassName() const override { return "ChallengeSave"; }
	void Write() override;
	void Read() override;
	nrbf::Value Encode(GraphBuilder& builder) const override;
	void Decode(GraphReader& reader, uint32_t object) override;
	std::string Validate() const override;

	platform::OrderedMap<int32_t, int32_t> bossLeftTimeDic;
	platform::OrderedMap<int32_t, std::shared_ptr<Hero>> bossStateDic;
	platform::OrderedMap<int32_t, std::vector<std::shared_ptr<Level>>> levelList;
	std::shared_ptr<Level> curMaxLevel;

private:
	SaveShapes::Kept kept;
	std::deque<std::shared_ptr<Level>> levels;
};
