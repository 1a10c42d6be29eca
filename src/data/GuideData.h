#pragma once

// The tutorial steps, chained by nextId: what each step waits for, what it
// says and which control it points at. Goes to the guide manager.
//
// GuideItem is one raw row, GuideConfig the table asset, GuideInfo the record built
// from a row, GuideData the loader.

#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct GuideItem {
	int32_t id = 0;
	int32_t type = 0;
	std::string targetData;
	std::string dialogue;
	std::string winName;
	int32_t shape = 0;
	std::string objectPath;
	int32_t delay = 0;
	int32_t nextId = 0;

	static constexpr std::string_view kAsset = "GuideConfig";
	static const std::vector<TableColumn<GuideItem>>& Columns();
};

using GuideConfig = DataConfig<GuideItem>;

struct GuideInfo {
	int32_t id = 0;
	std::vector<std::string> talk;
	std::string winName;
	std::vector<std::string> objPath;
	int32_t nextId = 0;
	// GuideType.
	int32_t type = 0;
	std::string data;
	int32_t shap = 0;
	// Seconds.
	float delay = 0;
};

class GuideData : public TableData<GuideData, GuideItem, GuideInfo> {
public:
	void Init(LoadReport& report) override;
};
