/*
 * Draws boss slots and chapter pages from the managers' state and turns taps into calls back to
 * them. OnInit looks up the parts, then wires the handlers, and the later methods rely on those
 * pointers being set. RefreshBossTime redraws the slots through DrawBoss, while RefreshLevelList
 * fills nested lists, with RenderPage for a chapter and RenderLevel for its items. Both kinds of
 * fight leave the same way: the battle manager is set up first, then the change is announced, the
 * window closes and an attribute refresh is sent. pageTarget is where paging is heading, while the
 * header reads the page the scroll pane reports.
 */
#include "ui/windows/BossWin.h"

#include "data/LanguageManager.h"

#include "ui/framework/GuideSteps.h"
#include "ui/windows/BattleWin.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowChrome.h"
#include "ui/framework/WindowParts.h"
#include "ui/windows/BattleWin.h"

#include "ads/AdEvent.h"
#include "ads/AdManager.h"
#include "battle/BattleManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "economy/ItemManager.h"
#include "hero/Hero.h"
#include "hero/HeroManager.h"
#include "level/Level.h"
#include "level/LevelManager.h"

#include "toolkit/Button.h"
#include "toolkit/Root.h"
#include "toolkit/ScrollPane.h"

#include "platform/Log.h"

#include <algorithm>

namespace {

constexpr std::string_view kTag = "BossWin";
constexpr int32_t kResetQuestion = 60222;

// An attribute without a name gives an empty string, so the icon is cleared instead of pointing at
// a bare package path.
std::string AttributeIcon(int attribute)
{
	const std::string name = BattleWin::AttributeName(attribute);
	return name.empty() ? std::string() : "ui://01_Public/" + name;
}

} // namespace

BossWin::~BossWin()
{
	// Set only once both handlers are registered, so a window that never finished its build has
	// nothing to remove.
	if (!listening)
		return;
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Remove(MessageName::MSG_REFESHBOSSTIME, this, &BossWin::RefreshBossTime);
		bus->Remove(MessageName::MSG_REFRESHLEVELLIST, this, &BossWin::OnRefreshLevelList);
	}
}

std::string_view BossWin::WinName() const
{
	return "BossWin";
}

std::string_view BossWin::PanelName() const
{
	return "06_Battle";
}

std::string_view BossWin::Panel() const
{
	return "BattlePanel";
}

std::vector<std::string> BossWin::TionNameArray() const
{
	return {"levelAni", "bossAni"};
}

