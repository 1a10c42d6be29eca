#pragma once

// The record of the office grid: one entry per occupied cell (the streamer or
// furniture on it is the roster's or the bag's own object), the floor and
// wall decoration and the number of rows bought. Before any record is read
// the office's own rules run on it with the bag's in-use table (OfficeCheck):
// a fault with a plain repair is repaired in the decoded records, any other
// refuses the file.

#include "save/ISaveConfig.h"
#include "save/SaveShapes.h"

#include "office/OfficeCheck.h"
#include "office/TileInfo.h"

#include <map>
#include <memory>
#include <vector>

class BagSave;

class TileSave : public ISaveConfig {
public:
	std::string_view ClassName() const override { return "TileSave"; }
	void Write() override;
	void Read() override;
	nrbf::Value Encode(GraphBuilder& builder) const override;
	void Decode(GraphReader& reader, uint32_t object) override;
	std::string Validate() const override;
	std::string CrossCheck(const std::vector<const ISaveConfig*>& records) const override;
	std::vector<std::string> Mend(const std::vector<ISaveConfig*>& records) override;

	std::vector<std::shared_ptr<TileInfo>> tileList;
	std::vector<int32_t> curDecorate;
	int32_t expanTimes = 0;

private:
	// The plain repair of the office itself, if it has one.
	std::vector<std::string> MendOffice(BagSave* bag);
	// The stored office for the office's rules; `inUse` receives the in-use counts of `bag`.
	OfficeCheck::Office Describe(const BagSave* bag, std::map<int32_t, int32_t>& inUse) const;

	SaveShapes::Kept kept;
	std::deque<std::shared_ptr<TileInfo>> tiles;
};
