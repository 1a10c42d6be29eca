/*
 * Drives the battle window: looks up the parts of its panel, wires the taps, and draws hero slots,
 * attributes and lanes from plain values. OnInit binds first and attaches handlers only when no
 * part was missing, so later code uses most stored pointers unchecked. On each showing
 * CurrentSlots reads the battle's state and DrawSlots puts it on screen; a tap on a slot then goes
 * by the page drawn there. Lane taps, the boss button and the hiding of the window are passed on
 * to two views living on scene objects of their own.
 */
#include "ui/BattleWin.h"
#include "ui/ChallengeView.h"
#include "ui/LiveRoomView.h"

#include "ui/PanelManager.h"
#include "ui/UIManager.h"
#include "ui/WindowParts.h"

#include "battle/BattleManager.h"
#include "buff/Skill.h"
#include "hero/Hero.h"
#include "core/GameManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"

#include "toolkit/Loader.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <cstdio>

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

// Attributes count from 1: 1 gives "eatOnline", 14 gives "earthy". Other numbers, 0 included, give
// an empty name, which the drawing code turns into an empty icon.
std::string BattleWin::AttributeName(int attribute)
{
	static const char* const names[] = {"eatOnline", "funny", "music", "dance", "game", "virtualIdol", "movie",
		"quadratic", "educate", "live", "outdoor", "pet", "shopping", "earthy"};
	if (attribute < 1 || attribute > 14)
		return {};
	return names[attribute - 1];
}

// Seconds are padded to two digits, so 125 gives 2:05; negative time shows as 0:00.
std::string BattleWin::MinutesSeconds(int seconds)
{
	seconds = std::max(seconds, 0);
	char text[32];
	std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
	return text;
}

// A loader gets a new fill amount and keeps its other fill settings. Another kind of part is
// scaled sideways instead, so 0.25 leaves a quarter of its width. Null is ignored.
void BattleWin::SetFill(toolkit::Component* part, float amount)
{
	amount = std::clamp(amount, 0.0f, 1.0f);
	if (auto* loader = dynamic_cast<toolkit::Loader*>(part)) {
		toolkit::FillSettings fill = loader->fillSettings();
		fill.amount = amount;
		loader->setFillSettings(fill);
	} else if (part) {
		part->setScale(amount, 1);
	}
}

