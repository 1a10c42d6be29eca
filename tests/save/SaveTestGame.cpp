/*
 * Starts the game on a given folder for the save tests, and turns whole save files into records
 * and back. The constructor prepares the tables folder, engine and save path before it fetches the
 * managers, and the destructor lets the writer finish before the engine goes. Snapshots, decoding
 * and encoding share the codec; the first two also share the fixed record order.
 */
#include "SaveTestGame.h"

#include "save/SaveCenter.h"
#include "save/SaveCodec.h"
#include "save/SaveRecords.h"

#include "battle/BattleManager.h"
#include "data/DataInit.h"
#include "economy/Reports.h"
#include "game/GameManager.h"

#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

SaveTestGame::SaveTestGame(const fs::path& folder, uint64_t seed)
{
	ResetLinks();
	DataInit::tablesFolder = fs::path(AGENCY_SOURCE_DIR) / "content" / "tables";
	engine = std::make_unique<platform::Engine>();
	// Seeded before the managers start, so that what they draw is the same for the same seed.
	engine->random().seed(seed);
	center = SaveCenter::Instance();
	// Must come before the game manager, whose start loads the file.
	center->SetPath(folder / "save.bytes");
	game = GameManager::Instance();
	battle = BattleManager::Instance();
	battle->StartInit();
}

SaveTestGame::~SaveTestGame()
{
	// This body runs before the engine member is destroyed, so a running write has up to ten
	// seconds to end first.
	if (center)
		center->WaitForWriter(10);
	ResetLinks();
}

// Goes past the save centre: no file is touched and no save is requested.
std::vector<uint8_t> SaveTestGame::snapshot()
{
	std::vector<std::unique_ptr<ISaveConfig>> records;
	std::vector<const ISaveConfig*> view;
	for (const SaveCodec::Factory& make : SaveRecords::InFileOrder()) {
		records.push_back(make());
		records.back()->Write();
		view.push_back(records.back().get());
	}
	std::string error;
	auto bytes = SaveCodec::Encode(view, SaveCenter::gameLibrary, error);
	EXPECT_TRUE(bytes) << error;
	return bytes.value_or(std::vector<uint8_t>{});
}

std::vector<uint8_t> SaveTestGame::Contents(const fs::path& file)
{
	std::ifstream in(file, std::ios::binary);
	return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void SaveTestGame::Put(const fs::path& file, const std::vector<uint8_t>& bytes)
{
	fs::create_directories(file.parent_path());
	std::ofstream out(file, std::ios::binary | std::ios::trunc);
	out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void SaveTestGame::Offer(const char* name, const std::vector<uint8_t>& bytes)
{
	if (const char* folder = std::getenv("AGENCY_SAVE_OUT"))
		Put(fs::path(folder) / name, bytes);
}

// A refused file fails the test and gives an empty list, on which Record then throws.
std::vector<std::unique_ptr<ISaveConfig>> SaveTestGame::Decode(const std::vector<uint8_t>& bytes)
{
	std::string error;
	auto records = SaveCodec::Decode(bytes, SaveRecords::InFileOrder(), error);
	EXPECT_TRUE(records) << error;
	return records ? std::move(*records) : std::vector<std::unique_ptr<ISaveConfig>>{};
}

// Unlike snapshot(), a failed encode adds no test failure here; the caller just gets empty bytes.
std::vector<uint8_t> SaveTestGame::Encode(const std::vector<std::unique_ptr<ISaveConfig>>& records)
{
	std::vector<const ISaveConfig*> view;
	for (const auto& r : records)
		view.push_back(r.get());
	std::string error;
	return SaveCodec::Encode(view, SaveCenter::gameLibrary, error).value_or(std::vector<uint8_t>{});
}
