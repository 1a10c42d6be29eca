/*
 * Drives the screen side of a level or boss fight as a state machine held in `step`. Bus messages,
 * taps and the end of the opening animation move it from dialogue to opening to fighting, then to
 * the revival offer or to the reward or failure panel, and QuitMid brings it back to None.
 * Alongside that, Sync compares the battle's danmaku with the shown arrays and redraws the lanes
 * that differ. ChangeBattleScene has to set up a challenge before the other steps make sense, and
 * the revival count lives on the window as adTimes.
 */
#include "ui/live/ChallengeView.h"

#include "ui/audio/VoiceManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/windows/BattleWin.h"

#include "ads/AdEvent.h"
#include "ads/AdManager.h"
#include "battle/BattleManager.h"
#include "battle/DanmakuManager.h"
#include "battle/HealthStatus.h"
#include "battle/MonsterAttribute.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "economy/ItemManager.h"
#include "goals/GuideManager.h"
#include "hero/Hero.h"
#include "hero/HeroManager.h"
#include "level/LevelManager.h"
#include "time/TimeClock.h"

#include "toolkit/Component.h"
#include "toolkit/Controller.h"
#include "toolkit/List.h"
#include "toolkit/MovieClip.h"
#include "toolkit/PackageResolver.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Transition.h"
#include "toolkit/UIConfig.h"

#include "platform/Log.h"

#include <algorithm>

namespace {

constexpr std::string_view kTag = "Challenge";
// Eight pictures at 24 a second make a burst last a third of a second.
constexpr int kBurstFrames = 8;
constexpr float kBurstFps = 24;
constexpr float kBurstSize = 192;
constexpr int32_t kAdNotReady = 60204;

// Callers must have the range checked: a negative lane would turn into a huge index.
std::size_t At(int lane)
{
	return static_cast<std::size_t>(lane);
}

} // namespace

// Null while the window does not exist or is not loaded yet. A loaded but hidden window is still
// returned, which OnWindowHidden relies on.
BattleWin* ChallengeView::Win() const
{
	UIManager* ui = UIManager::Existing();
	auto* win = ui ? dynamic_cast<BattleWin*>(ui->GetWindow("BattleWin")) : nullptr;
	return win && win->isLoaded ? win : nullptr;
}

void ChallengeView::Bind(BattleWin& win)
{
	// A second call must not add the handlers again, or one tap would act twice.
	if (bound)
		return;
	bound = &win;
	for (int i = 0; i < kLanes; ++i)
		win.bossLanes[At(i)].label->onClick.add([this, i](toolkit::Event&) { OnLaneTapped(i); });
	win.dialogueMask->onClick.add([this](toolkit::Event&) { NextDialogue(); });
	// One button closes both the reward and the failure page. Leaving sets the step to None, so a
	// second tap finds nothing to do.
	win.rewardConfirm->onClick.add([this](toolkit::Event&) {
		if (step == Step::Reward || step == Step::Failed)
			BackBossWin();
	});
	win.btnWatchAd->onClick.add([this](toolkit::Event&) { WatchAd(); });
	win.btnBack->onClick.add([this](toolkit::Event&) { PopupBack(); });
	win.btnCancel->onClick.add([this](toolkit::Event&) { PopupCancel(); });
	win.btnConfirm->onClick.add([this](toolkit::Event&) { PopupConfirm(); });
}

void ChallengeView::onFirstFrame()
{
	MessageManager* bus = MessageManager::Bus();
	if (!bus)
		return;
	// Each pair registered here needs its twin in onDestroy, or the bus would keep a handler of a
	// destroyed view.
	bus->Register(MessageName::MSG_BOSSCHANGE, this, &ChallengeView::OnBossChange);
	bus->Register(MessageName::MSG_REFRESHBOSSHP, this, &ChallengeView::OnRefreshBossHp);
	bus->Register(MessageName::MSG_CHALLENGEFAILED, this, &ChallengeView::OnChallengeFailed);
	bus->Register(MessageName::MSG_GETBOSSREWARD, this, &ChallengeView::OnGetBossReward);
	bus->Register(MessageName::MSG_BACKFROMLEVEL, this, &ChallengeView::OnBackFromLevel);
	bus->Register(MessageName::MSG_CHALLENGEWATCHAD, this, &ChallengeView::OnWatchAd);
	listening = true;
}