void BattleWin::OnInit()
{
	if (isLoaded)
		return;
	UIBase::OnInit();
	// The flag was false on entry, so the base call has to turn it on; if it is still off, nothing
	// below may be bound.
	if (!isLoaded)
		return;
	toolkit::Component* pane = contentPane();
	// Lookups are not tested one by one: `parts` collects what is missing, and the single Ok()
	// check after the last lookup judges them together.
	WindowParts parts{std::string(WinName())};

	monster = parts.NeedController(pane, "Monster");
	monsterWin = parts.Need(pane, "MonsterWin");
	challengWin = parts.Need(pane, "ChallengeWin");
	BindLanes(parts, monsterWin, monsterLanes);
	BindLanes(parts, challengWin, bossLanes);
	BindSlots(parts);

	attributeList = parts.Need<toolkit::List>(pane, "List_attribute", "list");
	for (int i = 0; i < 2; ++i) {
		toolkit::Component* item = parts.NeedItem(attributeList, i, "List_attribute");
		attributeIcons[i] = parts.Need(item, "icon");
	}
	attributeTime = parts.Need(pane, "Lable_time");

	tipAni.Bind(parts.Need(pane, "Label_waveTips"), parts);
	rewardInfo.Bind(parts.Need(pane, "Label_reward"), parts);
	topInfo.Bind(parts.Need(pane, "Lable_topInfo"), parts, [this](const std::string& text) { tipAni.Show(text); });
	systemBar.Bind(parts.Need(pane, "Lable_system"), parts, SystemBar::kBattle, [this] {
		if (UIManager* ui = UIManager::Instance())
			ui->CloseWind(WinName());
	});

	bgLabel = parts.Need(pane, "label_bg");
	earnings = parts.Need(pane, "Lablel_earnings");
	earningsAni = parts.NeedTransition(earnings, "move");
	// Part names count from 1, so index 0 holds "wave1".
	for (int i = 0; i < kWaves; ++i) {
		waveList[i] = parts.Need(pane, "wave" + std::to_string(i + 1));
		waveAni[i] = parts.NeedTransition(waveList[i], "wave");
	}
	BindChallenge(parts);

	btnHeroSelect = parts.Need(pane, "Btn_heroSelect");
	btnBossSelect = parts.Need(pane, "Btn_bossSelect");
	btnMain = parts.Need(pane, "Btn_main");

	// Has to stay ahead of the handlers, because from here on the parts are dereferenced without a
	// test. Clearing isLoaded also lets a later OnInit start again instead of returning at its
	// first line.
	if (!parts.Ok()) {
		isLoaded = false;
		Fail(parts.Error());
		return;
	}

	topInfo.Listen();
	systemBar.Listen();
	btnHeroSelect->onClick.add([](toolkit::Event&) {
		if (UIManager* ui = UIManager::Instance())
			ui->ShowWind(UIManager::TEAMWIN);
	});
	// The challenge view is offered the tap first; the boss window opens only when that view
	// declines it or does not exist.
	btnBossSelect->onClick.add([this](toolkit::Event&) {
		if (challenge && challenge->OnBossSelect())
			return;
		if (UIManager* ui = UIManager::Instance())
			ui->ShowWind(UIManager::BOSSWIN);
	});
	btnMain->onClick.add([this](toolkit::Event&) {
		if (UIManager* ui = UIManager::Instance())
			ui->BackToMain(Panel());
	});
	for (int k = 0; k < kSlots; ++k)
		slots[k].item->onClick.add([this, k](toolkit::Event&) { OnSlotTapped(k); });
	// The two views are made only with a current engine. The lane handlers use liveRoom without a
	// test and are therefore attached inside this block, while the uses of `challenge` elsewhere
	// check it first.
	if (platform::Engine* engine = platform::Engine::current()) {
		platform::SceneObject* host = engine->create("BattleWinLiveRoom");
		host->setPersistent(true);
		liveRoom = host->add<LiveRoomView>();
		for (int i = 0; i < kLanes; ++i)
			monsterLanes[i].label->onClick.add([this, i](toolkit::Event&) { liveRoom->OnLaneTapped(i); });
		platform::SceneObject* challengeHost = engine->create("BattleWinChallenge");
		challengeHost->setPersistent(true);
		challenge = challengeHost->add<ChallengeView>();
		challenge->Bind(*this);
	}
	// Needs the lanes bound above, since it writes to each label, effect and decoration directly.
	ResetLanes();
}

void BattleWin::BindLanes(WindowParts& parts, toolkit::Component* layer, std::array<Lane, kLanes>& lanes)
{
	if (!layer)
		return;
	for (int i = 0; i < kLanes; ++i) {
		Lane& lane = lanes[i];
		// Lanes are addressed by child index; the names only help a reader of the layout.
		lane.label = i < static_cast<int>(layer->numChildren()) ? layer->childAt(static_cast<std::size_t>(i)) : nullptr;
		// Without a label there is no parent to search for the lane's other parts, so the lane is
		// asked for by name and the loop moves on.
		if (!lane.label) {
			parts.Need(layer, "lane" + std::to_string(i));
			continue;
		}
		lane.icon = parts.Need(lane.label, "icon");
		lane.effect = parts.Need(lane.label, "effect1");
		lane.bg = parts.Need(lane.label, "bg");
		lane.decorate = parts.Need(lane.label, "decorate");
		lane.hp1 = parts.Need<toolkit::ProgressBar>(lane.label, "hp1", "progress bar");
		lane.hp2 = parts.Need<toolkit::ProgressBar>(lane.label, "hp2", "progress bar");
		// The result is not kept: the lookup is there so that a lane lacking its title fails the
		// build.
		parts.Need(lane.label, "title", "text");
	}
}

