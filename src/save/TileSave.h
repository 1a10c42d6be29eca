#pragma once

// The record of the office grid: one entry per occupied cell (the streamer or
// furniture on it is the roster's or the bag's own object), the floor and
// wall decoration and the number of rows bought.

#include "save/ISaveConfig.h"
#include "save/SaveShapes.h"

#include "office/TileInfo.h"

#include <memory>
#include <vector>

class TileSave : public ISaveConfig {
public:
	std::string_view ClassName() const override { return "TileSave"; }
	void Write() override;
	void Read() override;
	nrbf::Value Encode(GraphBuilder& builder) const override;
	void Decode(GraphReader& reader, uint32_t object) override;
	std::string Validate() const override;
	std::string CrossCheck(const std::vector<const ISaveConfig*>& records) const override;

	std::vector<std::shared_ptr<TileInfo>> tileList;
	std::vector<int32_t> curDecorate;
	int32_t expanTimes = 0;

private:
	SaveShapes::Kept kept;
	std::deque<std::shared_ptr<TileInfo>> tiles;
};
