#include "ui/live/LiveRoomView.h"

#include "ui/audio/VoiceManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/windows/BattleWin.h"

#include "battle/BattleManager.h"
#include "battle/DanmakuManager.h"
#include "battle/HealthStatus.h"
#include "battle/MonsterAttribute.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "economy/ItemManager.h"

#include "toolkit/Component.h"
#include "toolkit/MovieClip.h"
#include "toolkit/PackageResolver.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Transition.h"
#include "toolkit/UIConfig.h"

#include <algorithm>
#include <cmath>
#include <utility>

BattleWin* LiveRoomView::Win() const
{
	UIManager* ui = UIManager::Existing();
	auto* win = ui ? dynamic_cast<BattleWin*>(ui->GetWindow("BattleWin")) : nullptr;
	return win && win->isLoaded ? win : nullptr;
}

BattleWin* LiveRoomView::ShownWin() const
{
	BattleWin* win = Win();
	return win && win->isShowing() ? win : nullptr;
}

void LiveRoomView::onFirstFrame()
{
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Register(MessageName::MSG_SHOWDAMAGEWAVE, this, &LiveRoomView::OnDamageWave);
		bus->Register(MessageName::MSG_SHOWBATTLEREWARD, this, &LiveRoomView::OnReward);
		listening = true;
	}
}

void LiveRoomView::onDestroy()
{
	if (BattleManager* battle = WindowAccess::Battle())
		battle->onDeath = {};
	if (!listening)
		return;
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Remove(MessageName::MSG_SHOWDAMAGEWAVE, this, &LiveRoomView::OnDamageWave);
		bus->Remove(MessageName::MSG_SHOWBATTLEREWARD, this, &LiveRoomView::OnReward);
	}
	listening = false;
}

void LiveRoomView::OnDamageWave(const MessageData* data)
{
	if (data && data->floatArray.size() >= 4)
		ShowDamageWave(data->floatArray[0], data->floatArray[1], data->floatArray[2], data->floatArray[3]);
}

void LiveRoomView::OnReward(const MessageData* data)
{
	if (data && data->intArray.size() >= 2)
		ShowReward(data->intArray[0], data->intArray[1]);
}

void LiveRoomView::ShowReward(int32_t itemId, int64_t count)
{
	BattleWin* win = ShownWin();
	if (!win || !WindowAccess::Items())
		return;
	const ItemInfo* item = WindowAccess::Items()->itemDic.find(itemId);
	if (!item)
		return;
	toolkit::Component* earnings = win->earnings;
	toolkit::Transition* move = win->earningsAni;
	earnings->setText(item->name + "+" + std::to_string(count));
	// The text rises into the earnings label's own place and slides off to the right of it.
	const toolkit::Vec2 home = win->earningsHome;
	toolkit::TransitionValue at;
	at.vec = home;
	move->setValue("first", at);
	move->setValue("center", at);
	move->setValue("last", at);
	at.vec = {home.x + kEarningsSlide, home.y};
	move->setValue("next", at);
	earnings->setVisible(true);
	move->stop(false);
	move->play(1, 0, [earnings] { earnings->setVisible(false); });
}

void LiveRoomView::ShowDamageWave(float x, float y, float height, double dealt)
{
	BattleWin* win = ShownWin();
	if (!win)
		return;
	// Only the first seven labels carry numbers: a burst of hits would bury the room, so a
	// number that finds all seven showing is dropped.
	for (int i = 0; i < kWavesAlive; ++i) {
		toolkit::Component* wave = win->waveList[static_cast<std::size_t>(i)];
		if (wave->visible())
			continue;
		toolkit::Transition* ani = win->waveAni[static_cast<std::size_t>(i)];
		const double rounded = std::nearbyint(std::isfinite(dealt) ? dealt : 0.0);
		const int64_t shownValue = static_cast<int64_t>(std::clamp(rounded, 0.0, static_cast<double>(kWaveCap)));
		wave->setText(std::to_string(shownValue));
		const toolkit::Vec2 at = win->WavePlace(x, y, height);
		wave->setPosition(at.x, at.y);
		wave->setVisible(true);
		ani->play(1, 0, [wave] { wave->setVisible(false); });
		return;
	}
}

void LiveRoomView::ShowBurst(const DanmakuLabel& label)
{
	BattleWin* win = ShownWin();
	// A challenge's labels burst in the challenge's own view.
	// With reduced motion the kill shows without its burst.
	if (!win || label.isChallenge || !label.placed || toolkit::UIConfig::reduceMotion)
		return;
	if (!burstFramesLooked) {
		burstFramesLooked = true;
		if (toolkit::PackageResolver* resolver = toolkit::PackageResolver::global())
			for (int n = 1; n <= kBurstFrames; ++n)
				if (const toolkit::Picture* frame = resolver->picture("ui://06_Battle/DanmakuAni_" + std::to_string(n)))
					burstFrames.push_back(frame);
		if (burstFrames.size() != static_cast<std::size_t>(kBurstFrames))
			burstFrames.clear();
	}
	if (burstFrames.empty())
		return;
	toolkit::MovieClip* clip = nullptr;
	if (!freeBursts.empty()) {
		clip = freeBursts.back();
		freeBursts.pop_back();
	} else {
		auto made = std::make_unique<toolkit::MovieClip>();
		made->setName("DanmakuAni");
		made->setFrames(burstFrames, kBurstFps);
		made->setSize(128, 128);
		made->setPivot(0.5f, 0.5f, true);
		made->setTouchable(false);
		clip = made.get();
		// In the lane layer, over its labels and inside its band like them.
		win->monsterWin->addChild(std::move(made));
		clip->onPlayEnd.add([this, clip](toolkit::Event&) {
			clip->setVisible(false);
			bursts.erase(std::remove(bursts.begin(), bursts.end(), clip), bursts.end());
			freeBursts.push_back(clip);
		});
	}
	bursts.push_back(clip);
	clip->setPosition(label.X(), label.Y() - label.Height() / 2);
	clip->setVisible(true);
	clip->play(1);
}