void ChallengeView::onDestroy()
{
	// Without a bus on the first frame nothing was registered, so there is nothing to take back.
	if (!listening)
		return;
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Remove(MessageName::MSG_BOSSCHANGE, this, &ChallengeView::OnBossChange);
		bus->Remove(MessageName::MSG_REFRESHBOSSHP, this, &ChallengeView::OnRefreshBossHp);
		bus->Remove(MessageName::MSG_CHALLENGEFAILED, this, &ChallengeView::OnChallengeFailed);
		bus->Remove(MessageName::MSG_GETBOSSREWARD, this, &ChallengeView::OnGetBossReward);
		bus->Remove(MessageName::MSG_BACKFROMLEVEL, this, &ChallengeView::OnBackFromLevel);
		bus->Remove(MessageName::MSG_CHALLENGEWATCHAD, this, &ChallengeView::OnWatchAd);
	}
	listening = false;
}

void ChallengeView::onFrame()
{
	// Runs before the revival check: if the room is already back to Normal it resets the step, and
	// no failure panel opens for a challenge that has ended.
	Sync();
	// The one revival went on an ad that ended without its reward (closed early): the offer is
	// spent, so the fight ends as lost rather than leaving a button that does nothing.
	if (step == Step::Revival) {
		// WatchAd takes adTimes to 0 before the ad runs, so a zero alone does not mean the offer
		// is lost; the ad flow must also have nothing pending.
		BattleWin* win = Win();
		AdManager* ads = WindowAccess::Ads();
		if (win && win->adTimes <= 0 && !(ads && ads->Flow().pending()))
			ShowFailurePanel();
	}
}

void ChallengeView::OnBossChange(const MessageData* data)
{
	// A message without data counts as type 0, the live view.
	ChangeBattleScene(data ? data->intValue : 0);
}

void ChallengeView::OnRefreshBossHp(const MessageData*)
{
	RefreshBossHp();
}

void ChallengeView::OnChallengeFailed(const MessageData*)
{
	ChallengeFailed();
}

void ChallengeView::OnGetBossReward(const MessageData*)
{
	GetBossReward();
}

void ChallengeView::OnBackFromLevel(const MessageData*)
{
	BackFromLevel();
}

void ChallengeView::OnWatchAd(const MessageData*)
{
	Resurgence();
}

bool ChallengeView::Running() const
{
	BattleManager* battle = WindowAccess::Battle();
	return battle && battle->curState != BattleType::Normal;
}

void ChallengeView::SetGuideLayer(bool isShow)
{
	if (GuideManager* guide = WindowAccess::Guide())
		guide->SetGuideLayer(isShow);
}

bool ChallengeView::GuideUnfinished()
{
	// Only a running tutorial revives for free; with no game there is none.
	return WindowAccess::Guide() && !WindowAccess::GuideFinished();
}

// ---- the views around the fight ----

void ChallengeView::ChangeBattleScene(int type)
{
	BattleWin* win = Win();
	BattleManager* battle = WindowAccess::Battle();
	if (!win || !battle)
		return;
	const bool isLevel = type == 1;
	// The type asked for must match what the battle really runs: type 2 during a level is not
	// wanted, so it logs a warning and takes the live branch below.
	const bool wanted = (isLevel && battle->curState == BattleType::Level) || (type == 2 && battle->curState == BattleType::Boss);
	if (type != 0 && !wanted)
		platform::Log::warning(kTag, "a challenge view {0} was asked for while the room runs battle kind {1}; the live view stays",
			type, static_cast<int32_t>(battle->curState));
	if (!wanted) {
		win->ChangeBattleScene(0);
		Music("live_bgm");
		return;
	}
	// Clears what an earlier challenge may have left on screen, including an opening still
	// playing, before this one draws.
	HideViews();
	win->ChangeBattleScene(type);
	Music("challenge_bgm");
	// No ad revival until OnOpeningEnd grants one, so a loss before that goes straight to the
	// failure panel.
	win->adTimes = 0;
	openingFor = battle->challengeId;
	SetUpBars(isLevel ? static_cast<int>(battle->maxScore) : kBossGoal);
	if (TimeClock* clock = WindowAccess::Clock())
		clock->SetBossChallengeTime(0);

	std::string head;
	if (isLevel && battle->curLevelBoss)
		head = battle->curLevelBoss->url;
	else if (!isLevel && battle->curBoss)
		head = battle->curBoss->info.url;
	win->bossHead->setIcon(head.empty() ? std::string() : "ui://Texture_Head/" + head);
	if (!isLevel) {
		PlayOpening();
		return;
	}

	// Emptied first, so that without a current level an earlier level's dialogue cannot play
	// again.
	lines.clear();
	camps.clear();
	LevelManager* levels = WindowAccess::Levels();
	if (levels && levels->currLevel) {
		lines = levels->currLevel->info.dialogue;
		camps = levels->currLevel->info.camps;
	}
	ShowSpeakers();
	if (lines.empty()) {
		PlayOpening();
		return;
	}
	step = Step::Dialogue;
	win->dialogueCom->setVisible(true);
	ShowLine(0);
}