std::string BossWin::Countdown(int seconds)
{
	// Without the floor, -5 would show as 0:-5, since the remainder keeps the sign; 65 shows as
	// 1:5.
	seconds = std::max(seconds, 0);
	return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

// With no bus the message is dropped. The callers that pass data point at a local of their own, so
// it is valid only until this returns.
void BossWin::Send(std::string_view key, const MessageData* data)
{
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(key, data);
}

void BossWin::OnInit()
{
	if (!BeginBuild())
		return;
	toolkit::Component* pane = contentPane();
	WindowParts parts{std::string(WinName())};

	type = parts.NeedController(pane, "type");
	WindowChrome::BindTips(pane, parts, tipAni, topInfo);

	challenge = parts.Need(pane, "Com_challenge");
	bossList = parts.Need<toolkit::List>(challenge, "List_boss", "list");
	for (int k = 0; k < kBossSlots; ++k) {
		BossItemView& view = bossItems[k];
		view.item = parts.NeedItem(bossList, k, "List_boss");
		view.boss = parts.NeedController(view.item, "boss");
		view.head = parts.Need(view.item, "head");
		view.name = parts.Need(view.item, "name");
		// The part names count from 1, the arrays from 0: attributes[0] is "attribute1".
		for (int i = 0; i < 2; ++i) {
			view.attributes[i] = parts.Need(view.item, "attribute" + std::to_string(i + 1));
			RewardView& reward = view.rewards[i];
			reward.cell = parts.Need(view.item, "reward" + std::to_string(i + 1));
			reward.icon = parts.Need(reward.cell, "icon");
			reward.quality = parts.Need(reward.cell, "quality");
		}
		view.fight = parts.Need(view.item, "Btn_fight");
		view.title = parts.Need(view.item, "title");
		view.resetByAd = parts.Need(view.item, "ResetByAd");
	}

	levelCom = parts.Need(pane, "Com_level");
	levelList = parts.Need<toolkit::List>(levelCom, "List_level", "list");
	// The pane belongs to the list and has no lookup of its own, so its absence is reported
	// through parts like a missing part. The handlers and ShowPage use listScroll unchecked.
	if (levelList && !(listScroll = levelList->scrollPane()))
		parts.Need(levelCom, "List_level/scroll", "scrolling list");
	publicPop = parts.Need(pane, "publicPop");
	popTitle = parts.Need(publicPop, "title");
	popConfirm = parts.Need(publicPop, "Btn_confirm");
	popCancel = parts.Need(publicPop, "Btn_cancel");
	chapterTitle = parts.Need(pane, "title");
	schedule = parts.Need(pane, "schedule");
	btnLast = parts.Need(pane, "Btn_last");
	btnNext = parts.Need(pane, "Btn_next");
	btnMain = parts.Need(pane, "Btn_main");
	tabBoss = parts.Need(pane, "Btn_tabBoss");
	tabLevel = parts.Need(pane, "Btn_tabLevel");
	// These two are taken straight from the pane, not through parts, so their absence does not
	// fail the build; OnTypeChanged tests each before playing it.
	levelAni = pane->transition("levelAni");
	bossAni = pane->transition("bossAni");

	// Everything below dereferences the parts, so no handler may be wired before this check.
	if (!FinishBuild(parts))
		return;
	GuideSteps::Listen(onGuide, WinName(), {{1, GuideType::None, ""}});

	topInfo.Listen();
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Register(MessageName::MSG_REFESHBOSSTIME, this, &BossWin::RefreshBossTime);
		bus->Register(MessageName::MSG_REFRESHLEVELLIST, this, &BossWin::OnRefreshLevelList);
		listening = true;
	}

	// The tabs only move the controller; OnTypeChanged does the rest, however the page came to
	// change.
	tabBoss->onClick.add([this](toolkit::Event&) { type->setSelectedIndex(0); });
	tabLevel->onClick.add([this](toolkit::Event&) { type->setSelectedIndex(1); });
	type->onChanged.add([this](toolkit::Controller&) { OnTypeChanged(); });
	SyncTabs();

	btnLast->onClick.add([this](toolkit::Event&) { ShowPage(pageTarget - 1, true); });
	btnNext->onClick.add([this](toolkit::Event&) { ShowPage(pageTarget + 1, true); });
	listScroll->onScrollEnd.add([this](toolkit::ScrollPane& scroll) {
		// A swipe moves the list without ShowPage, so the target is taken from where it stopped;
		// otherwise a swipe from page 0 to 3 followed by a tap on next would go to 1. The inner
		// max keeps the upper bound at 0 when there are no pages, as clamp needs low <= high.
		pageTarget = std::clamp(scroll.currentPageX(), 0, std::max(PageCount() - 1, 0));
		RefreshHeader();
	});
	WindowChrome::BackToMain(btnMain, *this);

	for (int k = 0; k < kBossSlots; ++k) {
		BossItemView& view = bossItems[k];
		view.fight->onClick.add([this, k](toolkit::Event&) {
			// The button carries the boss it was drawn with; a redraw since then replaced it.
			const auto* boss = std::any_cast<std::shared_ptr<Hero>>(&bossItems[k].fight->data);
			if (boss && *boss)
				StartChallenge(*boss);
		});
		view.resetByAd->onClick.add([this, k](toolkit::Event&) { AskResetByAd(k); });
	}
	popConfirm->onClick.add([this](toolkit::Event&) { ConfirmResetByAd(); });
	popCancel->onClick.add([this](toolkit::Event&) {
		adSlot = -1;
		publicPop->setVisible(false);
	});

	// Must be in place before RefreshLevelList, whose item count makes the list draw its pages
	// through it.
	levelList->itemRenderer = [this](int page, toolkit::Component& item) { RenderPage(page, item); };
	RefreshLevelList();
}

