// One frame of a busy main screen on the real window tree, as a 60 Hz phone frame sees it: an
// office with 40 placed contents (10 working streamers earning and 30 pieces of furniture), the
// tile menu's selection window open on the furniture tab over it, then the whole UI drawn to the
// recording canvas. One iteration is one frame: the engine's step (logic, income, routines,
// tweens, layout) and the draw.
// Goal: under 0.3 ms a frame.

#include "FullLiveRoom.h"
#include "game/GameManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "core/StartupError.h"
#include "data/DataInit.h"
#include "economy/Item.h"
#include "economy/ItemManager.h"
#include "economy/ItemType.h"
#include "game/GameBoot.h"
#include "game/OpenAtStart.h"
#include "hero/HeroManager.h"
#include "office/MapManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIStage.h"
#include "ui/windows/MainWin.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include "toolkit/RecordingCanvas.h"
#include "toolkit/Root.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kStreamers = 10;
constexpr int kContents = 40;

class BusyMainScreen {
public:
	BusyMainScreen()
	{
		folder = fs::temp_directory_path() / ("agency-bench-main-" + std::to_string(::getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder);
		GameBoot::Reset();
		engine = std::make_unique<platform::Engine>();
		engine->random().seed(7);
		BootBenchGame(*engine, folder, "MainPanel");
		Steps(90);
		win = dynamic_cast<MainWin*>(UIManager::Instance()->GetWindow("MainWin"));
		map = MapManager::Existing();
		if (!win || !map || StartupError::Message()) {
			error = StartupError::Message() ? *StartupError::Message() : "the main screen did not open";
			return;
		}
		Fill();
		win->tileMenu.OpenItems();
		Steps(60);
	}
	~BusyMainScreen()
	{
		engine.reset();
		GameBoot::Reset();
		fs::remove_all(folder);
	}

	void Steps(int n)
	{
		for (int i = 0; i < n; ++i)
			engine->step(kFrameSeconds);
	}
	void Draw(toolkit::RecordingCanvas& canvas) { UIStage::Existing()->root().drawAll(canvas); }

	std::string error;
	MapManager* map = nullptr;
	MainWin* win = nullptr;

private:
	// Ten streamers of the table at work, and furniture of the bag on the remaining cells.
	void Fill()
	{
		GameManager* game = GameManager::Existing();
		ItemManager* items = game->itemMgr();
		std::vector<Cell> cells;
		for (int32_t y = 5; y >= -3; --y)
			for (int32_t x = -2; x <= 2; ++x)
				cells.push_back(Cell{x, y, 0});
		std::size_t next = 0;
		int streamers = 0;
		for (const auto& [id, row] : game->heroMgr()->itemDic) {
			if (streamers == kStreamers)
				break;
			game->MessageMgr()->Send(MessageName::MSG_ADDHERO, MessageData(id));
			if (map->AddHero(game->heroMgr()->GetHeroRecord(id), cells[next]))
				++next, ++streamers;
		}
		for (const auto& [id, row] : items->itemDic) {
			if (next == static_cast<std::size_t>(kContents))
				break;
			if (row.type != static_cast<int32_t>(ItemType::ornament))
				continue;
			items->AddItem(id, 2);
			if (std::shared_ptr<Item>* held = items->itemGotDic.find(id); held && map->AddItem(*held, cells[next]))
				++next;
		}
		if (streamers != kStreamers || next != static_cast<std::size_t>(kContents))
			error = "the office did not take 40 contents";
	}

	fs::path folder;
	std::unique_ptr<platform::Engine> engine;
};

void BM_BusyMainScreenFrame(benchmark::State& state)
{
	BusyMainScreen screen;
	if (!screen.error.empty()) {
		state.SkipWithError(screen.error.c_str());
		return;
	}
	toolkit::RecordingCanvas canvas;
	for (auto _ : state) {
		screen.Steps(1);
		canvas.clear();
		screen.Draw(canvas);
		benchmark::DoNotOptimize(canvas.commands().data());
	}
	state.counters["contents"] = static_cast<double>(screen.map->TileDic.size());
	state.counters["listed items"] = static_cast<double>(screen.win->tileMenu.ShownItems().size());
	state.counters["selection open"] = screen.win->tileMenu.SelectOpen() ? 1 : 0;
	state.counters["draw commands"] = static_cast<double>(canvas.commands().size());
}
BENCHMARK(BM_BusyMainScreenFrame)->Unit(benchmark::kMicrosecond);

} // namespace