void ChallengeView::SetUpBars(int goal)
{
	// Used untested: ChangeBattleScene has already found the window.
	BattleWin* win = Win();
	// A goal of 0 gives a maximum of 1, so the bar never has an empty range.
	win->playerBar->setMax(std::max(goal, 1));
	win->playerBar->setValue(0);
	win->bossBar->setMax(kClockSeconds);
	win->bossBar->setValue(0);
	ShowClockFigures(0);
}

void ChallengeView::ShowClockFigures(int elapsed)
{
	if (BattleWin* win = Win())
		if (toolkit::Component* figures = win->bossBar->child("figures"))
			figures->setText(std::to_string(elapsed) + "/" + std::to_string(kClockSeconds));
}

void ChallengeView::ShowSpeakers()
{
	BattleWin* win = Win();
	BattleManager* battle = WindowAccess::Battle();
	if (!win || !battle)
		return;
	const HeroInfo* opponent = nullptr;
	if (battle->curState == BattleType::Level)
		opponent = battle->curLevelBoss;
	else if (battle->curState == BattleType::Boss && battle->curBoss)
		opponent = &battle->curBoss->info;
	// Without an opponent both fields are blanked, so the previous fight's face and name do not
	// stay.
	win->dialoguePortrait->setIcon(opponent && !opponent->portrait.empty() ? "ui://Texture_Portrait/" + opponent->portrait : std::string());
	win->dialogueName->setText(opponent ? opponent->name : std::string());
	if (toolkit::Component* playerName = win->dialogueCom->child("playerName"))
		playerName->setText(kPlayerName);
}

void ChallengeView::ShowLine(int index)
{
	BattleWin* win = Win();
	if (!win || index < 0 || index >= static_cast<int>(lines.size()))
		return;
	// Kept on the window; NextDialogue counts on from it.
	win->dialogueIndex = index;
	// A line's camp picks the speaker: the player's side, the opponent, or nobody.
	const int camp = index < static_cast<int>(camps.size()) ? std::clamp(camps[At(index)], 0, 2) : 2;
	// With camps {0, 5} and three lines, the first line gets 0, the second is clamped from 5 to 2,
	// and the third has no entry and also gets 2.
	win->dialogueCamp->setSelectedIndex(camp);
	win->dialogueText->setText(lines[At(index)]);
}

void ChallengeView::NextDialogue()
{
	BattleWin* win = Win();
	if (!win)
		return;
	if (step == Step::TutorialLine) {
		win->dialogueCom->setVisible(false);
		// Undoes the hiding done in ChallengeFailed, whether or not the revival below succeeds.
		SetGuideLayer(true);
		BattleManager* battle = WindowAccess::Battle();
		if (battle && battle->Revive(battle->challengeId)) {
			step = Step::Fighting;
			return;
		}
		// The rules allow one revival a challenge; past it the tutorial line leads to the failure.
		ShowFailurePanel();
		return;
	}
	if (step != Step::Dialogue)
		return;
	// With three lines, a tap on index 2 gives 3, which is past the end, so the opening starts.
	const int next = win->dialogueIndex + 1;
	if (next < static_cast<int>(lines.size())) {
		ShowLine(next);
		return;
	}
	win->dialogueCom->setVisible(false);
	PlayOpening();
}

