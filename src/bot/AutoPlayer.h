#pragma once

// The autoplay bot: a patient player who taps the live room's danmaku and, every few seconds,
// goes through the menus: takes every reward waiting (achievements, codex, tasks, the gift
// box), levels the leader, studies talents, recruits, ranks up and levels streamers, buys
// furniture, puts the best three streamers in the live room and everybody in the office with
// furniture around them that completes codex sets, and fights the next level or a waiting boss
// when its estimate says the team wins.
//
// It acts only through what a player's taps reach: the managers' public operations and the
// message bus, in the order a window calls them. It never writes game state itself, so what it
// achieves a player can achieve. A behaviour on its own persistent object; the runner
// (AutoPlay) owns the loop, the clock and the CSV.

#include "bot/BotSettings.h"
#include "bot/GuideFollower.h"

#include "platform/Behaviour.h"
#include "platform/OrderedMap.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace toolkit {
class Component;
}
class BattleManager;
class Monster;
class BattleWin;
class GameManager;
class Hero;
class MapManager;
struct Cell;

class AutoPlayer : public platform::Behaviour {
public:
	// What the bot did, for the CSV and the summary.
	struct Counters {
		int64_t taps = 0;
		int64_t achievements = 0;
		int64_t tasksDone = 0;
		int64_t codexRewards = 0;
		int64_t draws = 0;
		int64_t levelUps = 0;
		int64_t rankUps = 0;
		int64_t purchases = 0;
		int64_t fightsWon = 0;
		int64_t fightsLost = 0;
		int64_t bossesWon = 0;
		int64_t liveKills = 0;
	};

	void Configure(const BotSettings& settings);
	// True once the game has started and the office is placed, so the bot may act.
	bool Ready() const;
	// True once the first-run tutorial is behind the bot (at once for a finished save).
	bool TutorialDone() const;
	// Called by the runner after every frame: follows the tutorial of a new game.
	void AfterFrame();
	// What the tutorial shows now, as "step-<id>-talk" or "step-<id>-highlight"; empty between.
	std::string TutorialMoment() const;
	// True while no level or boss challenge runs.
	bool InLiveRoom() const;
	const Counters& counters() const;

	// One look through the menus; the frame calls it every thinkSeconds.
	void Think();

protected:
	void onFrame() override;

private:
	void OpenLiveRoom();
	void Tap();
	// A tap as a finger makes it on the shown battle window's label of the lowest danmaku.
	void TapOnWindow(int32_t label);
	// A touch on the centre of a drawn part (a button, the dialogue), pressed now and let go
	// on the next frame.
	void Touch(const toolkit::Component* part);
	// What a challenge on the window wants tapped before its danmaku: the dialogue, the
	// revival question (declined), the reward or failure panel's confirm. True when it took
	// this tap.
	bool TapChallengePanels();
	// The battle window when it is shown.
	BattleWin* ShownBattleWin() const;
	void FollowChallenge();

	void TakeRewards();
	void LevelLeader();
	void StudyTalents();
	void Recruit();
	void RankUp();
	void BuyGoods();
	void LevelStreamers();
	void ArrangeTeam();
	void FillOffice();
	void PlaceFurniture();
	void Fight();
	bool TryLevel();
	bool TryBoss();

	// Estimates from what the live room showed: damage a tap deals and taps a kill needs.
	double TapDamage() const;
	bool WinnableInTime(double kills, double tapsPerKill) const;
	std::vector<Cell> StreamerSpots() const;
	bool OfficeNeedsRoom() const;
	int64_t FurnitureSaving() const;
	std::size_t FreeFurnitureCells() const;
	std::vector<std::shared_ptr<Hero>> ByAttack() const;

	BotSettings settings;
	Counters count;
	// A new game starts with the tutorial, followed as a player does before anything else.
	std::unique_ptr<GuideFollower> tutorial;
	bool tutorialDone = false;
	bool roomOpen = false;
	double nextThink = 0;
	// A finger down on the window since the last frame, and where.
	bool touchDown = false;
	// The danmaku a window tap went to, looked at once the tap has landed, for the estimates.
	struct WindowHit {
		Monster* monster = nullptr;
		int32_t label = 0;
		int32_t hp = 0;
		bool released = false;
	};
	WindowHit windowHit;
	void CountWindowHit();
	float touchX = 0;
	float touchY = 0;
	double tapsDue = 0;
	// Live-room observations for the fight estimates.
	double damageSum = 0;
	int64_t damageHits = 0;
	int64_t qualitySum = 0;
	// Views income, for saving up.
	int64_t viewsAfterThink = 0;
	double viewsPerSecond = 0;
	// The team attack at which a level or boss was last lost; not tried again below more.
	platform::OrderedMap<int32_t, int32_t> lostAtAttack;
	int32_t fightKey = 0;
	int32_t fightAttack = 0;
	bool fighting = false;
	// The task each slot held when the bot accepted it, and when.
	std::array<const void*, 2> acceptedTask{};
	std::array<double, 2> acceptedAt{};
};