void BossWin::OnShown()
{
	// A preload only needs the build, so it neither raises isShowBoss nor tells the tutorial that
	// the window is up.
	if (IsPreLoading())
		return;
	UIBase::OnShown();
	topInfo.FollowSettings(true);
	RefreshBossTime();
	if (BattleManager* battle = WindowAccess::Battle())
		battle->isShowBoss = true;
	// A loaded save replaces the levels without a word to the window.
	RefreshLevelList();
	RefreshHeader();
	topInfo.Refresh();
	// Sent last, so a listener finds both pages already drawn.
	onGuide.dispatch(0);
}

// The figures and names this window puts together, in the new language or number style.
void BossWin::OnLanguageChanged()
{
	// A hidden window can wait, because OnShown makes these same calls.
	if (!isShowing())
		return;
	RefreshLevelList();
	RefreshHeader();
	topInfo.Refresh();
}

void BossWin::OnHide()
{
	UIBase::OnHide();
	topInfo.FollowSettings(false);
	publicPop->setVisible(false);
	// Forgetting the slot makes a late confirmation harmless to the slots: ConfirmResetByAd turns
	// -1 away.
	adSlot = -1;
	if (BattleManager* battle = WindowAccess::Battle())
		battle->isShowBoss = false;
	// Done while hidden, so the level page next appears on the furthest level with its items
	// closed. The boss page needs no such step, as switching to levels recentres them.
	if (type->selectedIndex() == 1)
		ReCenter();
}

// ---- boss slots ----

void BossWin::RefreshBossTime(const MessageData*)
{
	for (int k = 0; k < kBossSlots; ++k)
		DrawBoss(k);
}

void BossWin::DrawBoss(int k)
{
	BossItemView& view = bossItems[k];
	BattleManager* battle = WindowAccess::Battle();
	const int32_t* state = battle ? battle->bossSlotDic.find(k) : nullptr;
	const std::shared_ptr<Hero>* waiting = battle ? battle->bossStateDic.find(k) : nullptr;
	const std::shared_ptr<Hero> boss = waiting ? *waiting : nullptr;
	// Cleared before the switch, so only a slot that shows a boss leaves one on its button; a tap
	// on any other finds nothing to start.
	view.fight->data.reset();
	// State 1 is a waiting boss and 2 a countdown. A missing manager or a slot absent from
	// bossSlotDic reads as 0 and gets the locked look, as other values do. In cases 1 and 2 battle
	// cannot be null, since the state came from it.
	switch (state ? *state : 0) {
	case 1:
		if (!boss) {
			// A waiting slot without its boss cannot be fought; it shows as empty.
			view.boss->setSelectedIndex(1);
			view.title->setText(Countdown(battle->BossLeftTime(k)));
			break;
		}
		view.boss->setSelectedIndex(0);
		view.head->setIcon(WindowAccess::HeroPicture(boss->info.url));
		view.name->setText(boss->info.name);
		for (int i = 0; i < 2; ++i) {
			view.attributes[i]->setIcon(AttributeIcon(static_cast<int>(boss->bossAttribute[i])));
			DrawReward(view.rewards[i], boss->reward[i]);
		}
		// Stored as std::shared_ptr<Hero>, the exact type the tap handler casts to; any other type
		// would make the cast fail and the button do nothing. The button shares ownership of the
		// boss until the next redraw.
		view.fight->data = boss;
		break;
	case 2:
		view.boss->setSelectedIndex(1);
		view.title->setText(Countdown(battle->BossLeftTime(k)));
		break;
	default:
		view.boss->setSelectedIndex(2);
		break;
	}
}

