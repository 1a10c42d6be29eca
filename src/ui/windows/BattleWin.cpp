/*
 * Runs the live room window. OnInit looks up the layout's parts through one WindowParts and, once
 * FinishBuild accepts them, attaches the tap handlers and creates the hosts of LiveRoomView and
 * ChallengeView. Showing the window starts a normal battle through the BattleManager, and hiding
 * it stops the danmaku and quits the battle. There are two equal sets of lanes, monsterLanes and
 * bossLanes, and the "Monster" controller tells which layer is in use. LabelInit, SetEffect and
 * WavePlace dress and place what appears on a lane, and need a finished build.
 */
#include "ui/windows/BattleWin.h"
#include "ui/framework/GuideSteps.h"
#include "ui/framework/WindowAccess.h"
#include "ui/live/ChallengeView.h"
#include "ui/live/LiveRoomView.h"

#include "ui/framework/PanelManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WindowChrome.h"
#include "ui/framework/WindowParts.h"

#include "battle/BattleManager.h"
#include "battle/DanmakuManager.h"
#include "battle/HealthStatus.h"
#include "battle/Monster.h"
#include "battle/MonsterAttribute.h"
#include "battle/BattleType.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "time/TimeClock.h"

#include "core/Global.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

#include <algorithm>


std::string_view BattleWin::WinName() const
{
	return "BattleWin";
}

std::string_view BattleWin::PanelName() const
{
	return "06_Battle";
}

std::string_view BattleWin::Panel() const
{
	return "BattlePanel";
}

std::string BattleWin::AttributeName(int attribute)
{
	return RoomAttributes::AttributeName(attribute);
}

std::string BattleWin::MinutesSeconds(int seconds)
{
	return RoomAttributes::MinutesSeconds(seconds);
}

void BattleWin::OnInit()
{
	if (!BeginBuild())
		return;
	toolkit::Component* pane = contentPane();
	WindowParts parts{std::string(WinName())};

	monster = parts.NeedController(pane, "Monster");
	monsterWin = parts.Need(pane, "MonsterWin");
	challengWin = parts.Need(pane, "ChallengeWin");
	BindLanes(parts, monsterWin, monsterLanes);
	BindLanes(parts, challengWin, bossLanes);
	battleMenu = parts.Need(pane, "Label_battleMenu");
	heroSlots.Bind(battleMenu, parts, [this](const std::string& text, toolkit::Color color) { ShowTips(text, color); });
	question.Bind(parts.Need(pane, "Label_popupInfo"), parts);
	attributes.Bind(pane, parts, [this](const std::string& text) { tipAni.Show(text); }, &question);

	rewardInfo.Bind(parts.Need(pane, "Label_reward"), parts);
	WindowChrome::BindTips(pane, parts, tipAni, topInfo);
	WindowChrome::BindSystemBar(pane, parts, systemBar, SystemBar::kBattle, *this);

	bgLabel = parts.Need(pane, "label_bg");
	earnings = parts.Need(pane, "Lablel_earnings");
	earningsAni = parts.NeedTransition(earnings, "move");
	// The layout position is kept here, at build time, before any handler or transition of this
	// window can have moved the part. The lookup may have returned null, and FinishBuild has not
	// run yet, hence the check.
	if (earnings)
		earningsHome = earnings->position();
	for (int i = 0; i < kWaves; ++i) {
		// The layout counts waves from 1 and the array from 0, so waveList[0] holds "wave1".
		waveList[i] = parts.Need(pane, "wave" + std::to_string(i + 1));
		waveAni[i] = parts.NeedTransition(waveList[i], "wave");
	}
	BindChallenge(parts);

	btnHeroSelect = parts.Need(pane, "Btn_heroSelect");
	btnBossSelect = parts.Need(pane, "Btn_bossSelect");
	btnMain = parts.Need(pane, "Btn_main");

	// Everything below uses the looked-up parts without null checks, so it has to stay behind this
	// gate.
	if (!FinishBuild(parts))
		return;
	GuideSteps::Listen(onGuide, WinName(), {{1, GuideType::HitDanmaku, ""}, {2, GuideType::Level, ""}, {3, GuideType::NewWindow, "Level"}});

	topInfo.Listen();
	systemBar.Listen();
	heroSlots.Listen();
	attributes.Listen();
	btnHeroSelect->onClick.add([this](toolkit::Event&) { GotoHeroSelect(); });
	btnBossSelect->onClick.add([this](toolkit::Event&) {
		// ChallengeView gets the tap first, and a true result means it has dealt with it, so the
		// boss window stays closed. The field is read when the tap comes, because the view is only
		// created further down; without an engine it stays null and the boss window opens
		// directly.
		if (challenge && challenge->OnBossSelect())
			return;
		if (UIManager* ui = UIManager::Instance())
			ui->ShowWind(UIManager::BOSSWIN);
	});
	WindowChrome::BackToMain(btnMain, *this);
	if (platform::Engine* engine = platform::Engine::current()) {
		platform::SceneObject* host = engine->create("BattleWinLiveRoom");
		host->setPersistent(true);
		liveRoom = host->add<LiveRoomView>();
		// The lane taps are attached inside the engine block because the handler uses liveRoom
		// unchecked. The index i is captured by value, so each label reports its own lane.
		for (int i = 0; i < kLanes; ++i)
			monsterLanes[i].label->onClick.add([this, i](toolkit::Event&) { liveRoom->OnLaneTapped(i); });
		platform::SceneObject* challengeHost = engine->create("BattleWinChallenge");
		challengeHost->setPersistent(true);
		challenge = challengeHost->add<ChallengeView>();
		challenge->Bind(*this);
	}
	ResetLanes();
}

