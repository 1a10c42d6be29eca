/*
 * Runs the window where a boss or a level is chosen. The `type` controller decides which page
 * shows, and the tab buttons both set it and mirror it. OnInit gathers the parts, gives up if one
 * is missing, then wires the taps and sets an empty chapter list so that the header can be drawn.
 * Each showing redraws the slots from CurrentBosses and the header from the chapter list and
 * current page.
 */
#include "ui/BossWin.h"

#include "ui/BattleWin.h"
#include "ui/UIManager.h"
#include "ui/WindowParts.h"

#include "toolkit/Button.h"

#include <algorithm>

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

// Unlike BattleWin::MinutesSeconds nothing is padded: 65 gives 1:5 here and 1:05 there. Negative
// time gives 0:0.
std::string BossWin::Countdown(int seconds)
{
	seconds = std::max(seconds, 0);
	return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

void BossWin::OnInit()
{
	if (isLoaded)
		return;
	UIBase::OnInit();
	if (!isLoaded)
		return;
	toolkit::Component* pane = contentPane();
	WindowParts parts{std::string(WinName())};

	type = parts.NeedController(pane, "type");
	tipAni.Bind(parts.Need(pane, "Label_waveTips"), parts);
	topInfo.Bind(parts.Need(pane, "Lable_topInfo"), parts, [this](const std::string& text) { tipAni.Show(text); });

	challenge = parts.Need(pane, "Com_challenge");
	bossList = parts.Need<toolkit::List>(challenge, "List_boss", "list");
	for (int k = 0; k < kBossSlots; ++k) {
		BossItemView& view = bossItems[k];
		view.item = parts.NeedItem(bossList, k, "List_boss");
		view.boss = parts.NeedController(view.item, "boss");
		view.head = parts.Need(view.item, "head");
		for (int i = 0; i < 2; ++i) {
			// Attribute and reward names count from 1 while the arrays count from 0.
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

	// Everything below dereferences the parts directly, so a missing one has to end the build
	// here.
	if (!parts.Ok()) {
		isLoaded = false;
		Fail(parts.Error());
		return;
	}

	topInfo.Listen();
	// The tabs only move the controller; its onChanged handler updates both buttons, so a page
	// change made elsewhere reaches them too.
	tabBoss->onClick.add([this](toolkit::Event&) { type->setSelectedIndex(0); });
	tabLevel->onClick.add([this](toolkit::Event&) { type->setSelectedIndex(1); });
	type->onChanged.add([this](toolkit::Controller&) { SyncTabs(); });
	// The starting page is not a change and fires no handler, so the buttons are matched to it
	// once by hand.
	SyncTabs();
	// Stepping past either end needs no test here, because ShowChapter ignores such a page.
	btnLast->onClick.add([this](toolkit::Event&) { ShowChapter(chapterPage - 1); });
	btnNext->onClick.add([this](toolkit::Event&) { ShowChapter(chapterPage + 1); });
	popCancel->onClick.add([this](toolkit::Event&) { publicPop->setVisible(false); });
	btnMain->onClick.add([this](toolkit::Event&) {
		if (UIManager* ui = UIManager::Instance())
			ui->BackToMain(Panel());
	});
	for (BossItemView& view : bossItems) {
		view.resetByAd->onClick.add([this](toolkit::Event&) {
			popTitle->setText("主播们都没有档期和你联动，要看广告提前预约吗？");
			publicPop->setVisible(true);
		});
	}
	// With no chapters the list still gets one item, and the header reads "1/1" under an empty
	// title.
	SetChapters({});
}

void BossWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
	topInfo.FollowSettings(true);
	DrawBosses(CurrentBosses());
	RefreshHeader();
	topInfo.Refresh();
}

void BossWin::OnHide()
{
	UIBase::OnHide();
	topInfo.FollowSettings(false);
	// Keeps a popup left open from greeting the player at the next showing.
	publicPop->setVisible(false);
}

std::vector<BossWin::BossSlot> BossWin::CurrentBosses() const
{
	// Three slots at the start, the talents open the other two.
	return {BossSlot{2, 0, {}, {}}, BossSlot{2, 0, {}, {}}, BossSlot{2, 0, {}, {}}, BossSlot{}, BossSlot{}};
}

void BossWin::DrawBosses(const std::vector<BossSlot>& data)
{
	for (int k = 0; k < kBossSlots; ++k) {
		BossItemView& view = bossItems[k];
		const BossSlot slot = k < static_cast<int>(data.size()) ? data[k] : BossSlot{};
		// State and page numbers differ: a waiting boss (1) is page 0, a countdown (2) is page 1,
		// and all other states fall to the locked page 2. Slots beyond the end of the data are
		// locked as well, 0 being the default state.
		switch (slot.state) {
		case 1:
			view.boss->setSelectedIndex(0);
			view.head->setIcon(slot.head.empty() ? std::string() : "ui://Texture_Head/" + slot.head);
			for (int i = 0; i < 2; ++i) {
				const std::string name = BattleWin::AttributeName(slot.attributes[i]);
				view.attributes[i]->setIcon(name.empty() ? std::string() : "ui://01_Public/" + name);
			}
			break;
		case 2:
			view.boss->setSelectedIndex(1);
			view.title->setText(Countdown(slot.secondsLeft));
			break;
		default:
			view.boss->setSelectedIndex(2);
			break;
		}
	}
}

void BossWin::SetChapters(std::vector<std::string> chapterTitles)
{
	chapters = std::move(chapterTitles);
	// The item count is set before ShowChapter scrolls, so the page it scrolls to is there.
	levelList->setNumItems(static_cast<int>(std::max<std::size_t>(chapters.size(), 1)));
	// A shorter list pulls the page back: on page 4 with 3 chapters left, it becomes 2. With none
	// it becomes 0.
	ShowChapter(std::clamp(chapterPage, 0, std::max(static_cast<int>(chapters.size()) - 1, 0)));
}

void BossWin::ShowChapter(int page)
{
	const int last = std::max(static_cast<int>(chapters.size()) - 1, 0);
	// Paging never runs past the first or the last chapter.
	if (page < 0 || page > last)
		return;
	chapterPage = page;
	levelList->scrollToView(page, false, true);
	RefreshHeader();
}

void BossWin::RefreshHeader()
{
	const int count = std::max(static_cast<int>(chapters.size()), 1);
	// The test matters when there are no chapters: the page is then 0, and indexing the empty list
	// would be out of bounds.
	chapterTitle->setText(chapterPage < static_cast<int>(chapters.size()) ? chapters[chapterPage] : std::string());
	schedule->setText(std::to_string(chapterPage + 1) + "/" + std::to_string(count));
}

void BossWin::SyncTabs()
{
	// A tab that is no Button is left alone; its tap still switches the page.
	if (auto* button = dynamic_cast<toolkit::Button*>(tabBoss))
		button->setSelected(type->selectedIndex() == 0);
	if (auto* button = dynamic_cast<toolkit::Button*>(tabLevel))
		button->setSelected(type->selectedIndex() == 1);
}
