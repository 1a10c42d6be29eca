#pragma once

// The language table: every player-facing text of the tables and windows, in
// Chinese and English, by text id. Its dictionary lives in LanguageManager,
// because every later loader resolves its text ids through it while loading.

#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct LanguageItem {
	int32_t id = 0;
	std::string ch;
	std::string en;

	static constexpr std::string_view kAsset = "LanguageConfig";
	static const std::vector<TableColumn<LanguageItem>>& Columns();
};

using LanguageConfig = DataConfig<LanguageItem>;

struct LanguageInfo {
	int32_t id = 0;
	std::string ch;
	std::string en;
};

class LanguageData : public TableData<LanguageData, LanguageItem, LanguageInfo> {
public:
	void Init(LoadReport& report) override;
};
