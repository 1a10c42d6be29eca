// The save centre keeps one encoder from save to save: whatever the last
// graph held (more objects, fewer, other kinds in the same places, another
// library name), the next file is the one a fresh encoder writes.

#include "save/SaveCenter.h"
#include "save/SaveCodec.h"
#include "save/SaveEncoder.h"
#include "save/SaveRecords.h"

#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "economy/ItemManager.h"
#include "game/GameManager.h"
#include "hero/HeroManager.h"

#include "SaveTestGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The yardstick: nothing is carried over between calls. A failed encode fails the test and gives
// empty bytes.
std::vector<uint8_t> Fresh(const std::vector<const ISaveConfig*>& view, const std::string& library)
{
	std::string error;
	auto bytes = SaveCodec::Encode(view, library, error);
	EXPECT_TRUE(bytes) << error;
	return bytes.value_or(std::vector<uint8_t>{});
}

} // namespace

// One encoder goes through all steps in turn, and after each its bytes are compared with a fresh
// encoding of the same records.
TEST(SaveEncoder, AKeptEncoderWritesWhatAFreshOneWritesSaveAfterSave)
{
	fs::path folder = fs::temp_directory_path() / ("agency-encoder-" + std::to_string(::getpid()));
	fs::remove_all(folder);
	{
		SaveTestGame run(folder, 7);
		std::vector<std::unique_ptr<ISaveConfig>> records;
		for (const SaveCodec::Factory& make : SaveRecords::InFileOrder())
			records.push_back(make());
		// Refills the same record objects from the running game. The view only borrows them, so
		// `records` has to outlive it.
		auto all = [&] {
			std::vector<const ISaveConfig*> view;
			for (const auto& record : records) {
				record->Write();
				view.push_back(record.get());
			}
			return view;
		};
		// Runs inside the third step and is never undone, so the later full saves hold the new
		// streamers and items too.
		auto grow = [&] {
			for (int32_t id : {1004, 1002, 1001})
				run.game->MessageMgr()->Send(MessageName::MSG_ADDHERO, MessageData(id));
			run.game->itemMgr()->AddItem(2, 321);
			run.game->itemMgr()->AddItem(1, 98765);
		};
		const std::string game = SaveCenter::gameLibrary;
		const std::string other = "Game.Logic, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null";
		// `view` is called when its step comes up, not when the table is built. `library` refers
		// to one of the two strings above.
		struct Step {
			const char* what;
			std::function<std::vector<const ISaveConfig*>()> view;
			const std::string& library;
		};
		// The order is the test: the graph repeats, grows, shrinks to three records, then to none,
		// and comes back whole, so leftovers of any earlier step would show in a later one.
		const Step steps[] = {
			{"a fresh game", all, game},
			{"the same again", all, game},
			{"after streamers and items came", [&] { grow(); return all(); }, game},
			{"the last records alone", [&] { auto v = all(); return std::vector(v.end() - 3, v.end()); }, game},
			{"no record", [] { return std::vector<const ISaveConfig*>{}; }, game},
			{"everything again", all, game},
			{"under another library name", all, other},
		};
		SaveEncoder kept;
		for (const Step& step : steps) {
			SCOPED_TRACE(step.what);
			// Taken once for both encoders, so a difference cannot come from the game.
			std::vector<const ISaveConfig*> view = step.view();
			std::string error;
			auto bytes = kept.Encode(view, step.library, error);
			ASSERT_TRUE(bytes) << error;
			EXPECT_TRUE(*bytes == Fresh(view, step.library));
		}
	}
	fs::remove_all(folder);
}
