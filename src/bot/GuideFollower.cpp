#include "bot/GuideFollower.h"

#include "game/GameManager.h"
#include "game/GameEnter.h"
#include "goals/GuideManager.h"
#include "goals/GuideType.h"
#include "office/Cell.h"
#include "office/MapManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIStage.h"
#include "ui/office/GameMap.h"
#include "ui/office/OfficeView.h"
#include "ui/windows/BattleWin.h"
#include "ui/windows/GuideWin.h"
#include "ui/windows/ShopWin.h"

#include "platform/Engine.h"
#include "platform/TouchEvent.h"

#include "toolkit/Root.h"

namespace {

// Floor cells whose centre lies here are on screen, clear of the bars.
constexpr float kFloorTop = 300.0f;
constexpr float kFloorBottom = 940.0f;
const std::vector<std::string> kFirstFight{"Com_level", "List_level", "listChild", "List_level", "listChild", "bottom", "Btn_fight"};

template <class Win>
Win* Shown(std::string_view name)
{
	UIManager* ui = UIManager::Existing();
	if (!ui || !ui->IsShowing(name))
		return nullptr;
	return dynamic_cast<Win*>(ui->GetWindow(name));
}

bool Visible(const toolkit::Component* part)
{
	return part && part->onStage();
}

} // namespace

GuideFollower::GuideFollower(platform::Engine& engine) : engine(engine) {}

GuideManager* GuideFollower::Guide() const
{
	GameManager* game = GameManager::Existing();
	return game ? game->guideMgr() : nullptr;
}

GuideWin* GuideFollower::Overlay() const
{
	GuideManager* guide = Guide();
	return guide ? dynamic_cast<GuideWin*>(guide->layer) : nullptr;
}

std::string GuideFollower::Moment() const
{
	return !looking.empty() && engine.unscaledTime() >= settledAt ? looking : std::string();
}

int32_t GuideFollower::Step() const
{
	GuideManager* guide = Guide();
	return guide && guide->IsStarted() ? guide->curGuide : 0;
}

// A quick tap lands within one frame, so a danmaku has no time to scroll away from under it
// even when the frames are long.
void GuideFollower::TapAt(float atX, float atY)
{
	x = atX;
	y = atY;
	engine.input().pushTouch({platform::TouchPhase::Begin, 0, x, y});
	engine.input().pushTouch({platform::TouchPhase::End, 0, x, y});
}

void GuideFollower::PressAt(float atX, float atY, double seconds)
{
	x = atX;
	y = atY;
	engine.input().pushTouch({platform::TouchPhase::Begin, 0, x, y});
	down = true;
	releaseAt = engine.unscaledTime() + seconds;
}

// Where a finger would land on the part: only a part that the touch reaches there (nothing
// drawn over it takes it) is tapped.
bool GuideFollower::Tap(const toolkit::Component* part)
{
	if (!Visible(part))
		return false;
	const toolkit::Rect box = part->rootBounds();
	const float atX = box.x + box.width / 2;
	const float atY = box.y + box.height / 2;
	UIStage* stage = UIStage::Existing();
	toolkit::Component* hit = stage ? stage->root().hitTestRoot({atX, atY}) : nullptr;
	if (hit != part && !(hit && part->isAncestorOf(hit)))
		return false;
	TapAt(atX, atY);
	return true;
}

bool GuideFollower::PressTitle()
{
	platform::SceneObject* title = engine.find("GameEnter");
	GameEnter* enter = title ? title->get<GameEnter>() : nullptr;
	if (!enter || !enter->View() || !enter->View()->visible())
		return false;
	toolkit::Component* start = enter->View()->child("start");
	if (!start || !start->visible() || !start->touchable())
		return true;
	Tap(start);
	return true;
}

// The lowest danmaku that a tap reaches, as a player taps the one about to get away.
bool GuideFollower::TapLane(bool challenge)
{
	BattleWin* win = Shown<BattleWin>("BattleWin");
	if (!win)
		return false;
	std::vector<const toolkit::Component*> labels;
	for (int i = 0; i < BattleWin::kLanes; ++i)
		if (const toolkit::Component* label = win->LaneLabel(challenge, i); Visible(label) && label->y() > 0)
			labels.push_back(label);
	std::sort(labels.begin(), labels.end(), [](auto* a, auto* b) { return a->y() > b->y(); });
	for (const toolkit::Component* label : labels)
		if (Tap(label))
			return true;
	return false;
}

// Before and after a level's danmaku: the opening dialogue and the result panel.
bool GuideFollower::TapChallengePanels()
{
	BattleWin* win = Shown<BattleWin>("BattleWin");
	if (!win)
		return false;
	const toolkit::Component* dialogue = win->contentPane()->child("Com_dialogue");
	if (Visible(dialogue) && Tap(dialogue->child("dialogueMask")))
		return true;
	return false;
}

