#pragma once

// The live room on screen: two layers of thirty lane labels reused as
// danmaku (the live room's and a challenge's), the three streamer slots, the
// room's two attributes with their refresh countdown, the damage numbers and
// reward texts, the challenge views (points and clock bars, the opening
// dialogue, the opening animation, the revival question, the reward and
// failure panel) and the shared bars.
//
// Every part the window drives is looked up once when it is built and kept
// as a typed pointer; a part missing from the package fails the build, so the
// start-up preload names it. The live room's parts are drawn by helpers of
// their own: the lanes by LiveRoomView, the slots by BattleSlots, the room's
// attributes and countdown by RoomAttributes, the questions by ConfirmPopup.

#include "ui/live/BattleSlots.h"
#include "ui/live/ConfirmPopup.h"
#include "ui/live/RoomAttributes.h"
#include "ui/framework/SystemBar.h"
#include "ui/framework/TopInfoBar.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/WaveTip.h"

#include "battle/DanmakuLabel.h"
#include "battle/HeroSlot.h"

#include "toolkit/DelegateList.h"
#include "toolkit/List.h"
#include "toolkit/ProgressBar.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ChallengeView;
class LiveRoomView;
class Monster;

namespace platform {
class Random;
}

class BattleWin : public UIBase {
public:
	static constexpr int kLanes = DanmakuLabel::kLaneCount;
	static constexpr int kSlots = kHeroSlots;
	static constexpr int kWaves = 11;
	// Where a lane label waits above the screen between two danmaku.
	static constexpr float kLaneRestY = -212.0f;

	// One lane label and the parts a danmaku drives.
	struct Lane {
		toolkit::Component* label = nullptr;
		toolkit::Component* icon = nullptr;
		toolkit::Component* effect = nullptr;
		toolkit::Component* bg = nullptr;
		toolkit::Component* decorate = nullptr;
		toolkit::ProgressBar* hp1 = nullptr;
		toolkit::ProgressBar* hp2 = nullptr;
	};

	std::string_view WinName() const override;
	std::string_view PanelName() const override;
	std::string_view Panel() const override;
	void OnShowComplete() override;

	void ChangeBattleScene(int type);
	// Lane labels back above the screen, every lane free.
	void ResetLanes();
	// The team window, with time paused during a challenge.
	void GotoHeroSelect();
	// Coloured text on the reward tip (the slots' tips).
	void ShowTips(const std::string& text, toolkit::Color color);

	// The lane art both layers share. A danmaku's place across the room is picked from
	// kPickLow..kPickHigh and spread over the room so a whole label stays on screen.
	static constexpr int32_t kPickLow = 25;
	static constexpr int32_t kPickHigh = 614;
	static float AcrossRoom(int32_t pick, float roomWidth, float labelWidth);
	// Dresses a lane label for a new danmaku (text, colour, background, decoration, bars, its
	// place above the screen, touchable) and returns its x; the draws come from `random` in a
	// fixed order, so both layers deal the same pictures for the same seed.
	static float LabelInit(Lane& view, Monster* monster, float roomWidth, platform::Random& random);
	// The crack drawer: small or big cracks for the hurt states, none otherwise.
	static void SetEffect(Lane& view, int32_t status, platform::Random& random);

	// How far a damage number's text rises in its animation (the layout's "wave").
	static constexpr float kWaveRise = 60.0f;
	// Where a hit's number stands on the window, from the hit label's bottom centre and height in
	// the lane layer now shown: just above the label, and never so high that the number or its
	// rise reaches the top bar.
	toolkit::Vec2 WavePlace(float x, float y, float height) const;

	// Language-independent helpers the window shows with.
	static std::string AttributeName(int attribute);
	static std::string MinutesSeconds(int seconds);