// A row is an item id and an amount. Id 0 means no reward, so it is not logged when the table
// lacks it; an unknown id clears both pictures but still shows its amount.
void BossWin::DrawReward(const RewardView& view, const std::array<int32_t, 2>& row) const
{
	const ItemManager* items = WindowAccess::Items();
	const ItemInfo* info = items ? items->itemDic.find(row[0]) : nullptr;
	if (!info && row[0] != 0)
		platform::Log::warning(kTag, "reward item {0} is not in the item table", row[0]);
	view.icon->setIcon(info && !info->url.empty() ? "ui://01_Public/" + info->url : std::string());
	view.quality->setIcon(info ? "ui://03_Bag/Item_Quality" + std::to_string(info->quality) : std::string());
	view.cell->setText(std::to_string(row[1]));
}

void BossWin::StartChallenge(const std::shared_ptr<Hero>& boss)
{
	BattleManager* battle = WindowAccess::Battle();
	if (!battle || !boss)
		return;
	// The fight is set up before the message goes out, so listeners find the new opponent in
	// place.
	battle->ChallengeInit(boss);
	// 2 announces a boss fight; StartLevelChallenge sends 1.
	const MessageData kind(static_cast<int32_t>(2));
	Send(MessageName::MSG_BOSSCHANGE, &kind);
	if (UIManager* ui = UIManager::Instance())
		ui->CloseWind(WinName());
	Send(MessageName::MSG_REFRESHBATTLEATTRIBUTE);
	onGuide.dispatch(1);
}

void BossWin::AskResetByAd(int slot)
{
	// One question panel serves all the slots, so the slot it was opened for has to be remembered
	// until the answer.
	adSlot = slot;
	popTitle->setText(LanguageManager::GetString(kResetQuestion));
	publicPop->setVisible(true);
}

void BossWin::ConfirmResetByAd()
{
	// Taken and cleared first, so a second tap on confirm finds -1 and cannot ask for another ad.
	const int slot = adSlot;
	adSlot = -1;
	publicPop->setVisible(false);
	// The countdown may have brought a boss while the question was open; an ad would only replace it.
	BattleManager* battle = WindowAccess::Battle();
	const int32_t* state = battle && slot >= 0 && slot < kBossSlots ? battle->bossSlotDic.find(slot) : nullptr;
	if (!state || *state != 2) {
		RefreshBossTime();
		return;
	}
	AdManager* ads = WindowAccess::Ads();
	if (!ads) {
		platform::Log::warning(kTag, "no ad service; boss slot {0} stays empty", slot);
		return;
	}
	// ShowRewardAd takes no arguments, so the kind of reward and the slot must be in AdEvent
	// before the call; an immediate grant comes before it returns.
	AdEvent::type = RwardAdType::ResetBoss;
	AdEvent::adEvent = slot;
	ads->ShowRewardAd();
	// A grant made at once (the debug switch) shows now; one after a video shows with the next tick.
	RefreshBossTime();
}

// ---- level pages ----

std::vector<std::shared_ptr<Level>>* BossWin::Chapter(int page) const
{
	LevelManager* levels = WindowAccess::Levels();
	if (!levels || page < 0 || page >= static_cast<int>(levels->levelList.size()))
		return nullptr;
	// A page is a position in levelList, not a chapter number, which is the entry's key. The
	// pointer returned leads into the manager's own list, so use it at once and do not keep it.
	auto it = levels->levelList.begin();
	std::advance(it, page);
	return &it->second;
}

int BossWin::PageCount() const
{
	// Counts the pages the list holds, not the manager's chapters, so the two can differ until the
	// next RefreshLevelList.
	return levelList ? levelList->numItems() : 0;
}

int BossWin::CurrentPage() const
{
	return listScroll ? std::clamp(listScroll->currentPageX(), 0, std::max(PageCount() - 1, 0)) : 0;
}

toolkit::List* BossWin::PageList(int page) const
{
	if (!levelList || page < 0 || page >= PageCount())
		return nullptr;
	toolkit::Component* pageItem = levelList->itemAt(page);
	return pageItem ? pageItem->get<toolkit::List>("List_level") : nullptr;
}

