#pragma once

// What the tutorial needs from its overlay on the screen: the talk bubble, the
// highlight of one control of one window, and taking the overlay away. The
// guide manager declares it; the overlay window implements it and the wiring
// connects the two, so the rules never reach into the windows.

#include "data/GuideData.h"

#include <functional>
#include <string>

class IGuideLayer {
public:
	virtual ~IGuideLayer() = default;

	// Builds the overlay once, full screen; a tap on its talk calls `onTalkTap`.
	// With `blockUntilStart` it also catches every tap until ReleaseStartMask.
	virtual bool Create(std::function<void()> onTalkTap, bool blockUntilStart) = 0;
	// The game was started from the title: the overlay stops catching taps
	// outside its own parts.
	virtual void ReleaseStartMask() = 0;

	// Puts the overlay on top with the talk shown and `line` in the bubble.
	virtual void ShowTalk(const std::string& line) = 0;
	// Hides the talk; the overlay stays and blocks taps until a highlight shows.
	virtual void HideTalk() = 0;
	// Finds the step's control and highlights it (elliptical when `shap` is 0).
	// A tap on it runs `onTargetTap` (may be empty) after the overlay's own
	// handling. False when the control was not found; the overlay is then
	// taken away.
	virtual bool Highlight(const GuideInfo& step, bool adAction, std::function<void()> onTargetTap) = 0;
	// Takes the overlay away and drops its tap handler from the highlighted
	// control; nothing when it is not shown.
	virtual void StepEnd() = 0;
	// Whether the window of that name is on the screen now.
	virtual bool IsShowing(const std::string& winName) const = 0;
	// Runs `action` after `seconds` of the screen's own time, which goes on while a
	// panel pauses the game (the result of a level).
	virtual void Delay(float seconds, std::function<void()> action) = 0;
	// Shows or hides the overlay as it stands (a window's own tutorial talk
	// hides it for a while).
	virtual void SetGuideLayer(bool isShow) = 0;
};