	// The label that draws lane `lane`'s danmaku, in the challenge's layer or the live room's
	// (null outside 0..kLanes-1 or before the window is built): what a finger taps.
	const toolkit::Component* LaneLabel(bool challenge, int lane) const;
	// The level or boss challenge the window runs (null before the window is built).
	ChallengeView* Challenge() const { return challenge; }
	// What draws the room's danmaku in the live-room lanes (null before the window is built).
	LiveRoomView* LiveRoom() const { return liveRoom; }
	// Whether the room's yes-or-no question waits for an answer.
	bool AsksQuestion() const { return question.Open(); }
	// Revivals by an ad the running challenge still offers.
	int RevivalsLeft() const { return adTimes; }
	// Where the layout puts the earnings label: the payout texts rise into it.
	toolkit::Vec2 EarningsHome() const { return earningsHome; }

	// Tutorial events: 0 shown, 1 a live-room danmaku killed, 2 a level passed, 3 a level's danmaku started.
	toolkit::DelegateList<int> onGuide;

private:
	toolkit::Controller* monster = nullptr;
	toolkit::Component* monsterWin = nullptr;
	toolkit::Component* challengWin = nullptr;
	std::array<Lane, kLanes> monsterLanes{};
	std::array<Lane, kLanes> bossLanes{};
	std::vector<int> moveList;
	std::vector<int> bossList;

	toolkit::Component* battleMenu = nullptr;
	BattleSlots heroSlots;
	RoomAttributes attributes;
	ConfirmPopup question;

	TopInfoBar topInfo;
	SystemBar systemBar;
	WaveTip tipAni;
	WaveTip rewardInfo;

	toolkit::Component* bossInfo = nullptr;
	toolkit::ProgressBar* playerBar = nullptr;
	toolkit::ProgressBar* bossBar = nullptr;
	toolkit::Component* bossHead = nullptr;

	toolkit::Component* bgLabel = nullptr;
	toolkit::Component* earnings = nullptr;
	toolkit::Transition* earningsAni = nullptr;
	// Where the layout puts the earnings label: the payout texts rise into it.
	toolkit::Vec2 earningsHome;
	std::array<toolkit::Component*, kWaves> waveList{};
	std::array<toolkit::Transition*, kWaves> waveAni{};

	toolkit::Component* startAniCom = nullptr;
	toolkit::Transition* startAni = nullptr;

	toolkit::Component* dialogueCom = nullptr;
	toolkit::Controller* dialogueCamp = nullptr;
	toolkit::Component* dialoguePortrait = nullptr;
	toolkit::Component* dialogueName = nullptr;
	toolkit::Component* dialogueText = nullptr;
	toolkit::Component* dialogueMask = nullptr;

	toolkit::Component* rewardPanel = nullptr;
	toolkit::Controller* rewardPage = nullptr;
	toolkit::List* rewardList = nullptr;
	toolkit::Component* rewardConfirm = nullptr;

	toolkit::Component* popup = nullptr;
	toolkit::Controller* popupPage = nullptr;
	toolkit::Component* popupTitle = nullptr;
	toolkit::Component* popupText = nullptr;
	toolkit::Component* btnWatchAd = nullptr;
	toolkit::Component* btnBack = nullptr;
	toolkit::Component* btnCancel = nullptr;
	toolkit::Component* btnConfirm = nullptr;

	toolkit::Component* btnHeroSelect = nullptr;
	toolkit::Component* btnBossSelect = nullptr;
	toolkit::Component* btnMain = nullptr;

	// Draws the room's danmaku in the live-room lanes and takes their taps.
	LiveRoomView* liveRoom = nullptr;
	// Runs a level or boss challenge in the challenge lanes and the views around it.
	ChallengeView* challenge = nullptr;
	int dialogueIndex = 0;
	int adTimes = 0;

protected:
	void OnInit() override;
	void OnShown() override;
	void OnHide() override;

private:
	void BindLanes(WindowParts& parts, toolkit::Component* layer, std::array<Lane, kLanes>& lanes);
	void BindChallenge(WindowParts& parts);

	friend class LiveRoomView;
	friend class ChallengeView;
};
