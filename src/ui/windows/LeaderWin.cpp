/*
 * Draws the leader screen from the leader manager's state and turns taps into requests to that
 * manager. OnInit looks up the layout's parts and wires the taps, OnShown redraws the whole
 * screen, and bus messages later redraw single pieces of it. A request that succeeds is followed
 * by a redraw from the manager, and a refused one by a notice at most. The popups are pages of
 * controllers, so opening or closing one is a page change, and the gifts on display are kept in a
 * copy of the window's own.
 */
#include "ui/windows/LeaderWin.h"

#include "ui/framework/GuideSteps.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowChrome.h"
#include "ui/framework/WindowParts.h"
#include "ui/framework/RefusalText.h"

#include "ads/AdEvent.h"
#include "ads/AdManager.h"
#include "ads/RwardAdType.h"
#include "core/Global.h"
#include "core/MathUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "develop/LeaderManager.h"
#include "economy/ItemManager.h"
#include "economy/ItemType.h"
#include "goals/AchivementManager.h"
#include "goals/GuideManager.h"
#include "time/TimeClock.h"

#include "platform/Log.h"

#include <algorithm>

namespace {

constexpr std::string_view kTag = "LeaderWin";

// Null without a leader manager. Callers also take null as a level that has no table row, and then
// clear the picture instead of keeping the one of an earlier level.
const LeaderInfo* CurrentRow()
{
	const LeaderManager* leader = WindowAccess::Leader();
	return leader ? leader->itemDic.find(leader->Level()) : nullptr;
}

} // namespace

// Three of the six listeners outlive hiding, so they are removed here; RemoveListener covers the
// other three. Without this the bus would keep pointers to a destroyed window. A window that never
// registered has nothing to undo.
LeaderWin::~LeaderWin()
{
	if (!registered)
		return;
	if (MessageManager* bus = MessageManager::Bus()) {
		RemoveListener();
		bus->Remove(MessageName::MSG_REFRESHBOX, this, &LeaderWin::OnRefreshBoxState);
		bus->Remove(MessageName::MSG_REFRESHADBTN, this, &LeaderWin::ChangeAdBtn);
		bus->Remove(MessageName::MSG_RESETBOXBYAD, this, &LeaderWin::ResetBoxByAd);
	}
}

std::string_view LeaderWin::WinName() const
{
	return "LeaderWin";
}

std::string_view LeaderWin::PanelName() const
{
	return "07_Talent";
}

std::string_view LeaderWin::Panel() const
{
	return "TalentPanel";
}