// Every finished level redraws the list; a hidden window draws it when it shows again.
void BossWin::OnRefreshLevelList(const MessageData*)
{
	if (isShowing())
		RefreshLevelList();
}

void BossWin::RefreshLevelList(const MessageData*)
{
	LevelManager* levels = WindowAccess::Levels();
	levelList->setNumItems(levels ? static_cast<int>(levels->levelList.size()) : 0);
	// Keeps the player's page unless the list got shorter: target 5 with 3 pages becomes 2, and
	// with none it becomes 0.
	pageTarget = std::clamp(pageTarget, 0, std::max(PageCount() - 1, 0));
	RefreshHeader();
}

void BossWin::RenderPage(int page, toolkit::Component& pageItem)
{
	auto* list = pageItem.get<toolkit::List>("List_level");
	if (!list) {
		platform::Log::warning(kTag, "chapter page {0} has no List_level", page);
		return;
	}
	// The renderer carries the page number, so it is set anew on each render, and before the item
	// count that draws through it.
	list->itemRenderer = [this, page](int index, toolkit::Component& item) { RenderLevel(page, index, item); };
	const auto* chapter = Chapter(page);
	list->setNumItems(chapter ? static_cast<int>(chapter->size()) : 0);
}

void BossWin::RenderLevel(int page, int index, toolkit::Component& item)
{
	WireLevelItem(item);
	const auto* chapter = Chapter(page);
	if (!chapter || index < 0 || index >= static_cast<int>(chapter->size()))
		return;
	const Level& level = *(*chapter)[static_cast<std::size_t>(index)];
	// The header's handler knows only the item, so ToggleLevel reads the level from here, as an
	// int32_t.
	item.data = level.id;

	toolkit::Component* top = item.child("top");
	toolkit::Component* bottom = item.child("bottom");
	// Stage numbers start again in each chapter: index 0 is "stage1".
	top->find("title")->setText("stage" + std::to_string(index + 1));
	top->find("text1")->setText(level.info.desc.size() > 0 ? level.info.desc[0] : std::string());
	top->find("text2")->setText(level.info.desc.size() > 1 ? level.info.desc[1] : std::string());
	// The controller's pages follow the numeric order of LevelState, so reordering the enum means
	// reordering the layout's pages too.
	top->controller("state")->setSelectedIndex(static_cast<int>(level.state));
	top->setTouchable(level.state != LevelState::Lock);

	const HeroManager* heroes = WindowAccess::Roster();
	const HeroInfo* opponent = heroes ? heroes->itemDic.find(level.info.heroId) : nullptr;
	bottom->find("head")->setIcon(WindowAccess::HeroPicture(opponent ? opponent->url : std::string()));
	for (int i = 0; i < 2; ++i) {
		const std::size_t at = static_cast<std::size_t>(i);
		// A missing attribute clears its icon, because the item may still show the one from an
		// earlier render.
		bottom->find("attribute" + std::to_string(i + 1))
			->setIcon(at < level.info.attribute.size() ? AttributeIcon(level.info.attribute[at]) : std::string());
	}
	const bool finished = level.state == LevelState::Finished;
	bottom->controller("isFinish")->setSelectedIndex(finished ? 1 : 0);
	for (int i = 0; i < 2; ++i) {
		toolkit::Component* cell = bottom->find("reward" + std::to_string(i + 1));
		const std::size_t at = static_cast<std::size_t>(i);
		RewardView view{cell, cell->find("icon"), cell->find("quality")};
		// A finished level, or one with fewer than two rewards, draws the row {0, 0} in the spare
		// cells, so nothing from an earlier render stays.
		if (!finished && at < level.info.reward.size())
			DrawReward(view, {level.info.reward[at][0], level.info.reward[at][1]});
		else
			DrawReward(view, {0, 0});
	}
	bottom->find("Btn_fight")->data = level.id;
	// A locked level cannot be open; a re-render keeps an open one open at its full height.
	const bool open = level.state != LevelState::Lock && item.controller("open")->selectedIndex() == 1;
	SetOpen(item, open, false);
}