void ChallengeView::PlayOpening()
{
	BattleWin* win = Win();
	BattleManager* battle = WindowAccess::Battle();
	if (!win || !battle)
		return;
	step = Step::Opening;
	// The id and the kind are captured by value, because the battle may run something else by the
	// time the animation ends.
	const uint64_t challenge = openingFor;
	const bool isLevel = battle->curState == BattleType::Level;
	win->startAniCom->setVisible(true);
	win->startAni->play(1, 0, [this, challenge, isLevel] { OnOpeningEnd(challenge, isLevel); });
}

void ChallengeView::OnOpeningEnd(uint64_t challenge, bool isLevel)
{
	BattleWin* win = Win();
	BattleManager* battle = WindowAccess::Battle();
	// The clock starts only if the same challenge is still running and undecided; a different id,
	// a return to Normal or a set challengeOver drops the callback.
	if (!win || !battle || battle->challengeId != challenge || !Running() || battle->challengeOver)
		return;
	if (isLevel)
		battle->StartLevel();
	battle->StartChallengeClock();
	if (isLevel)
		win->onGuide.dispatch(3);
	Sound("battleStart_sound");
	// Grants the single ad revival. After this only WatchAd changes the count, until the next
	// challenge resets it.
	win->adTimes = 1;
	// With the quit question open the step is QuitQuestion and must stay so, or its buttons would
	// stop answering.
	if (step == Step::Opening)
		step = Step::Fighting;
	// A quit question asked during the opening goes back to the fight it now is.
	if (beforeQuestion == Step::Opening)
		beforeQuestion = Step::Fighting;
}

void ChallengeView::RefreshBossHp()
{
	BattleWin* win = Win();
	BattleManager* battle = WindowAccess::Battle();
	TimeClock* clock = WindowAccess::Clock();
	if (!win || !battle || !clock)
		return;
	// The score jumps while the clock bar slides. Both are measured against the maxima from
	// SetUpBars, which therefore has to come first.
	win->playerBar->setValue(battle->score);
	win->bossBar->tweenValue(clock->BossChallengeTime(), kClockBarSeconds);
	ShowClockFigures(clock->BossChallengeTime());
}

void ChallengeView::ChallengeFailed()
{
	BattleWin* win = Win();
	// A failure message that arrives after the challenge was left is ignored.
	if (!win || !Running())
		return;
	// Stops the clock before any view opens, so time does not run while the player decides.
	Pause(true);
	// Tested before the ad offer, so the tutorial's free revival does not use up adTimes.
	if (GuideUnfinished()) {
		// Tibi says the tutorial line; a tap on it revives.
		step = Step::TutorialLine;
		ShowSpeakers();
		// Overrides the camp of whatever dialogue line was shown last.
		win->dialogueCamp->setSelectedIndex(0);
		win->dialogueText->setText(LanguageManager::GetString(kTutorialLine));
		win->dialogueCom->setVisible(true);
		// The tutorial's overlay steps aside while Tibi talks here, so the line takes the tap.
		SetGuideLayer(false);
		return;
	}
	if (win->adTimes <= 0) {
		ShowFailurePanel();
		return;
	}
	step = Step::Revival;
	// Popup page 0 is the revival offer; page 1 is the quit question.
	OpenPopup(0, LanguageManager::GetString(kRevivalTitle), LanguageManager::GetString(kRevivalText));
}

void ChallengeView::WatchAd()
{
	BattleWin* win = Win();
	if (!win || step != Step::Revival || win->adTimes <= 0)
		return;
	// Set before the ad starts, so a reward that arrives during ShowRewardAd already finds this
	// request's values.
	AdEvent::type = RwardAdType::ChallengeResurgence;
	AdEvent::adEvent = 0;
	// Spent before the call: the count goes from 1 to 0, so a second tap fails the test above
	// while the ad shows. If no video starts, it goes back to 1 below.
	--win->adTimes;
	AdManager* ads = WindowAccess::Ads();
	const RewardAdFlow::ShowResult result = ads ? ads->ShowRewardAd() : RewardAdFlow::ShowResult::Unavailable;
	if (result == RewardAdFlow::ShowResult::Granted || result == RewardAdFlow::ShowResult::Showing)
		return;
	// No video played, so the revival is still the player's.
	++win->adTimes;
	win->tipAni.Show(LanguageManager::GetString(kAdNotReady));
}

