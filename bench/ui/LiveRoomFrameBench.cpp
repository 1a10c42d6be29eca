// One frame of a full live room on the real window tree, as a 60 Hz phone frame sees it: three
// streamers with active skills in the slots (released whenever they are ready), all thirty lanes
// busy (refilled as danmaku die or leave), taps on lane labels through the UI's touch path and
// the damage numbers and payouts they raise, then the whole UI drawn to the recording canvas.
// One iteration is one frame: the engine's step (logic, routines, tweens, layout) and the draw.
// Goal: under 0.33 ms a frame (2 % of a 60 Hz frame).

#include "battle/BattleManager.h"
#include "buff/Skill.h"
#include "buff/SkillManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "core/StartupError.h"
#include "data/DataInit.h"
#include "game/GameBoot.h"
#include "game/GameManager.h"
#include "game/OpenAtStart.h"
#include "hero/Hero.h"
#include "hero/HeroManager.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIStage.h"
#include "ui/live/LiveRoomView.h"
#include "ui/windows/BattleWin.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include "toolkit/Component.h"
#include "toolkit/RecordingCanvas.h"
#include "toolkit/Root.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = 1.0 / 60;
// A quick player: a tap every fourth frame, 15 a second.
constexpr int kTapEvery = 4;

class FullLiveRoom {
public:
	FullLiveRoom()
	{
		folder = fs::temp_directory_path() / ("agency-bench-ui-" + std::to_string(::getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder);
		GameBoot::Reset();
		engine = std::make_unique<platform::Engine>();
		engine->random().seed(7);
		BootSettings boot;
		boot.dataFolder = folder / "data";
		// The built bundles when there are any, so the pictures resolve and are drawn as in the game.
		boot.contentRoot = fs::path(AGENCY_BINARY_DIR) / "content";
		if (!fs::is_directory(boot.contentRoot / "tables"))
			boot.contentRoot = fs::path(AGENCY_SOURCE_DIR) / "content";
		DataInit::tablesFolder = boot.contentRoot / "tables";
		fs::create_directories(boot.dataFolder);
		GameBoot::Start(*engine, boot);
		// As `agency --open BattlePanel` does: past the title, into the live room, the main window closed.
		platform::SceneObject* opener = engine->create(std::string(OpenAtStart::kName));
		opener->setPersistent(true);
		opener->add<OpenAtStart>()->Configure("BattlePanel", "");
		Steps(60);
		win = dynamic_cast<BattleWin*>(UIManager::Instance()->GetWindow("BattleWin"));
		battle = BattleManager::Existing();
		if (!win || !battle || StartupError::Message()) {
			error = StartupError::Message() ? *StartupError::Message() : "the live room did not open";
			return;
		}
		FillTeam();
		// One danmaku every sixteen frames at first (the thirty over one 8 s scroll), so the lanes are
		// spread down the screen as in a room that has been running; then a steady full room.
		for (int i = 0; i < BattleWin::kLanes * 16; ++i) {
			if (i % 16 == 0)
				battle->Spawn(false, false);
			engine->step(kFrameSeconds);
		}
		Frames(60);
	}
	~FullLiveRoom()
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

	void Frames(int n)
	{
		for (int i = 0; i < n; ++i)
			Frame();
	}

	void Frame()
	{
		Refill();
		if (++frame % kTapEvery == 0)
			TapALabel();
		for (Hero* hero : team)
			if (SkillManager* skills = SkillManager::Current(); skills && hero->skill && hero->skill->isReady)
				skills->ReleaseSkill(*hero);
		engine->step(kFrameSeconds);
	}

	void Draw(toolkit::RecordingCanvas& canvas) { UIStage::Existing()->root().drawAll(canvas); }

	int BusyLanes() const { return static_cast<int>(battle->monsterDic.size()); }
	int WavesShown() const
	{
		int shown = 0;
		for (toolkit::Component* wave : win->waveList)
			shown += wave->visible();
		return shown;
	}

	std::string error;
	int64_t taps = 0;
	BattleManager* battle = nullptr;

private:
	// The first three streamers of the table whose skill is active, in the three slots.
	void FillTeam()
	{
		GameManager* game = GameManager::Existing();
		battle->slotStateDic.set(HeroSlot::slot3, 1);
		int32_t slot = 0;
		for (const auto& [id, row] : game->heroMgr()->itemDic) {
			game->MessageMgr()->Send(MessageName::MSG_ADDHERO, MessageData(id));
			Hero* hero = game->heroMgr()->GetHero(id);
			if (!hero || !hero->skill || !SkillManager::Current()->IsActiveSkill(*hero))
				continue;
			battle->ChangeHero(static_cast<HeroSlot>(slot), hero);
			team.push_back(hero);
			if (++slot == 3)
				break;
		}
		if (team.size() != 3)
			error = "fewer than three streamers with an active skill";
	}

	void Refill()
	{
		while (battle->Spawn(false, false)) {
		}
	}

	// A press and release on the middle of the lowest label on screen, through the engine's input.
	void TapALabel()
	{
		toolkit::Component* target = nullptr;
		for (const BattleWin::Lane& lane : win->monsterLanes) {
			const float y = lane.label->y();
			if (y > 200 && y < 900 && (!target || y > target->y()))
				target = lane.label;
		}
		if (!target)
			return;
		toolkit::Vec2 at = target->localToRoot({target->width() / 2, target->height() / 2});
		engine->input().pushTouch({platform::TouchPhase::Begin, 0, at.x, at.y});
		engine->input().pushTouch({platform::TouchPhase::End, 0, at.x, at.y});
		++taps;
	}

	fs::path folder;
	std::unique_ptr<platform::Engine> engine;
	BattleWin* win = nullptr;
	std::vector<Hero*> team;
	int64_t frame = 0;
};

void BM_FullLiveRoomFrame(benchmark::State& state)
{
	FullLiveRoom room;
	if (!room.error.empty()) {
		state.SkipWithError(room.error.c_str());
		return;
	}
	toolkit::RecordingCanvas canvas;
	const int64_t killedBefore = room.battle->killed;
	const int64_t tapsBefore = room.taps;
	int64_t busy = 0;
	int64_t waves = 0;
	for (auto _ : state) {
		room.Frame();
		canvas.clear();
		room.Draw(canvas);
		benchmark::DoNotOptimize(canvas.commands().data());
		busy += room.BusyLanes();
		waves += room.WavesShown();
	}
	const double frames = static_cast<double>(state.iterations());
	state.counters["lanes busy"] = static_cast<double>(busy) / frames;
	state.counters["numbers shown"] = static_cast<double>(waves) / frames;
	state.counters["kills/s"] = static_cast<double>(room.battle->killed - killedBefore) / (frames * kFrameSeconds);
	state.counters["taps/s"] = static_cast<double>(room.taps - tapsBefore) / (frames * kFrameSeconds);
	state.counters["draw commands"] = static_cast<double>(canvas.commands().size());
}
BENCHMARK(BM_FullLiveRoomFrame)->Unit(benchmark::kMicrosecond);

} // namespace