bool GuideFollower::HoldOnFloor()
{
	MapManager* map = MapManager::Existing();
	GameMap* office = OfficeView::Attach();
	if (!map || !office || !Shown<toolkit::Component>("MainWin"))
		return false;
	const float camera = engine.mainCamera().y;
	for (int32_t row = 5; row >= map->LowestRow(); --row) {
		for (int32_t column = -2; column <= 2; ++column) {
			const Cell cell{column, row};
			if (!map->IsFloor(cell) || map->GetTile(cell))
				continue;
			const toolkit::Vec2 at = office->projection.CellCentre(cell, camera);
			if (at.y < kFloorTop || at.y > kFloorBottom)
				continue;
			UIStage* stage = UIStage::Existing();
			// Only the office takes the press: no window part over it.
			toolkit::Component* hit = stage ? stage->root().hitTestRoot(at) : nullptr;
			if (hit && hit != office->surface)
				continue;
			PressAt(at.x, at.y, kHoldSeconds);
			return true;
		}
	}
	return false;
}

// What the current step asks, done once: true when a finger went down.
bool GuideFollower::Act(bool highlighted)
{
	GuideManager* guide = Guide();
	GuideWin* overlay = Overlay();
	const ::Guide* step = guide ? guide->CurrentGuide() : nullptr;
	if (!step)
		return false;
	const GuideType type = static_cast<GuideType>(step->info.type);
	toolkit::Component* target = overlay ? GuideWin::GetGObject(step->info.objPath, step->info.winName) : nullptr;
	// A highlight on the lanes themselves is tapped through on a danmaku; one elsewhere (a
	// window to close first) is tapped as shown.
	const bool onLanes = target && (target->name() == "MonsterWin" || target->name() == "ChallengeWin");
	switch (type) {
	case GuideType::HitDanmaku:
		if (highlighted && !onLanes)
			return Tap(target);
		return TapLane(false);
	case GuideType::Level:
		if (highlighted && !onLanes)
			return Tap(target);
		return TapChallengePanels() || TapLane(true);
	case GuideType::TileSet:
		return HoldOnFloor();
	case GuideType::NewWindow:
		// A level step shows where the level is; its fight button and the opening come after.
		if (!highlighted && step->info.data == "Level")
			return TapChallengePanels() || Tap(GuideWin::GetGObject(kFirstFight, "BossWin"));
		break;
	case GuideType::Recruit:
		// The draw's results close on a tap on them or on the mask behind them.
		if (ShopWin* shop = Shown<ShopWin>("ShopWin"); shop && !highlighted) {
			const toolkit::Component* mask = shop->contentPane()->child("mask");
			if (Visible(mask))
				return Tap(shop->contentPane()->child("Label_reward")) || Tap(mask);
		}
		break;
	default:
		break;
	}
	if (!highlighted && type != GuideType::NewWindow && type != GuideType::NormalCick && type != GuideType::Recruit)
		return false;
	if (Tap(target))
		return true;
	// Something of the window lies over the control (a popup): the finger goes where the
	// highlight is all the same, and that tap puts the popup away first.
	if (!Visible(target) || !overlay || !overlay->Shown())
		return false;
	const toolkit::Rect box = target->rootBounds();
	const toolkit::Vec2 at{box.x + box.width / 2, box.y + box.height / 2};
	UIStage* stage = UIStage::Existing();
	toolkit::Component* hit = stage ? stage->root().hitTestRoot(at) : nullptr;
	if (!hit || (overlay->View() && overlay->View()->isAncestorOf(hit)))
		return false;
	TapAt(at.x, at.y);
	return true;
}

bool GuideFollower::Frame()
{
	if (down) {
		if (engine.unscaledTime() < releaseAt)
			return true;
		engine.input().pushTouch({platform::TouchPhase::End, 0, x, y});
		down = false;
		return true;
	}
	if (PressTitle())
		return true;
	GuideManager* guide = Guide();
	GuideWin* overlay = Overlay();
	if (!guide || !guide->IsStarted())
		return guide != nullptr;
	// Without its overlay on the screen there is nothing a finger can follow.
	if (!overlay || !overlay->View())
		return false;
	const bool shown = overlay->Shown();
	if (guide->guideFinished && !shown)
		return false;
	if (guide->curGuide != reported && (guide->TalkShown() || guide->HighlightShown() || !shown)) {
		reported = guide->curGuide;
		if (onStep)
			onStep(reported);
	}
	// A new line or a new highlight is read before it is touched.
	const std::string now = guide->TalkShown() ? "step-" + std::to_string(guide->curGuide) + "-talk"
		: shown && guide->HighlightShown()     ? "step-" + std::to_string(guide->curGuide) + "-highlight"
		                                       : std::string();
	if (now != looking) {
		looking = now;
		settledAt = engine.unscaledTime() + kReadSeconds;
	}
	if (!now.empty() && engine.unscaledTime() < settledAt)
		return true;
	if (guide->TalkShown()) {
		Tap(overlay->View()->child("talkMask"));
		// The next line is read anew.
		looking.clear();
		return true;
	}
	Act(shown && guide->HighlightShown());
	return true;
}