void BossWin::WireLevelItem(toolkit::Component& item)
{
	// Renders repeat on the same item, and each would add another pair of handlers, so that one
	// tap would toggle twice and leave the item as it was. The handlers read the level from the
	// data at tap time, so wiring once is enough when an item changes level.
	if (!wiredItems.insert(&item).second)
		return;
	toolkit::Component* top = item.child("top");
	toolkit::Component* fight = item.find("bottom/Btn_fight");
	top->onClick.add([this, at = &item](toolkit::Event&) { ToggleLevel(at); });
	fight->onClick.add([this, fight](toolkit::Event&) {
		if (const auto* id = std::any_cast<int32_t>(&fight->data))
			StartLevelChallenge(*id);
	});
}

void BossWin::ToggleLevel(toolkit::Component* item)
{
	const auto* id = item ? std::any_cast<int32_t>(&item->data) : nullptr;
	LevelManager* levels = WindowAccess::Levels();
	const Level* level = id && levels ? levels->GetLevel(*id) : nullptr;
	// The state is asked of the manager at the tap, not taken from what was last drawn.
	if (!level || level->state == LevelState::Lock)
		return;
	SetOpen(*item, item->controller("open")->selectedIndex() == 0, true);
}

void BossWin::SetOpen(toolkit::Component& item, bool open, bool animated)
{
	toolkit::Component* top = item.child("top");
	toolkit::Component* bottom = item.child("bottom");
	// Both heights come from the parts, not from the item's present height, so they hold in the
	// middle of a slide. With a header 100 high and a lower part at y 100 that is 300 high, closed
	// is 100 and opened 400.
	const float closed = top->height();
	const float opened = bottom->y() + bottom->height();
	const float target = open ? opened : closed;
	// Switched before the slide starts, so a tap during it reads the new state and turns the item
	// back.
	item.controller("open")->setSelectedIndex(open ? 1 : 0);
	toolkit::Root* root = item.root();
	// A slide still running would go on writing the height against the new one.
	if (root)
		root->tweens().kill(&item, false);
	if (!animated || !root || item.height() == target) {
		item.setSize(item.width(), target);
		// Cleared here as well, since the slide stopped above may have left the item clipping.
		item.setClipsChildren(false);
		if (open && animated)
			OnExpanded(item);
		return;
	}
	// The lower part slides out from under the header, so the item clips it while it grows.
	item.setClipsChildren(true);
	toolkit::Tween& tween = root->tweens().to(item.height(), target, kExpandSeconds);
	// The target is what kill finds the slide by. The owner ties it to the item's lifetime, which
	// matters because the callbacks hold a bare pointer to the item.
	tween.setTarget(&item).setOwner(item.lifetime()).onUpdate([at = &item](float h) { at->setSize(at->width(), h); });
	tween.onComplete([this, at = &item, open] {
		at->setClipsChildren(false);
		if (open)
			OnExpanded(*at);
	});
}

void BossWin::OnExpanded(toolkit::Component& item)
{
	auto* list = dynamic_cast<toolkit::List*>(item.parent());
	if (!list || !list->scrollPane())
		return;
	// The last level opens below the view's end; the list follows it down.
	if (list->itemIndexOf(&item) == list->numItems() - 1) {
		// The layout must take in the item's new height first, or the bottom scrolled to would be
		// the old one.
		list->ensureLayout();
		list->scrollPane()->scrollBottom(true);
	}
}

