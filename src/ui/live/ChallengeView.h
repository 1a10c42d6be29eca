#pragma once

// The battle window's challenge half: a level or a boss challenge on screen.
// It keeps the challenge lane layer in step with the challenge's danmaku (the
// battle rules move them on fixed steps, so they pause with the game's time
// scale), sends taps on those labels to the battle manager, and runs the
// views around the fight: the points and clock bars, the opponent's head, a
// level's opening dialogue, the opening animation that starts the clock, the
// revival question of a lost challenge, the reward and failure panel, and the
// way back to the boss window.
//
// A challenge is left only through here, and leaving always gives the game
// its time back: from the panels, on a replayed level's win, and when the
// window is hidden mid-fight (the home button, the system bar), which ends
// the challenge as left, with no reward.

#include "battle/BattleManager.h"
#include "battle/DanmakuLabel.h"
#include "time/TimeClock.h"

#include "platform/Behaviour.h"
#include "platform/Random.h"

#include "toolkit/DelegateList.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace toolkit {
class MovieClip;
}

class BattleWin;
class Monster;
class MessageData;

class ChallengeView : public platform::Behaviour {
public:
	static constexpr int kLanes = DanmakuLabel::kLaneCount;
	static constexpr float kHpSeconds = 0.3f;
	static constexpr float kClockBarSeconds = 1.0f;
	// The challenge's clock and a boss's goal are the clock's and the battle's.
	static constexpr int kClockSeconds = TimeClock::challengeTime;
	static constexpr int kBossGoal = BattleManager::kBossGoal;
	static constexpr const char* kPlayerName = "Tibi";
	static constexpr int32_t kRevivalTitle = 5005;
	static constexpr int32_t kRevivalText = 5004;
	static constexpr int32_t kTutorialLine = 22023;
	static constexpr int32_t kQuitQuestion = 60224;

	// What the window's popup and dialogue are showing.
	enum class Step { None, Dialogue, Opening, Fighting, TutorialLine, Revival, QuitQuestion, Reward, Failed };

	// Hooks the window's challenge parts up (once, when the window is built).
	void Bind(BattleWin& win);
	BattleWin* Win() const;

	// The window's handlers.
	void ChangeBattleScene(int type);
	void RefreshBossHp();
	void ChallengeFailed();
	void GetBossReward();
	void BackFromLevel();
	void Resurgence();
	void BackBossWin();
	// The fight's end on screen and in the rules: time back, clock stopped, live room again.
	void QuitMid();
	// The dialogue mask: the next line, or the opening animation after the last.
	void NextDialogue();
	// "Btn_bossSelect": true when a challenge runs and the quit question was asked instead.
	bool OnBossSelect();
	// The window goes away (home button, system bar): a running challenge ends as left.
	void OnWindowHidden();

	// Draws the challenge's danmaku as they stand now.
	void Sync();
	void OnLaneTapped(int lane);

	// Where the challenge stands, and the danmaku each challenge lane label shows (0 for none).
	Step CurrentStep() const { return step; }
	const std::array<int32_t, kLanes>& Shown() const { return shown; }

protected:
	void onFirstFrame() override;
	void onFrame() override;
	void onDestroy() override;

private:
	void OnBossChange(const MessageData* data);
	void OnRefreshBossHp(const MessageData* data);
	void OnChallengeFailed(const MessageData* data);
	void OnGetBossReward(const MessageData* data);
	void OnBackFromLevel(const MessageData* data);
	void OnWatchAd(const MessageData* data);

	void SetUpBars(int goal);
	// The clock bar slides; its figures are written whole.
	void ShowClockFigures(int elapsed);
	// The opponent's portrait and name and Tibi's, for the dialogue and the tutorial line.
	void ShowSpeakers();
	void ShowLine(int index);
	void PlayOpening();
	void OnOpeningEnd(uint64_t challenge, bool isLevel);
	bool Running() const;
	static bool GuideUnfinished();
	// Shows or hides the tutorial's overlay around the live room's own tutorial line.
	static void SetGuideLayer(bool isShow);
	void ShowFailurePanel();
	void OpenPopup(int page, const std::string& title, const std::string& text);
	void ClosePopup();
	void WatchAd();
	void PopupBack();
	void PopupCancel();
	void PopupConfirm();
	void DrawRewardRows();
	void Pause(bool isPause);
	void Sound(const char* name);
	void Music(const char* name);
	void HideViews();

	void Show(int lane, int32_t label);
	void Clear(int lane);
	void Burst(int lane);
	// A lane's danmaku left: a burst when it died, nothing when it scrolled out.
	void Left(int lane);

	Step step = Step::None;
	// The danmaku each challenge lane label shows (0 for none), its record, and what was drawn of it.
	std::array<int32_t, kLanes> shown{};
	std::array<Monster*, kLanes> shownMonster{};
	std::array<int32_t, kLanes> shownHp{};
	std::array<int32_t, kLanes> shownStatus{};
	BattleWin* bound = nullptr;
	platform::Random placeRandom;
	bool listening = false;
	// The challenge the dialogue and the opening belong to, so a late animation end never
	// starts the clock of one that was left meanwhile.
	uint64_t openingFor = 0;
	// Where the quit question came from, to go back to when it is dismissed.
	Step beforeQuestion = Step::Fighting;
	std::vector<std::string> lines;
	std::vector<int32_t> camps;
	// Bursts waiting for reuse.
	std::vector<toolkit::MovieClip*> idleBursts;
};
