#pragma once

// The logic manager of the first-run tutorial: a chain of steps from 101,
// each a few lines of talk in a bubble and then the highlight of one control;
// the step ends when the player does what it asks, which the windows report
// through their guide notifications (EndStepIf). When step 123 begins the
// tutorial is finished: the flag is set, the game saves and the 30-second
// autosave starts; a finished tutorial never builds its overlay again and the
// autosave starts as soon as the office asks the guide to start.
//
// Only `guideFinished` is stored, so a restart in the middle begins at 101.
// A save from an earlier build that never stored the flag but shows the
// tutorial's outcomes (a streamer, a passed level and a placed office tile)
// counts as finished.
//
// The overlay, the save and the outcomes are reached through the small
// interfaces of this folder; any of them may be missing (a test, a start-up
// that failed), and then the guide goes on without it.

#include "core/GameSystem.h"
#include "goals/Guide.h"
#include "goals/GuideType.h"

#include "platform/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

class IGuideLayer;
class IGuideProgress;
class IGuideSave;

class GuideManager : public GameSystem {
public:
	static constexpr int32_t kFirstStep = 101;
	static constexpr int32_t kLastStep = 123;

	void Init() override;
	void InitLater() override;
	void InitNex() override;

	// Called once per start by the office after its tiles are placed.
	void StartGuide();
	// The title's start button was pressed.
	void OnGameStart();

	// The talk of the current step, and each tap on it.
	void StartTalk();
	void NextTalk();
	// Takes the overlay away.
	void StepEnd();
	void SetGuideLayer(bool isShow);

	// A window's handler: ends the current step when it is of `type` (and, for
	// NewWindow, names `data`); true when it did.
	bool EndStepIf(GuideType type, std::string_view data = {});
	// Registers a window's step handler under its name once; false when one is
	// already there or the tutorial is finished.
	bool AddAction(std::string_view winName);

	// The current step (null when there is none) and the state the windows and
	// the bot read.
	Guide* CurrentGuide();
	bool IsRunning() const;
	bool IsStarted() const;
	bool TalkShown() const;
	bool HighlightShown() const;

	// Ends a step and moves to `nextId`; a missing step finishes the tutorial.
	void GoTo(int32_t nextId);

public:
	platform::OrderedMap<int32_t, GuideInfo> itemDic;
	platform::OrderedMap<int32_t, Guide> guideDic;
	int32_t curGuide = 0;
	int32_t talkIndex = 0;
	bool guideFinished = false;

	// Set by the wiring.
	IGuideLayer* layer = nullptr;
	IGuideSave* save = nullptr;
	IGuideProgress* progress = nullptr;

private:
	void ShowHighlight(int32_t step);
	void Finish();
	void StartAutoSave();

	bool started = false;
	bool overlayMade = false;
	bool gameStarted = false;
	bool talkShown = false;
	bool highlightShown = false;
	std::unordered_set<std::string> actions;
	// Delayed highlights hold this weakly, so one that fires after the
	// manager is gone does nothing.
	std::shared_ptr<int> alive = std::make_shared<int>(0);
};
