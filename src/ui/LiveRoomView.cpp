/*
 * Keeps the battle window's lane labels in step with the battle rules and turns taps on them into
 * attacks. Each frame Sync works out which label belongs in which lane, compares that with the
 * shown array, and calls Show or Clear only for lanes that changed; labels that stay are just
 * moved and have their bars and cracks updated. A tap stores the place of the hit before it
 * attacks, and the damage and reward messages later draw their texts at that stored place.
 */
#include "ui/LiveRoomView.h"

#include "ui/BattleWin.h"
#include "ui/UIManager.h"

#include "battle/BattleManager.h"
#include "battle/DanmakuManager.h"
#include "battle/HealthStatus.h"
#include "battle/MonsterAttribute.h"
#include "core/GameManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "economy/ItemManager.h"
#include "time/TimeClock.h"

#include "toolkit/Component.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Transition.h"

#include <algorithm>

// Callers use the window's parts without checking them, so a window that exists but is not loaded
// counts as none.
BattleWin* LiveRoomView::Win() const
{
	UIManager* ui = UIManager::Existing();
	auto* win = ui ? dynamic_cast<BattleWin*>(ui->GetWindow("BattleWin")) : nullptr;
	return win && win->isLoaded ? win : nullptr;
}

void LiveRoomView::onFirstFrame()
{
	if (GameManager* game = GameManager::Existing())
		if (MessageManager* bus = game->MessageMgr()) {
			bus->Register(MessageName::MSG_SHOWDAMAGEWAVE, this, &LiveRoomView::OnDamageWave);
			bus->Register(MessageName::MSG_SHOWBATTLEREWARD, this, &LiveRoomView::OnReward);
			// Set only once both handlers are registered, so onDestroy removes nothing that was
			// never added.
			listening = true;
		}
}

void LiveRoomView::onDestroy()
{
	if (!listening)
		return;
	// The managers are looked up again instead of being kept, since either may be gone by the time
	// this object is destroyed.
	if (GameManager* game = GameManager::Existing())
		if (MessageManager* bus = game->MessageMgr())
		{
			bus->Remove(MessageName::MSG_SHOWDAMAGEWAVE, this, &LiveRoomView::OnDamageWave);
			bus->Remove(MessageName::MSG_SHOWBATTLEREWARD, this, &LiveRoomView::OnReward);
		}
	listening = false;
}

void LiveRoomView::OnDamageWave(const MessageData* data)
{
	// The last float in the message is the damage; the cast drops its fraction, so 12.9 shows as
	// 12.
	if (data && !data->floatArray.empty())
		ShowDamageWave(static_cast<int64_t>(data->floatArray.back()));
}

void LiveRoomView::OnReward(const MessageData* data)
{
	BattleWin* win = Win();
	GameManager* game = GameManager::Existing();
	// The message needs two integers, the item's key and then the count; a shorter one is ignored.
	if (!win || !game || !game->itemMgr() || !data || data->intArray.size() < 2)
		return;
	const ItemInfo* item = game->itemMgr()->itemDic.find(data->intArray[0]);
	if (!item)
		return;
	win->earnings->setText(item->name + "+" + std::to_string(data->intArray[1]));
	win->earnings->setPosition(hitX, hitY);
	win->earnings->setVisible(true);
	// The callback captures the component alone, as hiding it needs neither this object nor the
	// window.
	toolkit::Component* earnings = win->earnings;
	win->earningsAni->play(1, 0, [earnings] { earnings->setVisible(false); });
}

// Visibility is the only record of which wave labels are in use: a hidden one is free, and the
// callback at the end of its animation frees it again by hiding it. With seven visible, an eighth
// hit draws nothing.
void LiveRoomView::ShowDamageWave(int64_t dealt)
{
	BattleWin* win = Win();
	if (!win)
		return;
	int alive = 0;
	toolkit::Component* freeWave = nullptr;
	toolkit::Transition* freeAni = nullptr;
	for (int i = 0; i < BattleWin::kWaves; ++i) {
		if (win->waveList[i]->visible())
			++alive;
		else if (!freeWave) {
			freeWave = win->waveList[i];
			freeAni = win->waveAni[i];
		}
	}
	// A burst of hits would bury the room in numbers; the extra ones are dropped.
	if (alive >= kWavesAlive || !freeWave)
		return;
	// Negative damage shows as 0, and 120000000 shows as 99999999.
	freeWave->setText(std::to_string(std::clamp<int64_t>(dealt, 0, kWaveCap)));
	freeWave->setPosition(hitX, hitY);
	freeWave->setVisible(true);
	freeAni->play(1, 0, [freeWave] { freeWave->setVisible(false); });
}