void BossWin::StartLevelChallenge(int32_t levelId)
{
	LevelManager* levels = WindowAccess::Levels();
	BattleManager* battle = WindowAccess::Battle();
	if (!levels || !battle)
		return;
	const Level* level = levels->GetLevel(levelId);
	if (!level || level->state == LevelState::Lock) {
		platform::Log::warning(kTag, "level {0} is not open; no fight", levelId);
		return;
	}
	// This has to come first: LevelInit is given *currLevel, the level selected here.
	levels->SetSelectLevel(levelId);
	battle->LevelInit(*levels->currLevel);
	const MessageData kind(static_cast<int32_t>(1));
	Send(MessageName::MSG_BOSSCHANGE, &kind);
	if (UIManager* ui = UIManager::Instance())
		ui->CloseWind(WinName());
	Send(MessageName::MSG_REFRESHBATTLEATTRIBUTE);
	onGuide.dispatch(1);
}

// ---- chapter header and paging ----

void BossWin::ShowPage(int page, bool animated)
{
	// Paging never runs past the first or the last chapter.
	if (page < 0 || page >= PageCount())
		return;
	pageTarget = page;
	// Pages are laid out before the jump, so that the scroll pane has a place for the page asked
	// for.
	levelList->ensureLayout();
	listScroll->setCurrentPageX(page, animated);
	// An animated step leaves the header to the scroll-end handler, as CurrentPage may still
	// report the old page here.
	if (!animated)
		RefreshHeader();
}

void BossWin::RefreshHeader()
{
	LevelManager* levels = WindowAccess::Levels();
	const int page = CurrentPage();
	const auto* chapter = Chapter(page);
	int32_t number = 0;
	// With no chapters CurrentPage still gives 0, so the size is checked before the iterator is
	// read. The number shown is the chapter's key, not page + 1: key 3 with a highest chapter of
	// 10 reads "3/10".
	if (levels && page < static_cast<int>(levels->levelList.size())) {
		auto it = levels->levelList.begin();
		std::advance(it, page);
		number = it->first;
	}
	chapterTitle->setText(chapter && !chapter->empty() ? chapter->front()->info.title : std::string());
	schedule->setText(std::to_string(number) + "/" + std::to_string(levels ? levels->GetMaxChapter() : 0));
}

void BossWin::ReCenter()
{
	LevelManager* levels = WindowAccess::Levels();
	if (!levels)
		return;
	int page = 0;
	int index = 0;
	// p counts pages along the map while the search runs, so the fifth level of the second chapter
	// gives page 1, index 4. With no furthest level, or one not in the list, both stay 0.
	if (const Level* furthest = levels->curMaxLevel) {
		int p = 0;
		for (const auto& [chapter, list] : levels->levelList) {
			auto at = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l->id == furthest->id; });
			if (at != list.end()) {
				page = p;
				index = static_cast<int>(at - list.begin());
				break;
			}
			++p;
		}
	}
	// Items are closed and laid out again before any scrolling, because an open item's extra
	// height would shift the place scrollToView works out.
	for (int p = 0; p < PageCount(); ++p) {
		toolkit::List* list = PageList(p);
		if (!list)
			continue;
		for (int i = 0; i < list->numItems(); ++i) {
			if (toolkit::Component* item = list->itemAt(i))
				SetOpen(*item, false, false);
		}
		list->ensureLayout();
	}
	ShowPage(page, false);
	if (toolkit::List* list = PageList(page))
		list->scrollToView(index, false, true);
	// ShowPage returns early when there are no pages, so the header is also drawn here.
	RefreshHeader();
}

void BossWin::OnTypeChanged()
{
	SyncTabs();
	const bool levelPage = type->selectedIndex() == 1;
	if (levelPage) {
		// The list is put in place before the animation plays, so it does not jump while the page
		// comes in.
		ReCenter();
		if (levelAni)
			levelAni->play();
	} else if (bossAni) {
		bossAni->play();
	}
}

void BossWin::SyncTabs()
{
	// The highlight is taken from the controller, not from the tap, so it also follows a page
	// change made elsewhere. A tab that is not a Button is skipped.
	if (auto* button = dynamic_cast<toolkit::Button*>(tabBoss))
		button->setSelected(type->selectedIndex() == 0);
	if (auto* button = dynamic_cast<toolkit::Button*>(tabLevel))
		button->setSelected(type->selectedIndex() == 1);
}