void ChallengeView::Resurgence()
{
	BattleManager* battle = WindowAccess::Battle();
	// A repeated reward message finds the step already at Fighting and only logs, so one ad cannot
	// revive twice.
	if (step != Step::Revival || !battle) {
		platform::Log::warning(kTag, "a revival arrived with no revival offer open; nothing changes");
		return;
	}
	// On refusal the popup stays and the step remains Revival; with adTimes at 0, onFrame then
	// ends the offer in the failure panel once no ad is pending.
	if (!battle->Revive(battle->challengeId)) {
		platform::Log::warning(kTag, "the rules refused the revival of challenge {0}", battle->challengeId);
		return;
	}
	ClosePopup();
	step = Step::Fighting;
}

void ChallengeView::PopupBack()
{
	// Turning the revival down from here accepts the loss.
	if (step == Step::Revival)
		ShowFailurePanel();
}

void ChallengeView::PopupCancel()
{
	if (step == Step::Revival) {
		ClosePopup();
		Pause(false);
		step = Step::Fighting;
	} else if (step == Step::QuitQuestion) {
		ClosePopup();
		Pause(false);
		// Usually the step the question interrupted, but OnOpeningEnd turns a stored Opening into
		// Fighting if the animation finished meanwhile.
		step = beforeQuestion;
	}
}

void ChallengeView::PopupConfirm()
{
	// Quitting is shown as a loss. The challenge itself is left only when the panel's own button
	// calls BackBossWin.
	if (step == Step::QuitQuestion)
		ShowFailurePanel();
}

bool ChallengeView::OnBossSelect()
{
	BattleWin* win = Win();
	if (!win || !Running())
		return false;
	if (step == Step::Fighting || step == Step::Opening) {
		// The question holds the fight still, so the clock cannot run out under it.
		beforeQuestion = step;
		step = Step::QuitQuestion;
		Pause(true);
		OpenPopup(1, "", LanguageManager::GetString(kQuitQuestion));
	}
	// Also true when no question was opened, as during the dialogue or on a result panel: a
	// running challenge is enough.
	return true;
}

void ChallengeView::ShowFailurePanel()
{
	BattleWin* win = Win();
	if (!win)
		return;
	// This can be reached from an open revival offer or quit question, which must not stay up with
	// the panel.
	ClosePopup();
	Pause(true);
	// Leaving Revival also keeps onFrame from opening this panel again on the next frame.
	step = Step::Failed;
	win->rewardPage->setSelectedIndex(1);
	win->rewardPanel->setVisible(true);
	Sound("faile_sound");
}

void ChallengeView::GetBossReward()
{
	BattleWin* win = Win();
	BattleManager* battle = WindowAccess::Battle();
	if (!win || !battle)
		return;
	Pause(true);
	battle->score = 0;
	// The win may arrive while the quit question is open; its popup goes, and the new step makes
	// its buttons inert.
	ClosePopup();
	step = Step::Reward;
	win->rewardPage->setSelectedIndex(0);
	// Filled before the panel appears, so the previous challenge's rewards are not seen.
	DrawRewardRows();
	win->rewardPanel->setVisible(true);
	Sound("success_sound");
	if (battle->curState == BattleType::Level)
		win->onGuide.dispatch(2);
}

