#pragma once

// The player's display choices: the head picture (a streamer's hero id; 0 or
// less is none) and which kind of live earnings the top bars show. The kind
// steps through a fixed cycle each time a top bar's mask is tapped — views,
// subscribers, skill points, diamonds, and round again — and every top bar
// hears of the change through `onChangeToInfo`. It also shows and hides the
// office floor (the scene object named "Grid", looked for once on the
// manager's first frame) for the windows that cover it.
//
// It also keeps the display settings of the settings window: how figures are
// written and whether motion is reduced, each read from the preferences
// ("numberStyle", "reduceMotion") when the manager is made and stored as soon
// as it changes; a preference an older build wrote without them reads as the
// defaults (short figures, full motion).
//
// A persistent singleton object made on first use.

#include "core/SceneSingleton.h"

#include "toolkit/DelegateList.h"

#include <deque>
#include <string_view>

class SettingManager : public SceneSingleton<SettingManager> {
public:
	static constexpr std::string_view kName = "SettingManager";
	static constexpr std::string_view kGridName = "Grid";

	// The live-earnings kinds (the earnings type's values).
	static constexpr int kViews = 1;
	static constexpr int kDiamonds = 2;
	static constexpr int kSkillPoints = 3;
	static constexpr int kSubscribers = 4;

	// Sets the head picture and tells the game ("ChangeHead").
	void ChangeHead(int id);
	// The next kind of the cycle; raises onChangeToInfo.
	void ChangeLiveRewardType();
	// Shows or hides the office floor; nothing when it was not found.
	void ControlGridShow(bool show);

	int CurHead() const { return curHead; }

	// The display settings. A number style is one of MathUtil::NumberStyle's values, 0 up to
	// kNumberStyles - 1.
	static constexpr int kNumberStyles = 3;
	void SetNumberStyle(int style);
	int NumberStyle() const;
	void SetReduceMotion(bool on);
	bool ReduceMotion() const;
	int Type() const { return type; }

public:
	int curHead = 0;
	int type = 0;
	std::deque<int> liveReward;
	toolkit::DelegateList<> onChangeToInfo;

protected:
	void OnSingletonCreate() override;
	void onFirstFrame() override;

private:
	int TakeNextType();
	void StoreDisplay();

private:
	bool gridFound = false;
};
