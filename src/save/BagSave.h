#pragma once

// The record of items, currencies and streamers: the currency balances, the
// owned items, the roster, one attribute snapshot per streamer, the furniture
// in use and the bag's expansion count. The objects are the managers' own
// (an Item in the bag and in use is one object); the snapshot stands in for
// each streamer's numbers, which are rebuilt from it on loading.

#include "save/ISaveConfig.h"
#include "save/SaveShapes.h"

#include <memory>

class BagSave : public ISaveConfig {
public:
	std::string_view ClassName() const override { return "BagSave"; }
	void Write() override;
	void Read() override;
	nrbf::Value Encode(GraphBuilder& builder) const override;
	void Decode(GraphReader& reader, uint32_t object) override;
	std::string Validate() const override;

	platform::OrderedMap<int32_t, std::shared_ptr<Item>> currencyDic;
	platform::OrderedMap<int32_t, std::shared_ptr<Item>> itemDic;
	platform::OrderedMap<int32_t, std::shared_ptr<Hero>> heroDic;
	platform::OrderedMap<int32_t, AttributeData> attributeData;
	platform::OrderedMap<int32_t, std::shared_ptr<Item>> itemOnUse;
	// Never filled: the working streamers are found from the roster.
	std::vector<std::shared_ptr<Hero>> heroWorkingList;
	int32_t itemExpan = 0;

private:
	// The snapshot dictionary is this record's own and is cleared and
	// refilled by every save, which the stored counters follow.
	DictionaryShape attributeShape{0, 0};
	SaveShapes::Kept kept;
};