void ChallengeView::DrawRewardRows()
{
	// Neither pointer is tested here: GetBossReward, the caller, has checked both.
	BattleWin* win = Win();
	BattleManager* battle = WindowAccess::Battle();
	const std::vector<std::array<int32_t, 2>> rows = battle->GetReward();
	for (int i = 0; i < 2; ++i) {
		toolkit::Component* cell = win->rewardList->itemAt(i);
		if (!cell)
			continue;
		// With one row the first cell shows and the second hides; rows beyond the second are not
		// drawn.
		cell->setVisible(i < static_cast<int>(rows.size()));
		if (i >= static_cast<int>(rows.size()))
			continue;
		const auto [id, count] = rows[At(i)];
		std::string icon;
		std::string quality;
		if (const ItemInfo* item = WindowAccess::Items() ? WindowAccess::Items()->itemDic.find(id) : nullptr) {
			icon = "ui://01_Public/" + item->url;
			// Quality is held to the five frames: 0 uses frame 1 and 7 uses frame 5.
			quality = "ui://03_Bag/Item_Quality" + std::to_string(std::clamp(item->quality, 1, 5));
		} else if (const HeroInfo* hero = WindowAccess::Roster() ? WindowAccess::Roster()->itemDic.find(id) : nullptr) {
			// A boss can pay the streamer itself: its head in a first-rank frame.
			icon = "ui://Texture_Head/" + hero->url;
			quality = "ui://03_Bag/Hero_Quality1";
		} else {
			platform::Log::warning(kTag, "a challenge reward names {0}, neither an item nor a streamer", id);
		}
		// An unknown id writes empty icons, so a reused cell does not keep an old picture; its
		// count is still shown.
		if (toolkit::Component* part = cell->child("icon"))
			part->setIcon(icon);
		if (toolkit::Component* part = cell->child("quality"))
			part->setIcon(quality);
		cell->setText(std::to_string(count));
	}
}

void ChallengeView::BackFromLevel()
{
	// A replay's win has no panel, but it is a win all the same.
	Sound("success_sound");
	BackBossWin();
	if (BattleWin* win = Win())
		win->onGuide.dispatch(2);
}

void ChallengeView::BackBossWin()
{
	BattleWin* win = Win();
	if (!win)
		return;
	win->rewardPanel->setVisible(false);
	// The challenge is left before the boss window opens and before the refresh message goes out,
	// so both come after LeaveChallenge.
	QuitMid();
	if (UIManager* ui = UIManager::Existing())
		ui->ShowWind(UIManager::BOSSWIN);
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REFRESHBATTLEATTRIBUTE);
}

void ChallengeView::QuitMid()
{
	BattleWin* win = Win();
	BattleManager* battle = WindowAccess::Battle();
	// If the battle has already ended the challenge there is nothing to leave, but a pause set by
	// one of the panels must still be lifted.
	if (battle && Running())
		battle->LeaveChallenge();
	else
		Pause(false);
	// Reset before the window test, so the state is right even when there is no window to tidy.
	step = Step::None;
	if (!win)
		return;
	HideViews();
	win->ChangeBattleScene(0);
	Music("live_bgm");
	// Empties the lanes at once instead of on the next frame.
	Sync();
}

void ChallengeView::OnWindowHidden()
{
	BattleManager* battle = WindowAccess::Battle();
	if (!battle || !Running())
		return;
	platform::Log::info(kTag, "the window closed during challenge {0}; it ends as left, without reward", battle->challengeId);
	battle->LeaveChallenge();
	// Leaving restarts the live room, which only runs while its window is shown.
	battle->StopDanmaku(false);
	battle->isCreate = false;
	battle->isCreateBoss = false;
	// The window may close under an open popup or panel, which had paused the clock.
	Pause(false);
	step = Step::None;
	if (BattleWin* win = Win()) {
		HideViews();
		win->ChangeBattleScene(0);
	}
	Sync();
}

void ChallengeView::OpenPopup(int page, const std::string& title, const std::string& text)
{
	// Used untested: both callers have checked the window.
	BattleWin* win = Win();
	win->popupPage->setSelectedIndex(page);
	win->popupTitle->setText(title);
	win->popupText->setText(text);
	win->popup->setVisible(true);
}

void ChallengeView::ClosePopup()
{
	// Only hides the popup. The step and the pause are left to the caller, since each way out
	// needs different ones.
	if (BattleWin* win = Win())
		win->popup->setVisible(false);
}

void ChallengeView::HideViews()
{
	BattleWin* win = Win();
	if (!win)
		return;
	win->popup->setVisible(false);
	win->rewardPanel->setVisible(false);
	win->dialogueCom->setVisible(false);
	// An opening cut short should not play on unseen. Should its end still be reported,
	// OnOpeningEnd makes its own checks.
	if (win->startAni->playing())
		win->startAni->stop(true, false);
	win->startAniCom->setVisible(false);
}