void BattleWin::BindSlots(WindowParts& parts)
{
	toolkit::Component* pane = contentPane();
	battleMenu = parts.Need(pane, "Label_battleMenu");
	heroList = parts.Need<toolkit::List>(battleMenu, "List_battleHero", "list");
	for (int k = 0; k < kSlots; ++k) {
		SlotView& view = slots[k];
		view.item = parts.NeedItem(heroList, k, "List_battleHero");
		view.state = parts.NeedController(view.item, "state");
		view.icon = parts.Need(view.item, "icon");
		view.cover = parts.Need(view.item, "cover");
		view.quality = parts.Need(view.item, "quality");
		view.skillCd = parts.Need(view.item, "skillCd");
		// The holder lies in battleMenu beside the list, not inside the item, and counts from 1:
		// slot 0 goes with "container1".
		view.holder = parts.Need(battleMenu, "container" + std::to_string(k + 1));
	}
}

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
	// Only the presence of each cell's icon and quality is checked here; neither pointer is
	// stored.
	for (int i = 0; i < 2; ++i) {
		toolkit::Component* cell = parts.NeedItem(rewardList, i, "List_reward");
		parts.Need(cell, "icon");
		parts.Need(cell, "quality");
	}
	rewardConfirm = parts.Need(rewardPanel, "Btn_confirm");

	popup = parts.Need(pane, "Label_popupInfo");
	popupPage = parts.NeedController(popup, "page");
	popupTitle = parts.Need(popup, "title");
	popupText = parts.Need(popup, "text");
	btnWatchAd = parts.Need(popup, "Btn_watchAd");
	btnBack = parts.Need(popup, "Btn_back");
	btnCancel = parts.Need(popup, "Btn_cancel");
	btnConfirm = parts.Need(popup, "Btn_confirm");
}

void BattleWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
	// The bar takes taps again when the show animation has ended.
	systemBar.SetTouchable(false);
	// Paired with the false call in OnHide, so the two must be kept in step.
	topInfo.FollowSettings(true);
	// Parts left visible by an earlier showing are put away before the slots are drawn.
	for (toolkit::Component* wave : waveList)
		wave->setVisible(false);
	earnings->setVisible(false);
	rewardInfo.root->setVisible(false);
	DrawSlots(CurrentSlots());
	topInfo.Refresh();
	ChangeBattleScene(0);
}

void BattleWin::OnHide()
{
	UIBase::OnHide();
	if (challenge)
		challenge->OnWindowHidden();
	topInfo.FollowSettings(false);
	systemBar.SetTouchable(false);
}

void BattleWin::OnShowComplete()
{
	systemBar.SetTouchable(true);
}

void BattleWin::OnSlotTapped(int slot)
{
	// Goes by the page on screen, which DrawSlots sets from the slot's state: 0 is locked and
	// gives just a tip, 1 is open but empty and leads to choosing a hero, 2 holds a hero.
	switch (slots[slot].state->selectedIndex()) {
	case 0:
		tipAni.Show("请在培训界面解锁直播位", toolkit::Color{255, 122, 122, 255});
		break;
	case 1:
		if (UIManager* ui = UIManager::Instance())
			ui->ShowWind(UIManager::TEAMWIN);
		// Follows the ShowWind call and carries the tapped slot's index, counted from 0.
		if (GameManager* game = GameManager::Existing()) {
			if (MessageManager* bus = game->MessageMgr())
				bus->Send(MessageName::MSG_OPENHEROSELECT, MessageData(static_cast<int32_t>(slot)));
		}
		break;
	default:
		// Releasing a skill comes with the battle rules.
		break;
	}
}

