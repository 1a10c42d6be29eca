#pragma once

// What DataInit needs of every table loader: read its table asset, turn the
// rows into value records, and say how many it kept. Mistakes go to the report
// (thrown at start-up, collected by the content check).

#include "data/LoadReport.h"

#include <cstddef>
#include <filesystem>
#include <string_view>

class IDataConfig {
public:
	virtual ~IDataConfig() = default;

	// The table asset's class name, which is also its file name without ".tsv".
	virtual std::string_view AssetName() const = 0;
	// Reads the raw rows from "<folder>/<AssetName>.tsv".
	virtual void LoadTable(const std::filesystem::path& folder, LoadReport& report) = 0;
	// Builds the records from the raw rows.
	virtual void Init(LoadReport& report) = 0;
	virtual std::size_t Count() const = 0;
};