void ChallengeView::Pause(bool isPause)
{
	if (TimeClock* clock = WindowAccess::Clock())
		clock->ChallengePause(isPause);
}

void ChallengeView::Sound(const char* name)
{
	if (VoiceManager* voice = VoiceManager::Existing())
		voice->PlayContenEffect(name);
}

void ChallengeView::Music(const char* name)
{
	if (VoiceManager* voice = VoiceManager::Existing())
		voice->PlayBgAudio(name);
}

// ---- the challenge lanes ----

void ChallengeView::Sync()
{
	// May run several times in a frame, as after a tap: bars and effects are touched only where
	// they differ from the shown arrays.
	BattleWin* win = Win();
	BattleManager* battle = WindowAccess::Battle();
	if (!win)
		return;
	// A challenge ended by someone else (the autoplay bot, another window) leaves no view behind.
	if (step != Step::None && battle && battle->curState == BattleType::Normal) {
		HideViews();
		win->ChangeBattleScene(0);
		step = Step::None;
	}
	// Zero stands for an empty lane, so lanes the loop below does not fill are cleared.
	std::array<int32_t, kLanes> wanted{};
	if (battle) {
		for (const auto& [label, object] : battle->bossDic) {
			const DanmakuLabel* at = battle->LabelOf(label);
			if (at && at->lane >= 0 && at->lane < kLanes)
				wanted[At(at->lane)] = label;
		}
	}
	for (int lane = 0; lane < kLanes; ++lane) {
		// If a lane showed 17 and 23 is wanted, 17 leaves and 23 is shown in the same pass; if 0
		// is wanted, 17 only leaves; if it showed 0, 23 is only shown.
		const int32_t label = wanted[At(lane)];
		if (shown[At(lane)] != label && shown[At(lane)] != 0)
			Left(lane);
		if (label == 0)
			continue;
		if (shown[At(lane)] != label)
			Show(lane, label);
		BattleWin::Lane& view = win->bossLanes[At(lane)];
		// Not tested for null, because wanted was filled from labels that LabelOf found earlier in
		// this call.
		const DanmakuLabel* at = battle->LabelOf(label);
		// From above the screen to just past its bottom (the pivot is the label's bottom centre).
		const float bottom = win->challengWin->height() + view.label->height();
		// Progress 0 is the resting place and 1 the bottom. With a rest of -100 and a bottom of
		// 1100, progress 0.5 puts the label at 500.
		view.label->setPosition(view.label->x(), BattleWin::kLaneRestY + static_cast<float>(at->progress) * (bottom - BattleWin::kLaneRestY));
		Monster* monster = battle->MonsterOf(label);
		if (!monster)
			continue;
		const MonsterAttribute& attribute = *monster->monsterAttribute;
		// Starting the slide only on a change lets it finish; a new one every frame would keep
		// restarting it.
		if (attribute.Hp() != shownHp[At(lane)]) {
			shownHp[At(lane)] = attribute.Hp();
			view.hp1->tweenValue(attribute.Hp(), kHpSeconds);
			view.hp2->tweenValue(attribute.Hp(), kHpSeconds);
		}
		const int32_t status = static_cast<int32_t>(attribute.Status());
		if (status != shownStatus[At(lane)]) {
			shownStatus[At(lane)] = status;
			BattleWin::SetEffect(view, status, placeRandom);
		}
	}
}

void ChallengeView::Show(int lane, int32_t label)
{
	// Reached only from Sync, which has the window in hand.
	BattleWin* win = Win();
	BattleManager* battle = WindowAccess::Battle();
	BattleWin::Lane& view = win->bossLanes[At(lane)];
	Monster* monster = battle ? battle->MonsterOf(label) : nullptr;
	shown[At(lane)] = label;
	// Left needs the record after the label has dropped out of the battle's list, when it decides
	// whether to burst.
	shownMonster[At(lane)] = monster;
	// Starting from 0 lets Sync draw the effect of a danmaku that arrives with a status already
	// set.
	shownStatus[At(lane)] = 0;
	const float x = BattleWin::LabelInit(view, monster, win->challengWin->width(), placeRandom);
	if (monster)
		shownHp[At(lane)] = monster->monsterAttribute->Hp();
	// The room learns where the label runs, so the numbers of hits that are not taps land on it.
	if (battle)
		battle->PlaceLabel(label, x, BattleWin::kLaneRestY,
			win->challengWin->height() + view.label->height(), view.label->height());
}