std::vector<BattleWin::Slot> BattleWin::CurrentSlots() const
{
	BattleManager* battle = BattleManager::Existing();
	// With no battle manager the window still has something to draw: two open, empty slots and a
	// locked one.
	if (!battle)
		return {Slot{1, {}, 1, 1}, Slot{1, {}, 1, 1}, Slot{0, {}, 1, 1}};
	std::vector<Slot> list;
	for (int k = 0; k < kSlots; ++k) {
		const HeroSlot place = static_cast<HeroSlot>(k);
		Slot slot;
		const int32_t* state = battle->slotStateDic.find(place);
		// A slot without an entry counts as locked.
		slot.state = state ? *state : 0;
		Hero* const* hero = battle->slotHeroDic.find(place);
		// State 2 counts only when a hero is really there. Otherwise the branch below lowers it to
		// 1, so the slot is drawn as empty and a tap on it leads to the team window.
		if (slot.state == 2 && hero && *hero) {
			slot.head = (*hero)->info.url;
			if ((*hero)->heroAttribute)
				slot.quality = (*hero)->heroAttribute->Quality();
			// The value is the share of the cooldown already over: with a SkillCD of 10 and 4 left
			// it is 1 - 0.4 = 0.6. The test for more than 0 keeps the division away from zero;
			// such a skill leaves the slot's default value.
			if (const Skill* skill = (*hero)->skill.get(); skill && skill->SkillCD() > 0)
				slot.cooldown = 1.0f - skill->LeftTime() / static_cast<float>(skill->SkillCD());
		} else if (slot.state == 2) {
			slot.state = 1;
		}
		list.push_back(slot);
	}
	return list;
}

void BattleWin::DrawSlots(const std::vector<Slot>& data)
{
	for (int k = 0; k < kSlots; ++k) {
		SlotView& view = slots[k];
		if (!view.item)
			continue;
		// A list shorter than kSlots is allowed; the slots beyond its end are drawn from a default
		// Slot.
		const Slot slot = k < static_cast<int>(data.size()) ? data[k] : Slot{};
		view.state->setSelectedIndex(std::clamp(slot.state, 0, 2));
		if (slot.state == 2) {
			const std::string head = slot.head.empty() ? std::string() : "ui://Texture_Head/" + slot.head;
			view.icon->setIcon(head);
			view.cover->setIcon(head);
			view.quality->setIcon("ui://03_Bag/Hero_Quality" + std::to_string(slot.quality));
			// Icon and skillCd are filled by the same share, while the cover, given the same head,
			// stays whole.
			SetFill(view.icon, slot.cooldown);
			SetFill(view.skillCd, slot.cooldown);
		}
	}
}

void BattleWin::DrawAttributes(int first, int second)
{
	const int attributes[2] = {first, second};
	for (int i = 0; i < 2; ++i) {
		const std::string name = AttributeName(attributes[i]);
		attributeIcons[i]->setIcon(name.empty() ? std::string() : "ui://01_Public/" + name);
	}
}

void BattleWin::DrawAttributeTime(int seconds)
{
	attributeTime->setText(MinutesSeconds(seconds));
}

void BattleWin::ChangeBattleScene(int type)
{
	// Type 0 picks the first page and any other value the second, so no type can select a page
	// beyond these two.
	monster->setSelectedIndex(type == 0 ? 0 : 1);
}

void BattleWin::ResetLanes()
{
	for (auto* lanes : {&monsterLanes, &bossLanes}) {
		for (Lane& lane : *lanes) {
			// Only y returns to the rest height; x stays as it is, so the lanes keep their places
			// side by side.
			lane.label->setPosition(lane.label->x(), kLaneRestY);
			lane.effect->setIcon({});
			lane.decorate->setIcon({});
		}
	}
	moveList.clear();
	bossList.clear();
}
