#pragma once

// The art-resource table: art id -> the name of a picture inside a UI package.
// Its dictionary lives in ArtResourceManager, which the later loaders ask while
// loading.

#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct ArtResourceItem {
	int32_t id = 0;
	std::string url;

	static constexpr std::string_view kAsset = "ArtResourceConfig";
	static const std::vector<TableColumn<ArtResourceItem>>& Columns();
};

using ArtResourceConfig = DataConfig<ArtResourceItem>;

struct ArtResourceInfo {
	int32_t id = 0;
	std::string url;
};

class ArtResourceData : public TableData<ArtResourceData, ArtResourceItem, ArtResourceInfo> {
public:
	void Init(LoadReport& report) override;
};