void LiveRoomView::onFrame()
{
	// The room may be made after this view; it learns where to report deaths once it is there.
	if (BattleManager* battle = WindowAccess::Battle(); battle && !battle->onDeath)
		battle->onDeath = [this](const DanmakuLabel& label) {
			ShowBurst(label);
			if (BattleWin* win = label.isChallenge ? nullptr : ShownWin())
				win->onGuide.dispatch(1);
		};
	Sync();
}

void LiveRoomView::MoveBars(int lane, int32_t hp, bool slide)
{
	BattleWin::Lane& view = Win()->monsterLanes[static_cast<std::size_t>(lane)];
	shownHp[static_cast<std::size_t>(lane)] = hp;
	for (toolkit::ProgressBar* bar : {view.hp1, view.hp2}) {
		if (slide)
			bar->tweenValue(hp, kHpSeconds);
		else
			bar->setValue(hp);
	}
}

void LiveRoomView::Sync()
{
	BattleWin* win = Win();
	if (!win)
		return;
	BattleManager* battle = WindowAccess::Battle();
	std::array<int32_t, kLanes> wanted{};
	if (battle) {
		for (const auto& [label, object] : battle->monsterDic) {
			const DanmakuLabel* at = battle->LabelOf(label);
			if (at && at->lane >= 0 && at->lane < kLanes)
				wanted[static_cast<std::size_t>(at->lane)] = label;
		}
	}
	// A hidden window still takes each danmaku into its lane label as it comes, since the
	// label's text is drawn from the game's random source and the room must deal alike shown or
	// not; where the labels stand, their bars and cracks wait for the window to show.
	const bool drawn = win->isShowing();
	for (int lane = 0; lane < kLanes; ++lane) {
		const int32_t label = wanted[static_cast<std::size_t>(lane)];
		if (label == 0) {
			if (shown[static_cast<std::size_t>(lane)] != 0)
				Clear(lane);
			continue;
		}
		if (shown[static_cast<std::size_t>(lane)] != label)
			Show(lane, label);
		if (!drawn)
			continue;
		BattleWin::Lane& view = win->monsterLanes[static_cast<std::size_t>(lane)];
		const DanmakuLabel* at = battle->LabelOf(label);
		view.label->setPosition(view.label->x(), at->Y());
		if (Monster* monster = battle->MonsterOf(label)) {
			const MonsterAttribute& attribute = *monster->monsterAttribute;
			// A hit slides the bars; a fresh danmaku starts full at once.
			if (attribute.Hp() != shownHp[static_cast<std::size_t>(lane)])
				MoveBars(lane, attribute.Hp(), true);
			const int32_t status = static_cast<int32_t>(attribute.Status());
			if (status != shownStatus[static_cast<std::size_t>(lane)]) {
				shownStatus[static_cast<std::size_t>(lane)] = status;
				BattleWin::SetEffect(view, status, placeRandom);
			}
		}
	}
}

void LiveRoomView::Show(int lane, int32_t label)
{
	BattleWin* win = Win();
	BattleWin::Lane& view = win->monsterLanes[static_cast<std::size_t>(lane)];
	shown[static_cast<std::size_t>(lane)] = label;
	BattleManager* battle = WindowAccess::Battle();
	Monster* monster = battle ? battle->MonsterOf(label) : nullptr;
	const float x = BattleWin::LabelInit(view, monster, win->monsterWin->width(), placeRandom);
	shownStatus[static_cast<std::size_t>(lane)] = 0;
	if (monster)
		shownHp[static_cast<std::size_t>(lane)] = monster->monsterAttribute->Hp();
	// From above the screen to just past its bottom (the pivot is the label's bottom centre);
	// the room learns the place so the numbers of hits that are not taps land on this label.
	const float bottom = win->monsterWin->height() + view.label->height();
	battle->PlaceLabel(label, x, BattleWin::kLaneRestY, bottom, view.label->height());
}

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
	BattleManager* battle = WindowAccess::Battle();
	if (label == 0 || !battle || !battle->LabelOf(label))
		return;
	if (VoiceManager* voice = VoiceManager::Existing())
		voice->PlayContenEffect(Global::AttackSound);
	battle->AttackResponse(label);
	// A kill frees the lane at once, not a frame later.
	Sync();
}

int32_t LiveRoomView::ShownIn(int lane) const
{
	return lane >= 0 && lane < kLanes ? shown[static_cast<std::size_t>(lane)] : 0;
}

void LiveRoomView::UseBurstFrames(std::vector<const toolkit::Picture*> frames)
{
	burstFrames = std::move(frames);
	burstFramesLooked = true;
}
