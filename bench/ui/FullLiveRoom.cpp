#include "FullLiveRoom.h"

#include "battle/BattleManager.h"
#include "buff/Skill.h"
#include "buff/SkillManager.h"
#include "game/GameBoot.h"
#include "game/GameManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "core/StartupError.h"
#include "data/DataInit.h"
#include "hero/Hero.h"
#include "hero/HeroManager.h"
#include "ui/windows/BattleWin.h"
#include "ui/live/LiveRoomView.h"
#include "game/OpenAtStart.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIStage.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include "toolkit/Component.h"
#include "toolkit/RecordingCanvas.h"
#include "toolkit/Root.h"

#include <filesystem>
#include <memory>
#include <unistd.h>

void BootBenchGame(platform::Engine& engine, const std::filesystem::path& folder, const std::string& panel)
{
	namespace fs = std::filesystem;
	BootSettings boot;
	boot.dataFolder = folder / "data";
	// The built bundles when there are any, so the pictures resolve and are drawn as in the game.
	boot.contentRoot = fs::path(AGENCY_BINARY_DIR) / "content";
	if (!fs::is_directory(boot.contentRoot / "tables"))
		boot.contentRoot = fs::path(AGENCY_SOURCE_DIR) / "content";
	DataInit::tablesFolder = boot.contentRoot / "tables";
	fs::create_directories(boot.dataFolder);
	GameBoot::Start(engine, boot);
	platform::SceneObject* opener = engine.create(std::string(OpenAtStart::kName));
	opener->setPersistent(true);
	opener->add<OpenAtStart>()->Configure(panel, "");
}

FullLiveRoom::FullLiveRoom(const std::function<void(platform::Engine&)>& beforeBoot)
{
	namespace fs = std::filesystem;
	folder = fs::temp_directory_path() / ("agency-bench-ui-" + std::to_string(::getpid()));
	fs::remove_all(folder);
	fs::create_directories(folder);
	GameBoot::Reset();
	enginePtr = std::make_unique<platform::Engine>();
	enginePtr->random().seed(7);
	if (beforeBoot)
		beforeBoot(*enginePtr);
	// Past the title, into the live room, the main window closed.
	BootBenchGame(*enginePtr, folder, "BattlePanel");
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
		enginePtr->step(kFrameSeconds);
	}
	Frames(60);
}

FullLiveRoom::~FullLiveRoom()
{
	enginePtr.reset();
	GameBoot::Reset();
	std::error_code ignored;
	std::filesystem::remove_all(folder, ignored);
}

void FullLiveRoom::Steps(int n)
{
	for (int i = 0; i < n; ++i)
		enginePtr->step(kFrameSeconds);
}

void FullLiveRoom::Frames(int n)
{
	for (int i = 0; i < n; ++i)
		Frame();
}

void FullLiveRoom::Frame()
{
	Refill();
	if (++frame % kTapEvery == 0)
		TapALabel();
	for (Hero* hero : team)
		if (SkillManager* skills = SkillManager::Current(); skills && hero->skill && hero->skill->isReady)
			skills->ReleaseSkill(*hero);
	enginePtr->step(kFrameSeconds);
}

void FullLiveRoom::Draw(toolkit::RecordingCanvas& canvas)
{
	UIStage::Existing()->root().drawAll(canvas);
}

int FullLiveRoom::BusyLanes() const
{
	return static_cast<int>(battle->monsterDic.size());
}

int FullLiveRoom::WavesShown() const
{
	int shown = 0;
	for (int i = 1; i <= BattleWin::kWaves; ++i)
		if (const toolkit::Component* wave = win->contentPane()->child("wave" + std::to_string(i)))
			shown += wave->visible();
	return shown;
}

// The first three streamers of the table whose skill is active, in the three slots.
void FullLiveRoom::FillTeam()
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

void FullLiveRoom::Refill()
{
	while (battle->Spawn(false, false)) {
	}
}

// A press and release on the middle of the lowest label on screen, through the engine's input.
void FullLiveRoom::TapALabel()
{
	const toolkit::Component* target = nullptr;
	for (int i = 0; i < BattleWin::kLanes; ++i) {
		const toolkit::Component* label = win->LaneLabel(false, i);
		const float y = label->y();
		if (y > 200 && y < 900 && (!target || y > target->y()))
			target = label;
	}
	if (!target)
		return;
	toolkit::Vec2 at = target->localToRoot({target->width() / 2, target->height() / 2});
	enginePtr->input().pushTouch({platform::TouchPhase::Begin, 0, at.x, at.y});
	enginePtr->input().pushTouch({platform::TouchPhase::End, 0, at.x, at.y});
	++taps;
}