void LeaderWin::OnInit()
{
	if (!BeginBuild())
		return;
	toolkit::Component* pane = contentPane();
	WindowParts parts{std::string(WinName())};

	// Parents are looked up before the parts inside them, since each result is the starting point
	// of the next search: the pane gives levelInfo, levelInfo gives expBar, expBar gives schedule.
	tipsPage = parts.NeedController(pane, "tips");
	dialoguePage = parts.NeedController(pane, "dialogue");
	rewardPage = parts.NeedController(pane, "reward");
	talkChange = parts.NeedController(pane, "talkChange");
	WindowChrome::BindTips(pane, parts, tipAni, topInfo);
	WindowChrome::BindSystemBar(pane, parts, systemBar, SystemBar::kTalent, *this, "TalentWin");
	btnMain = parts.Need(pane, "Btn_main");

	levelInfo = parts.Need(pane, "Label_levelInfo");
	expBar = parts.Need<toolkit::ProgressBar>(levelInfo, "exp", "progress");
	schedule = parts.Need(expBar, "schedule");
	btnLevelUp = parts.Need(levelInfo, "Btn_levelUp");
	levelMask = parts.Need(levelInfo, "mask");

	box = parts.Need(pane, "Label_box");
	boxState = parts.NeedController(box, "state");
	loaderBox = parts.Need(box, "Loader_box");
	boxTime = parts.Need(box, "title");
	breth = parts.NeedTransition(box, "breth");
	btnAd = parts.Need(box, "Btn_ad");
	adPage = parts.NeedController(btnAd, "ad");

	leader = parts.Need(pane, "Label_leader");
	// This transition is taken by position, not by name, so a leader without any is reported
	// through the lookup helper by hand, with a label in place of a name.
	leaderAni = leader && !leader->transitions().empty() ? leader->transitions().front().get() : nullptr;
	if (leader && !leaderAni)
		parts.NeedTransition(leader, "(its first)");
	bubble = parts.Need(pane, "Label_bubble");

	talent = parts.Need(pane, "Label_talent");
	btnTalent = parts.Need(talent, "Btn_Talent");
	talentMask = parts.Need(talent, "mask");

	tips = parts.Need(pane, "Label_tips");
	tipsConfirm = parts.Need(tips, "confirm");
	dialogue = parts.Need(pane, "Label_leaderDialogue");
	dialogueState = parts.NeedController(dialogue, "state");
	talk = parts.Need(dialogue, "Label_talk");
	mask1 = parts.Need(pane, "mask1");
	rewardLabel = parts.Need(pane, "Label_reward");
	rewardList = parts.Need<toolkit::List>(rewardLabel, "reward", "list");
	rewardMask = parts.Need(pane, "rewardMask");
	if (rewardList) {
		// One trial cell is created to check that the list's template holds a "quality" child,
		// because RenderReward uses that child without a null check. The list is emptied again
		// before anything is shown.
		rewardList->setNumItems(1);
		toolkit::Component* cell = parts.NeedItem(rewardList, 0, "reward");
		parts.Need(cell, "quality");
		rewardList->setNumItems(0);
	}

	// Everything below uses the parts without null checks, so the taps may be wired only after the
	// build has been accepted.
	if (!FinishBuild(parts))
		return;
	GuideSteps::Listen(onGuide, WinName());

	topInfo.Listen();
	systemBar.Listen();

	WindowChrome::BackToMain(btnMain, *this);
	btnLevelUp->onClick.add([this](toolkit::Event&) { LevelUp(); });
	levelMask->onClick.add([this](toolkit::Event&) { tipAni.Show(LanguageManager::GetString(kLevelTipText)); });
	loaderBox->onClick.add([this](toolkit::Event&) { OpenBox(); });
	btnAd->onClick.add([this](toolkit::Event&) { WatchAd(); });
	leader->onClick.add([this](toolkit::Event&) { ChangeTalk(); });
	bubble->onClick.add([this](toolkit::Event&) { ChangeTalk(); });
	// The bubble folds while its line changes and unfolds once the fold has ended.
	bubble->onGearStop.add([this](toolkit::Event&) {
		// Only the end of the fold (page 0) turns the page. The end of the unfolding finds page 1
		// already set and does nothing, so the two animations don't chase each other.
		if (talkChange->selectedIndex() == 0)
			talkChange->setSelectedIndex(1);
	});
	btnTalent->onClick.add([this](toolkit::Event&) { OpenTalentWin(); });
	talentMask->onClick.add([this](toolkit::Event&) { tipAni.Show(LanguageManager::GetString(kPointTipText)); });
	tipsConfirm->onClick.add([this](toolkit::Event&) { CloseTips(); });
	mask1->onClick.add([this](toolkit::Event&) { CollectGift(); });
	// A tap anywhere on the reward list (its cells bubble up to the panel) closes it.
	rewardMask->onClick.add([this](toolkit::Event&) { CloseReward(); });
	rewardLabel->onClick.add([this](toolkit::Event&) { CloseReward(); });
	rewardList->itemRenderer = [this](int index, toolkit::Component& item) { RenderReward(index, item); };
}

// The box, the ad and the ad's refill stay heard after hiding: the video that refills the box
// may end while another screen is up, and its grant must still reach the box.
void LeaderWin::AddListener()
{
	MessageManager* bus = MessageManager::Bus();
	if (!bus)
		return;
	bus->Register(MessageName::MSG_REFRESHTOPINFO, this, &LeaderWin::OnRefreshTopInfo);
	bus->Register(MessageName::MSG_REFRESHBOXTIME, this, &LeaderWin::RefreshTime);
	bus->Register(MessageName::MSG_REFRESHLEADERPOINT, this, &LeaderWin::RefreshSkillPoint);
	bus->Register(MessageName::MSG_REFRESHBOX, this, &LeaderWin::OnRefreshBoxState);
	bus->Register(MessageName::MSG_REFRESHADBTN, this, &LeaderWin::ChangeAdBtn);
	bus->Register(MessageName::MSG_RESETBOXBYAD, this, &LeaderWin::ResetBoxByAd);
	// Set only after the bus has taken the listeners. RemoveListener leaves it true, because the
	// three listeners it keeps still have to be removed by the destructor.
	registered = true;
}