// Returns null for a lane outside 0 to kLanes - 1, so callers may pass an unchecked index. The
// parameter hides the ChallengeView field of the same name and only picks the set of lanes.
const toolkit::Component* BattleWin::LaneLabel(bool challenge, int lane) const
{
	if (lane < 0 || lane >= kLanes)
		return nullptr;
	return (challenge ? bossLanes : monsterLanes)[static_cast<std::size_t>(lane)].label;
}

void BattleWin::BindLanes(WindowParts& parts, toolkit::Component* layer, std::array<Lane, kLanes>& lanes)
{
	if (!layer)
		return;
	for (int i = 0; i < kLanes; ++i) {
		Lane& lane = lanes[i];
		// Lanes are addressed by child index; the names only help a reader of the layout.
		lane.label = i < static_cast<int>(layer->numChildren()) ? layer->childAt(static_cast<std::size_t>(i)) : nullptr;
		if (!lane.label) {
			// This lookup is made for the note it leaves in parts: a layer with too few children
			// then counts as a missing part. The lane's other fields stay unset, so the rest of
			// the loop body is skipped.
			parts.Need(layer, "lane" + std::to_string(i));
			continue;
		}
		lane.icon = parts.Need(lane.label, "icon");
		lane.effect = parts.Need(lane.label, "effect1");
		lane.bg = parts.Need(lane.label, "bg");
		lane.decorate = parts.Need(lane.label, "decorate");
		lane.hp1 = parts.Need<toolkit::ProgressBar>(lane.label, "hp1", "progress bar");
		lane.hp2 = parts.Need<toolkit::ProgressBar>(lane.label, "hp2", "progress bar");
		// Only checked here, not stored: LabelInit fetches the title again by name whenever it
		// dresses the label.
		parts.Need(lane.label, "title", "text");
	}
}

// Must run after question.Bind in OnInit, since the popup's title, text and two of its buttons are
// fetched here without being noted when absent.
void BattleWin::BindChallenge(WindowParts& parts)
{
	toolkit::Component* pane = contentPane();
	bossInfo = parts.Need(pane, "Lable_bossInfo");
	playerBar = parts.Need<toolkit::ProgressBar>(bossInfo, "playerBar", "progress bar");
	bossBar = parts.Need<toolkit::ProgressBar>(bossInfo, "bossBar", "progress bar");
	bossHead = parts.Need(bossInfo, "head");

	startAniCom = parts.Need(pane, "StartAni");
	startAni = parts.NeedTransition(startAniCom, "startAni");

	dialogueCom = parts.Need(pane, "Com_dialogue");
	dialogueCamp = parts.NeedController(dialogueCom, "Camp");
	dialoguePortrait = parts.Need(dialogueCom, "portrait");
	dialogueName = parts.Need(dialogueCom, "name");
	dialogueText = parts.Need(dialogueCom, "text");
	dialogueMask = parts.Need(dialogueCom, "dialogueMask");

	rewardPanel = parts.Need(pane, "reward");
	rewardPage = parts.NeedController(rewardPanel, "page");
	rewardList = parts.Need<toolkit::List>(rewardPanel, "List_reward", "list");
	// The reward list must come from the layout with at least two cells, each with an icon and a
	// quality part; the loop only verifies this and stores nothing.
	for (int i = 0; i < 2; ++i) {
		toolkit::Component* cell = parts.NeedItem(rewardList, i, "List_reward");
		parts.Need(cell, "icon");
		parts.Need(cell, "quality");
	}
	rewardConfirm = parts.Need(rewardPanel, "Btn_confirm");

	popup = parts.Need(pane, "Label_popupInfo");
	// The question's parts, which its own binding has looked up (and noted if missing).
	popupPage = popup ? popup->controller("page") : nullptr;
	popupTitle = popup ? popup->child("title") : nullptr;
	popupText = popup ? popup->child("text") : nullptr;
	btnWatchAd = parts.Need(popup, "Btn_watchAd");
	btnBack = parts.Need(popup, "Btn_back");
	btnCancel = popup ? popup->child("Btn_cancel") : nullptr;
	btnConfirm = popup ? popup->child("Btn_confirm") : nullptr;
}

