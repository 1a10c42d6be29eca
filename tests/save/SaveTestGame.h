#pragma once

// One start of the whole game on a test's folder, for the tests of the records: the save
// centre on that folder's save.bytes, then the logic start (which loads the file if there is
// one) and the live room's start that follows it in a run. With the helpers those tests share
// to read, write, decode and encode a whole file.

#include "save/ISaveConfig.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {
class Engine;
}
class BattleManager;
class GameManager;
class SaveCenter;

struct SaveTestGame {
	SaveTestGame(const std::filesystem::path& folder, uint64_t seed);
	~SaveTestGame();
	SaveTestGame(const SaveTestGame&) = delete;
	SaveTestGame& operator=(const SaveTestGame&) = delete;

	// The bytes a save would write now.
	std::vector<uint8_t> snapshot();

	std::unique_ptr<platform::Engine> engine;
	GameManager* game = nullptr;
	SaveCenter* center = nullptr;
	BattleManager* battle = nullptr;

	static std::vector<uint8_t> Contents(const std::filesystem::path& file);
	// Writes the file, making its folder first.
	static void Put(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
	// tools/nrbf/regenerate-saves asks for the saves this game writes (AGENCY_SAVE_OUT), to have
	// the reference serializer read and write them again.
	static void Offer(const char* name, const std::vector<uint8_t>& bytes);
	static std::vector<std::unique_ptr<ISaveConfig>> Decode(const std::vector<uint8_t>& bytes);
	static std::vector<uint8_t> Encode(const std::vector<std::unique_ptr<ISaveConfig>>& records);

	template <class T>
	static T& Record(std::vector<std::unique_ptr<ISaveConfig>>& records)
	{
		for (auto& r : records)
			if (auto* found = dynamic_cast<T*>(r.get()))
				return *found;
		throw std::runtime_error("no such record");
	}
};