void LiveRoomView::onFrame()
{
	Sync();
}

void LiveRoomView::Sync()
{
	BattleWin* win = Win();
	if (!win)
		return;
	BattleManager* battle = BattleManager::Existing();
	// The team changes from other windows and its cool-downs run; the slots follow.
	win->DrawSlots(win->CurrentSlots());
	if (DanmakuManager* danmaku = DanmakuManager::Existing(); danmaku && danmaku->normalAttribute.size() >= 2)
		win->DrawAttributes(danmaku->normalAttribute[0], danmaku->normalAttribute[1]);
	if (TimeClock* clock = TimeClock::Existing())
		win->DrawAttributeTime(clock->DanmakuTime());
	// Zero marks an empty lane, so lanes that no label claims below are cleared.
	std::array<int32_t, kLanes> wanted{};
	if (battle) {
		// If two labels report the same lane, the one visited later is drawn.
		for (const auto& [label, object] : battle->monsterDic) {
			const DanmakuLabel* at = battle->LabelOf(label);
			if (at && at->lane >= 0 && at->lane < kLanes)
				wanted[static_cast<std::size_t>(at->lane)] = label;
		}
	}
	for (int lane = 0; lane < kLanes; ++lane) {
		const int32_t label = wanted[static_cast<std::size_t>(lane)];
		if (label == 0) {
			// Clear runs only on the change from occupied to free, not on each frame of an empty
			// lane.
			if (shown[static_cast<std::size_t>(lane)] != 0)
				Clear(lane);
			continue;
		}
		// Show puts the label back at its rest position, so it has to come before the scroll
		// position is set below.
		if (shown[static_cast<std::size_t>(lane)] != label)
			Show(lane, label);
		BattleWin::Lane& view = win->monsterLanes[static_cast<std::size_t>(lane)];
		// Neither pointer needs a check here: a nonzero label can only have come from battle and a
		// successful LabelOf in the loop above.
		const DanmakuLabel* at = battle->LabelOf(label);
		// From above the screen to just past its bottom (the pivot is the label's bottom centre).
		const float bottom = win->monsterWin->height() + view.label->height();
		// Progress 0 is the rest height and 1 the bottom; with a rest of -50 and a bottom of 1150,
		// progress 0.5 would give 550.
		const float y = BattleWin::kLaneRestY + static_cast<float>(at->progress) * (bottom - BattleWin::kLaneRestY);
		view.label->setPosition(view.label->x(), y);
		if (Monster* monster = battle->MonsterOf(label)) {
			const MonsterAttribute& attribute = *monster->monsterAttribute;
			// At least 1, so the bar never gets a zero or negative maximum.
			const double max = std::max(1, attribute.maxHp());
			view.hp1->setMax(max);
			// A hit slides the bar; a fresh danmaku starts full at once.
			if (attribute.Hp() != shownHp[static_cast<std::size_t>(lane)]) {
				// Stores the target rather than the bar's moving value, so one change starts one
				// tween instead of a new one each frame.
				shownHp[static_cast<std::size_t>(lane)] = attribute.Hp();
				view.hp1->tweenValue(attribute.Hp(), kHpSeconds);
			}
			const int32_t status = static_cast<int32_t>(attribute.Status());
			if (status != shownStatus[static_cast<std::size_t>(lane)]) {
				// The crack picture is random, so it is picked only when the status changes;
				// picking it each frame would make it flicker.
				shownStatus[static_cast<std::size_t>(lane)] = status;
				if (status == static_cast<int32_t>(HealthStatus::MinorWound))
					view.effect->setIcon("ui://06_Battle/smallBroken_" + std::to_string(placeRandom.range(1, 7)));
				else if (status == static_cast<int32_t>(HealthStatus::SeriousInjury))
					view.effect->setIcon("ui://06_Battle/bigBroken_" + std::to_string(placeRandom.range(1, 7)));
				else
					view.effect->setIcon({});
			}
		}
	}
}