void ChallengeView::Left(int lane)
{
	Monster* monster = shownMonster[At(lane)];
	// The record is pooled, not freed: a dead one still carries the label it died under,
	// unless a new spawn has taken it up since.
	if (monster && monster->state == 1 && monster->label == shown[At(lane)])
		Burst(lane);
	// Must follow the burst, which reads the label's position; clearing moves the label back to
	// its rest.
	Clear(lane);
}

void ChallengeView::Clear(int lane)
{
	BattleWin* win = Win();
	// The lane's memory is emptied even without a window, so a later Sync starts it fresh.
	shown[At(lane)] = 0;
	shownMonster[At(lane)] = nullptr;
	if (!win)
		return;
	BattleWin::Lane& view = win->bossLanes[At(lane)];
	// An empty lane's label is parked at its rest above the screen, not hidden.
	view.label->setPosition(view.label->x(), BattleWin::kLaneRestY);
	view.effect->setIcon({});
}

void ChallengeView::Burst(int lane)
{
	BattleWin* win = Win();
	if (!win || toolkit::UIConfig::reduceMotion)
		return;
	toolkit::MovieClip* clip = nullptr;
	// Finished clips are reused, so new ones are made only when more bursts overlap than before.
	if (!idleBursts.empty()) {
		clip = idleBursts.back();
		idleBursts.pop_back();
	} else {
		const toolkit::PackageResolver* resolver = toolkit::PackageResolver::global();
		// Missing pictures are skipped: with six of the eight found, the burst runs a quarter of a
		// second.
		std::vector<const toolkit::Picture*> frames;
		for (int k = 1; k <= kBurstFrames && resolver; ++k)
			if (const toolkit::Picture* picture = resolver->picture("ui://06_Battle/DanmakuAni_" + std::to_string(k)))
				frames.push_back(picture);
		// Without its pictures the burst would never end; the kill shows without one.
		if (frames.empty())
			return;
		auto made = std::make_unique<toolkit::MovieClip>();
		made->setName("DanmakuAni");
		made->setFrames(std::move(frames), kBurstFps);
		made->setSize(kBurstSize, kBurstSize);
		made->setPivot(0.5f, 0.5f, true);
		// The burst lies over the lanes and must not take the taps meant for them.
		made->setTouchable(false);
		// The window's layer owns the clip from here on; idleBursts holds only plain pointers to
		// it.
		clip = static_cast<toolkit::MovieClip*>(win->challengWin->addChild(std::move(made)));
		// Added once, when the clip is made. Adding it on each reuse would put the same clip into
		// the idle list several times.
		clip->onPlayEnd.add([this, clip](toolkit::Event&) {
			clip->setVisible(false);
			idleBursts.push_back(clip);
		});
	}
	const toolkit::Component* label = win->bossLanes[At(lane)].label;
	// The label's y is its bottom edge, so half its height is taken off to centre the burst: y 600
	// and height 80 give 560.
	clip->setPosition(label->x(), label->y() - label->height() / 2);
	// A reused clip stands where its last play ended, so it is rewound before it shows.
	clip->setFrame(0);
	clip->setVisible(true);
	clip->play(1);
}

void ChallengeView::OnLaneTapped(int lane)
{
	if (lane < 0 || lane >= kLanes)
		return;
	// The tap goes to the danmaku the player saw in the lane. The battle is asked again because it
	// may have gone since the last Sync.
	const int32_t label = shown[At(lane)];
	BattleManager* battle = WindowAccess::Battle();
	if (label == 0 || !battle || !battle->LabelOf(label))
		return;
	Sound("attack4_sound");
	battle->AttackResponse(label);
	// A kill frees the lane at once, not a frame later.
	Sync();
}