void BattleWin::OnShown()
{
	// A preload only builds the window, so it must not start a battle or wake the guide.
	if (IsPreLoading())
		return;
	UIBase::OnShown();
	// The bar takes taps again when the show animation has ended.
	WindowChrome::Shown(topInfo, systemBar);
	if (BattleManager* battle = WindowAccess::Battle()) {
		battle->isCreate = true;
		battle->StartCreate(BattleType::Normal);
	}
	heroSlots.BattleHeroInit();
	// The manager is asked twice because the heroes are set up between the two steps: creation
	// starts first, and the battle is entered once the hero slots are filled.
	if (BattleManager* battle = WindowAccess::Battle()) {
		battle->isShowBattle = true;
		battle->EnterBattle();
	}
	for (toolkit::Component* wave : waveList)
		wave->setVisible(false);
	earnings->setVisible(false);
	rewardInfo.Hide();
	topInfo.Refresh();
	attributes.AttributeShow();
	attributes.RefreshAttributeTime();
	// Goes back to the normal lanes, in case the window was last left on the boss layer.
	ChangeBattleScene(0);
	// Sent last, so that guide steps waiting for it find the window already drawn.
	onGuide.dispatch(GuideSteps::kShown);
}

void BattleWin::OnHide()
{
	UIBase::OnHide();
	// The challenge hears of the hiding first, while the manager's flags and the running battle
	// are still as they were.
	if (challenge)
		challenge->OnWindowHidden();
	WindowChrome::Hidden(topInfo, systemBar);
	question.Close();
	if (BattleManager* battle = WindowAccess::Battle()) {
		battle->StopDanmaku(false);
		battle->isCreate = false;
		battle->isCreateBoss = false;
		battle->isShowBattle = false;
		battle->QuitBattle();
	}
	heroSlots.StopEffects();
}

void BattleWin::OnShowComplete()
{
	systemBar.SetTouchable(true);
}

void BattleWin::GotoHeroSelect()
{
	BattleManager* battle = WindowAccess::Battle();
	// Only a battle other than the normal one has its clock paused while the team window is
	// opened; the normal live room runs on.
	if (battle && battle->curState != BattleType::Normal)
		if (TimeClock* clock = WindowAccess::Clock())
			clock->ChallengePause(true);
	if (UIManager* ui = UIManager::Instance())
		ui->ShowWind(UIManager::TEAMWIN);
}

void BattleWin::ShowTips(const std::string& text, toolkit::Color color)
{
	rewardInfo.Show(text, color);
}

void BattleWin::ChangeBattleScene(int type)
{
	// Zero selects the normal lanes and any other value the boss lanes. WavePlace reads this index
	// back to choose its layer.
	monster->setSelectedIndex(type == 0 ? 0 : 1);
}

// Turns a place on the current layer into one on the window, and keeps the wave from rising under
// the top bar. For a layer at 0, y 300 and height 120 ask for 190; with the bar ending at 100 and
// a wave 60 high, the limit is 160 plus kWaveRise, and the larger value wins.
toolkit::Vec2 BattleWin::WavePlace(float x, float y, float height) const
{
	const toolkit::Component* layer = monster && monster->selectedIndex() == 1 ? challengWin : monsterWin;
	const toolkit::Vec2 origin = layer ? layer->position() : toolkit::Vec2{};
	const float waveHeight = waveList[0] ? waveList[0]->height() : 0.0f;
	const float barBottom = topInfo.Bottom();
	return {origin.x + x, std::max(origin.y + y - height + 10.0f, barBottom + waveHeight + kWaveRise)};
}

