#pragma once

// The codex sets: the furniture a streamer needs around it, the bonus it
// then gets and the reward for completing the set. Goes to the archive manager.
// A row whose lists do not parse is kept with those lists empty (and reported as
// a warning), so one bad set cannot take the codex down.
//
// ArchiveItem is one raw row, ArchiveConfig the table asset, ArchiveInfo the record built
// from a row, ArchiveData the loader.

#include "data/PackedText.h"
#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct ArchiveItem {
	int32_t id = 0;
	std::string identName;
	int32_t name = 0;
	std::string targetItem;
	int32_t buff = 0;
	int32_t desc = 0;
	std::string reward;

	static constexpr std::string_view kAsset = "ArchiveConfig";
	static const std::vector<TableColumn<ArchiveItem>>& Columns();
};

using ArchiveConfig = DataConfig<ArchiveItem>;

struct ArchiveInfo {
	int32_t id = 0;
	std::string name;
	std::vector<int32_t> targetItem;
	int32_t buffId = 0;
	std::string desc;
	PackedText::Pairs reward;
};

class ArchiveData : public TableData<ArchiveData, ArchiveItem, ArchiveInfo> {
public:
	void Init(LoadReport& report) override;
};