// Dresses a lane's label for a new danmaku. Sync is the caller and has already checked the window,
// so Win() is used here without a test.
void LiveRoomView::Show(int lane, int32_t label)
{
	BattleWin* win = Win();
	BattleWin::Lane& view = win->monsterLanes[static_cast<std::size_t>(lane)];
	shown[static_cast<std::size_t>(lane)] = label;
	BattleManager* battle = BattleManager::Existing();
	Monster* monster = battle ? battle->MonsterOf(label) : nullptr;
	// The clamp also keeps the index into the six-entry chance table below in bounds; a missing
	// monster is drawn as quality 1.
	const int quality = monster ? std::clamp(monster->Quality(), 1, 5) : 1;
	if (toolkit::Component* title = view.label->child("title")) {
		DanmakuManager* danmaku = DanmakuManager::Existing();
		title->setText(danmaku ? danmaku->GetDanmaku() : std::string());
	}
	view.icon->setIcon(std::string(Global::DANMAKUQUALITY) + std::to_string(quality));
	view.bg->setIcon(std::string(Global::DANMAKUBG) + std::to_string(quality));
	// The better the colour, the likelier a decoration; white never has one.
	static constexpr float kDecorateChance[] = {0.0f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f};
	// Entry 0 is only padding, as quality starts at 1; quality 3, for instance, compares against
	// 0.4.
	if (placeRandom.range(0.0f, 1.0f) < kDecorateChance[quality])
		view.decorate->setIcon("ui://06_Battle/decorate_" + std::to_string(placeRandom.range(1, 14)));
	else
		view.decorate->setIcon({});
	view.effect->setIcon({});
	// Reset together with the cleared effect picture, so Sync draws cracks as soon as the status
	// differs from 0.
	shownStatus[static_cast<std::size_t>(lane)] = 0;
	view.hp2->setVisible(false);
	if (monster) {
		// Matching the stored value to the bar keeps Sync from starting a tween for the new
		// danmaku.
		shownHp[static_cast<std::size_t>(lane)] = monster->monsterAttribute->Hp();
		view.hp1->setMax(std::max(1, monster->monsterAttribute->maxHp()));
		view.hp1->setValue(monster->monsterAttribute->Hp());
	}
	view.label->setPivot(0.5f, 1.0f, true);
	// The x chosen here lasts as long as the danmaku does, since Sync changes only y.
	view.label->setPosition(static_cast<float>(placeRandom.range(25, 615)), BattleWin::kLaneRestY);
	view.label->setVisible(true);
	view.label->setTouchable(true);
}

// The label is parked at its rest height, not hidden; the zero in shown is what makes later taps
// on this lane do nothing.
void LiveRoomView::Clear(int lane)
{
	BattleWin* win = Win();
	BattleWin::Lane& view = win->monsterLanes[static_cast<std::size_t>(lane)];
	shown[static_cast<std::size_t>(lane)] = 0;
	view.label->setPosition(view.label->x(), BattleWin::kLaneRestY);
}

void LiveRoomView::OnLaneTapped(int lane)
{
	if (lane < 0 || lane >= kLanes)
		return;
	const int32_t label = shown[static_cast<std::size_t>(lane)];
	BattleManager* battle = BattleManager::Existing();
	// The danmaku may have left the battle since the last Sync, so the label is looked up again
	// before the attack.
	if (label == 0 || !battle || !battle->LabelOf(label))
		return;
	const toolkit::Component* shownLabel = Win() ? Win()->monsterLanes[static_cast<std::size_t>(lane)].label : nullptr;
	if (shownLabel) {
		// Read before the attack, because the Sync below may move the label back to rest. Its y is
		// its bottom edge, so subtracting the height gives the top: 600 with a height of 80
		// becomes 520.
		hitX = shownLabel->x();
		hitY = shownLabel->y() - shownLabel->height();
	}
	battle->AttackResponse(label);
	// A kill frees the lane at once, not a frame later.
	Sync();
}