// Drops only the listeners that redraw figures. A hidden window can miss those messages, since
// OnShown reads the same values afresh.
void LeaderWin::RemoveListener()
{
	MessageManager* bus = MessageManager::Bus();
	if (!bus)
		return;
	bus->Remove(MessageName::MSG_REFRESHTOPINFO, this, &LeaderWin::OnRefreshTopInfo);
	bus->Remove(MessageName::MSG_REFRESHBOXTIME, this, &LeaderWin::RefreshTime);
	bus->Remove(MessageName::MSG_REFRESHLEADERPOINT, this, &LeaderWin::RefreshSkillPoint);
}

void LeaderWin::OnShown()
{
	// During preloading the window is built but not presented: no drawing, no animation and no
	// tutorial step may start.
	if (IsPreLoading())
		return;
	UIBase::OnShown();
	// The bar takes taps again when the show animation has ended.
	WindowChrome::Shown(topInfo, systemBar);
	// Runs on the first real showing only; the flag is never reset, so later showings skip it.
	if (!pointsLit) {
		pointsLit = true;
		LightRedPoints();
	}
	topInfo.Refresh();
	RefreshLevel();
	// The countdown is read from the clock at once; otherwise the label would keep its old text
	// until the next time message.
	if (TimeClock* clock = WindowAccess::Clock())
		ShowBoxTime(clock->BoxTime());
	RefreshSkillPoint();
	NewTalk();
	OnRefreshBoxState();
	ChangeAdBtn();
	RefreshHead();
	if (leaderAni)
		leaderAni->play(-1);
	// A present earned but not yet taken is offered again rather than lost.
	if (LeaderManager* tibi = WindowAccess::Leader(); tibi && tibi->isLevelFiveGift)
		OpenDialogue();
	// Comes after the drawing, so a tutorial listener finds the screen filled in.
	Guide(kGuideOpened);
	MarkOwnButton(true);
}

// The figures and names this window puts together, in the new language or number style.
void LeaderWin::OnLanguageChanged()
{
	// A hidden window can skip this, because OnShown redraws the same figures when it comes back.
	if (!isShowing())
		return;
	topInfo.Refresh();
	RefreshLevel();
	RefreshSkillPoint();
}

void LeaderWin::OnHide()
{
	UIBase::OnHide();
	WindowChrome::Hidden(topInfo, systemBar);
	MarkOwnButton(false);
	// Both animations are started with play(-1) and would not end by themselves. OnShown starts
	// the leader's again, and the box's through OnRefreshBoxState if the box is still ready.
	if (leaderAni)
		leaderAni->stop();
	breth->stop();
	CloseTips();
	CloseReward();
}

void LeaderWin::OnShowComplete()
{
	systemBar.SetTouchable(true);
}

void LeaderWin::MarkOwnButton(bool current)
{
	WindowChrome::MarkCurrent(systemBar, SystemBar::kTalent, current);
}

void LeaderWin::LightRedPoints()
{
	WindowChrome::LightRedPoints(systemBar);
}

void LeaderWin::Guide(int step)
{
	if (!WindowAccess::GuideFinished())
		onGuide.dispatch(step);
}

// ---- drawing ----

void LeaderWin::RefreshLevel()
{
	const LeaderManager* tibi = WindowAccess::Leader();
	if (!tibi)
		return;
	const int64_t exp = WindowAccess::ItemCount(ItemManager::kExp);
	const int32_t need = tibi->Exp();
	levelInfo->setText(std::to_string(tibi->Level()));
	// The maximum is held at 1 or more so that the bar never gets an empty range. The bar's value
	// stops at the need while the text shows the true figure: with 150 experience and a need of
	// 100 the bar is full and the text reads "150/100".
	expBar->setMax(std::max(need, 1));
	expBar->setValue(static_cast<double>(std::min<int64_t>(exp, need)));
	schedule->setText(std::to_string(exp) + "/" + std::to_string(need));
}