// Parks both sets of labels at the rest height, keeping their x, and empties the lists that go
// with them. Parts are used unchecked, so call it only after a finished build.
void BattleWin::ResetLanes()
{
	for (auto* lanes : {&monsterLanes, &bossLanes}) {
		for (Lane& lane : *lanes) {
			lane.label->setPosition(lane.label->x(), kLaneRestY);
			lane.effect->setIcon({});
			lane.decorate->setIcon({});
		}
	}
	moveList.clear();
	bossList.clear();
}

float BattleWin::AcrossRoom(int32_t pick, float roomWidth, float labelWidth)
{
	// Our labels are wide: the span is narrowed by half a label at each side, so a label near
	// an edge is still read and tapped whole; one wider than the room is centred.
	const float half = std::min(labelWidth, roomWidth) / 2;
	const float share = static_cast<float>(std::clamp(pick, kPickLow, kPickHigh) - kPickLow) /
		static_cast<float>(kPickHigh - kPickLow);
	// In a room 700 wide, a label of 300 gives half = 150, so picks run from 150 to 550. A label
	// of 900 gives half = 350 and no span, so every pick lands on 350, the centre.
	return half + share * (roomWidth - 2 * half);
}

// Dresses a lane's label for a new danmaku and returns the x it was given. A null monster gets
// quality 1 and leaves the hit point bars untouched. Here `monster` is the parameter, which hides
// the controller field of that name.
float BattleWin::LabelInit(Lane& view, Monster* monster, float roomWidth, platform::Random& random)
{
	// The clamp also keeps the index inside kDecorateChance, whose entry 0 is just a filler for
	// qualities that start at 1.
	const int quality = monster ? std::clamp(monster->Quality(), 1, 5) : 1;
	if (toolkit::Component* title = view.label->child("title")) {
		DanmakuManager* danmaku = WindowAccess::Danmaku();
		title->setText(danmaku ? danmaku->GetDanmaku() : std::string());
	}
	view.icon->setIcon(std::string(Global::DANMAKUQUALITY) + std::to_string(quality));
	view.bg->setIcon(std::string(Global::DANMAKUBG) + std::to_string(quality));
	view.effect->setIcon({});
	// The better the colour, the likelier a decoration; white never has one.
	static constexpr float kDecorateChance[] = {0.0f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f};
	if (random.range(0.0f, 1.0f) < kDecorateChance[quality])
		view.decorate->setIcon("ui://06_Battle/decorate_" + std::to_string(random.range(1, 14)));
	else
		view.decorate->setIcon({});
	if (monster) {
		const MonsterAttribute& attribute = *monster->monsterAttribute;
		// The bars measure what this danmaku started with: a level's danmaku take the level's
		// hit points, not the live room's subscriber formula.
		for (toolkit::ProgressBar* bar : {view.hp1, view.hp2}) {
			bar->setVisible(true);
			// The maximum is held at 1 or more, so a bar never gets an empty range.
			bar->setMax(std::max(1, attribute.MaxHpStart()));
			bar->setValue(attribute.Hp());
		}
	}
	// AcrossRoom gives the place of the label's centre, so the pivot has to sit at the middle of
	// its width for the margins to hold.
	view.label->setPivot(0.5f, 1.0f, true);
	// Should the upper bound itself be drawn, AcrossRoom clamps it back to kPickHigh, the
	// rightmost place.
	const float x = AcrossRoom(random.range(kPickLow, kPickHigh + 1), roomWidth, view.label->width());
	view.label->setPosition(x, kLaneRestY);
	view.label->setVisible(true);
	view.label->setTouchable(true);
	return x;
}

// Shows one of the numbered crack pictures for a minor or a serious wound. Any other status clears
// the picture, so a reused lane does not keep old damage. Each call draws anew, so repeating it
// for the same status may change the picture.
void BattleWin::SetEffect(Lane& view, int32_t status, platform::Random& random)
{
	if (status == static_cast<int32_t>(HealthStatus::MinorWound))
		view.effect->setIcon("ui://06_Battle/smallBroken_" + std::to_string(random.range(1, 7)));
	else if (status == static_cast<int32_t>(HealthStatus::SeriousInjury))
		view.effect->setIcon("ui://06_Battle/bigBroken_" + std::to_string(random.range(1, 7)));
	else
		view.effect->setIcon({});
}
