// Feeds arbitrary bytes to the game's save decoder: the format, the root, the
// eleven records' shapes, each record's checks, the repairs and the checks
// across records, with the shipped design tables loaded as the game loads
// them. Besides the sanitizers' checks, a file the decoder accepts must stay
// accepted: its records (repaired or not) encode again, and those bytes decode
// with no further repair to records that encode to the same bytes.

#include "save/SaveCenter.h"
#include "save/SaveCodec.h"
#include "save/SaveRecords.h"

#include "data/DataInit.h"
#include "data/LoadReport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Encode(const std::vector<std::unique_ptr<ISaveConfig>>& records)
{
	std::vector<const ISaveConfig*> view;
	for (const auto& record : records)
		view.push_back(record.get());
	std::string error;
	auto bytes = SaveCodec::Encode(view, SaveCenter::gameLibrary, error);
	if (!bytes) {
		std::fprintf(stderr, "accepted records not encodable: %s\n", error.c_str());
		std::abort();
	}
	return *bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	const char* tables = std::getenv("AGENCY_TABLES");
	std::filesystem::path folder = tables ? tables : std::filesystem::path(AGENCY_SOURCE_DIR) / "content" / "tables";
	LoadReport report(LoadReport::Mode::Collect);
	DataInit::Load(folder, report);
	if (report.hasErrors()) {
		std::fprintf(stderr, "the design tables in %s do not load\n", folder.string().c_str());
		std::abort();
	}
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string error;
	std::vector<std::string> repairs;
	auto records = SaveCodec::Decode({data, size}, SaveRecords::InFileOrder(), error, &repairs);
	if (!records)
		return 0;
	std::vector<uint8_t> first = Encode(*records);
	std::vector<std::string> again;
	auto second = SaveCodec::Decode(first, SaveRecords::InFileOrder(), error, &again);
	if (!second) {
		std::fprintf(stderr, "accepted records refused once written: %s\n", error.c_str());
		std::abort();
	}
	if (!again.empty()) {
		std::fprintf(stderr, "repaired records need another repair: %s\n", again.front().c_str());
		std::abort();
	}
	if (Encode(*second) != first) {
		std::fprintf(stderr, "writing the records is not stable\n");
		std::abort();
	}
	return 0;
}