void LeaderWin::RefreshSkillPoint(const MessageData*)
{
	talent->setText(std::to_string(WindowAccess::ItemCount(ItemManager::kSkillPoint)));
}

// Experience and skill points arrive as currencies; the level bar and the count follow them.
void LeaderWin::OnRefreshTopInfo(const MessageData*)
{
	RefreshLevel();
	RefreshSkillPoint();
}

std::string LeaderWin::BoxTimeText(int32_t seconds)
{
	// A negative time counts as zero and gives "0:0". Minutes are not carried into hours, so 3600
	// seconds give "60:0".
	seconds = std::max(seconds, 0);
	return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

void LeaderWin::RefreshTime(const MessageData* data)
{
	if (!data) {
		platform::Log::warning(kTag, "RefreshBoxTime without its seconds");
		return;
	}
	ShowBoxTime(data->intValue);
}

void LeaderWin::ShowBoxTime(int32_t seconds)
{
	boxTime->setText(BoxTimeText(seconds));
}

void LeaderWin::OnRefreshBoxState(const MessageData*)
{
	const LeaderManager* tibi = WindowAccess::Leader();
	const LeaderInfo* row = CurrentRow();
	// Without a manager the box counts as not ready, and without a table row its picture is
	// cleared.
	const bool ready = tibi && tibi->isBoxReady;
	boxState->setSelectedIndex(ready ? 1 : 0);
	const std::string picture = row ? (ready ? row->readyUrl : row->boxUrl) : std::string();
	// The package prefix is added only to a picture that exists; the prefix alone would not name
	// one.
	loaderBox->setIcon(picture.empty() ? std::string() : std::string(Global::TALENTPACKAGE) + picture);
	// A box that is already pulsing is left alone, so a repeated message doesn't restart the
	// animation. The isShowing test is needed because this listener stays registered while the
	// window is hidden.
	if (!ready)
		breth->stop();
	else if (!breth->playing() && isShowing())
		breth->play(-1);
}

void LeaderWin::ChangeAdBtn(const MessageData*)
{
	const LeaderManager* tibi = WindowAccess::Leader();
	// Page 0 is the ad on offer; page 1 covers both a cooling ad and a missing manager.
	adPage->setSelectedIndex(tibi && tibi->isAdReady ? 0 : 1);
}

void LeaderWin::RefreshHead()
{
	const LeaderInfo* row = CurrentRow();
	leader->setIcon(row && !row->headUrl.empty() ? std::string(Global::TEXTURHEAD) + row->headUrl : std::string());
}

// ---- the small talk ----

std::string LeaderWin::RandomTalk() const
{
	const LeaderManager* tibi = WindowAccess::Leader();
	// Below level 1 the upper bound of the draw would no longer exceed the lower one, so there is
	// no line to pick.
	if (!tibi || tibi->Level() < 1)
		return {};
	const int32_t level = MathUtil::Source().range(1, tibi->Level() + 1);
	const LeaderInfo* row = tibi->itemDic.find(level);
	return row ? row->talk : std::string();
}

// Puts up a line without the fold that ChangeTalk plays. It also brings back page 1 if the window
// was hidden halfway through a fold.
void LeaderWin::NewTalk()
{
	bubble->setText(RandomTalk());
	if (talkChange->selectedIndex() != 1)
		talkChange->setSelectedIndex(1);
}

void LeaderWin::ChangeTalk()
{
	// The draw may return the line already shown. The tap then changes nothing, rather than
	// folding the bubble only to unfold it with the same words.
	std::string line = RandomTalk();
	if (line == bubble->text())
		return;
	bubble->setText(std::move(line));
	// Page 0 starts the fold; the onGearStop handler set in OnInit turns to page 1 when it ends.
	talkChange->setSelectedIndex(0);
	// Off the stage the fold is not animated and no end arrives: unfold at once.
	if (!bubble->onStage())
		talkChange->setSelectedIndex(1);
}

// ---- the buttons ----

void LeaderWin::LevelUp()
{
	LeaderManager* tibi = WindowAccess::Leader();
	if (!tibi)
		return;
	LeaderLevelUpReason reson = LeaderLevelUpReason::Done;
	// On refusal the manager leaves its reason in reson, which is turned into the notice's text,
	// and nothing is redrawn.
	if (!tibi->LevelUp(reson)) {
		ShowTips(RefusalText::Of(reson));
		return;
	}
	// The needed experience, the box picture and the portrait all depend on the level, so all
	// three are drawn again.
	RefreshLevel();
	OnRefreshBoxState();
	RefreshHead();
	if (tibi->Level() == LeaderManager::kGiftLevel && tibi->isLevelFiveGift)
		OpenDialogue();
}

// Opening only shows the talk. The present itself is paid in CollectGift, so OnShown can open this
// again without paying twice.
void LeaderWin::OpenDialogue()
{
	talk->setText(LanguageManager::GetString(kLevelFiveTalk));
	dialogueState->setSelectedIndex(1);
	dialoguePage->setSelectedIndex(1);
}

void LeaderWin::CollectGift()
{
	// Taps on the mask count only while the dialogue is open. The page is closed before the
	// present is requested, so a second tap stops here.
	if (dialoguePage->selectedIndex() != 1)
		return;
	dialoguePage->setSelectedIndex(0);
	LeaderManager* tibi = WindowAccess::Leader();
	// The reward list opens only if the manager confirms that it paid the present.
	if (tibi && tibi->CollectLevelFiveGift())
		ShowReward({{ItemManager::kDiamond, LeaderManager::kLevelFiveDiamonds}});
}

void LeaderWin::OpenBox()
{
	LeaderManager* tibi = WindowAccess::Leader();
	Gifts gifts;
	int32_t reson = 0;
	if (!tibi)
		return;
	// Only a full bag is explained to the player; after any other refusal the tap has no visible
	// effect.
	if (!tibi->OpenBox(gifts, reson)) {
		if (reson == LeaderManager::kBagFull)
			ShowTips(LanguageManager::GetString(kBagFullText));
		return;
	}
	ShowReward(gifts);
	// Opening changes the box's state and restarts what the countdown shows, and the gifts may
	// change the experience count, so these parts are redrawn without waiting for messages.
	OnRefreshBoxState();
	RefreshLevel();
	if (TimeClock* clock = WindowAccess::Clock())
		ShowBoxTime(clock->BoxTime());
}

void LeaderWin::WatchAd()
{
	const LeaderManager* tibi = WindowAccess::Leader();
	// A ready box has nothing to refill, and a cooling ad is not offered.
	if (!tibi || tibi->isBoxReady || !tibi->isAdReady)
		return;
	// The kind of reward goes into shared state before the ad is requested, since a result of
	// Granted means the grant can be settled by the time the call returns.
	AdEvent::type = RwardAdType::ResetBox;
	AdEvent::adEvent = 0;
	AdManager* ads = WindowAccess::Ads();
	// A missing ad manager is treated as an unavailable ad, so the player gets the same notice.
	// Granted and Showing need none: the refill itself arrives through ResetBoxByAd.
	const RewardAdFlow::ShowResult result = ads ? ads->ShowRewardAd() : RewardAdFlow::ShowResult::Unavailable;
	if (result != RewardAdFlow::ShowResult::Granted && result != RewardAdFlow::ShowResult::Showing)
		tipAni.Show(LanguageManager::GetString(kAdNotReady));
}

void LeaderWin::ResetBoxByAd(const MessageData*)
{
	LeaderManager* tibi = WindowAccess::Leader();
	if (!tibi)
		return;
	// The manager sends "RefreshBox" and "RefreshAdBtn", which redraw the box and the button.
	tibi->ResetBoxByAd();
	// A ready box lights its red point, whichever way it became ready.
	tibi->SetGiftPoint(true);
}

void LeaderWin::OpenTalentWin()
{
	if (UIManager* ui = UIManager::Instance())
		ui->ShowWind("TalentWin");
}

// ---- the reward list ----

std::string LeaderWin::RewardIcon(int32_t itemId)
{
	const ItemInfo* row = WindowAccess::ItemRow(itemId);
	if (!row || row->url.empty())
		return {};
	// Currency pictures and those of other items lie in different packages, so the item's type
	// picks the prefix.
	const bool currency = row->type == static_cast<int32_t>(ItemType::currency);
	return std::string(currency ? Global::PUBLICPACKAGE : Global::TEXTUREITEM) + row->url;
}

std::string LeaderWin::RewardFrame(int32_t itemId)
{
	const ItemInfo* row = WindowAccess::ItemRow(itemId);
	// Frames exist here for qualities 1 to 5, and others are pulled to the nearest: 0 uses frame
	// 1, and 9 uses frame 5. An unknown item gets no frame.
	return row ? std::string(Global::ITEMQUALITY) + std::to_string(std::clamp(row->quality, 1, 5)) : std::string();
}

void LeaderWin::ShowReward(const Gifts& gifts)
{
	// The copy comes first because RenderReward reads shownGifts, and the list may call it as soon
	// as its cell count changes.
	shownGifts = gifts;
	rewardList->setNumItems(static_cast<int>(shownGifts.size()));
	for (int i = 0; i < rewardList->numItems(); ++i)
		if (toolkit::Component* item = rewardList->itemAt(i))
			RenderReward(i, *item);
	// Needs the cells to exist, as it measures the first one. With no gifts it does nothing and
	// the page stays closed.
	CenterRewards();
	rewardPage->setSelectedIndex(shownGifts.empty() ? 0 : 1);
}

// Two gifts in the corner of a panel made for ten look lost: the list keeps its cells' size and
// gaps and stands in the middle of the space the layout gave it.
void LeaderWin::CenterRewards()
{
	const int count = rewardList->numItems();
	toolkit::Component* first = count > 0 ? rewardList->itemAt(0) : nullptr;
	if (!first)
		return;
	// The layout's rectangle is saved once, before the first resize. Read later, it would be the
	// shrunken one, and the list could never grow back for a larger set of gifts.
	if (rewardArea.width <= 0)
		rewardArea = {rewardList->x(), rewardList->y(), rewardList->width(), rewardList->height()};
	// Rows are rounded up: 7 gifts give 5 columns and (7 + 4) / 5 = 2 rows, while 2 gifts give 2
	// columns and 1 row.
	const int columns = std::max(1, std::min(count, kRewardColumns));
	const int rows = (count + columns - 1) / columns;
	// There is one gap fewer than there are cells: two cells 100 wide with a gap of 10 take 210.
	// In an area 600 wide the list then starts (600 - 210) / 2 = 195 from its left edge. Larger
	// sets are held to the area's size.
	const float w = std::min(columns * first->width() + (columns - 1) * rewardList->columnGap, rewardArea.width);
	const float h = std::min(rows * first->height() + (rows - 1) * rewardList->lineGap, rewardArea.height);
	rewardList->setSize(w, h);
	rewardList->setPosition(rewardArea.x + (rewardArea.width - w) / 2, rewardArea.y + (rewardArea.height - h) / 2);
}

void LeaderWin::RenderReward(int index, toolkit::Component& item)
{
	if (index < 0 || index >= static_cast<int>(shownGifts.size()))
		return;
	const std::array<int32_t, 2>& gift = shownGifts[static_cast<std::size_t>(index)];
	item.setIcon(RewardIcon(gift[0]));
	item.setText(std::to_string(gift[1]));
	item.child("quality")->setIcon(RewardFrame(gift[0]));
}

// Only the page changes; shownGifts keeps the last set until the next ShowReward.
void LeaderWin::CloseReward()
{
	rewardPage->setSelectedIndex(0);
}

void LeaderWin::ShowTips(const std::string& text)
{
	tips->setText(text);
	tipsPage->setSelectedIndex(1);
}

void LeaderWin::CloseTips()
{
	tipsPage->setSelectedIndex(0);
}
