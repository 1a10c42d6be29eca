#pragma once

// The tutorial's overlay on the screen: the component "GuideWin" of the
// public package laid over every window (below the title screen), with the
// speech bubble "guideTalk" and its text "Label_talk", the full-screen tap
// area "talkMask" that turns the talk, the "startmask" that holds every tap
// until the game is started, and the hole "guideMask" that the dimmed screen
// leaves over the control the player should tap.
//
// A highlight finds its control by the step's window and path (an element
// "listChild" is the first child of a list) and puts a handler on it, which
// it takes off again when the overlay goes. The elliptical form grows the
// control's box by 30 and glides there over half a second; the rectangular
// form grows it by 20 and jumps.
//
// The guide manager reaches it only through IGuideLayer; the wiring makes it.

#include "goals/IGuideLayer.h"

#include "toolkit/Component.h"
#include "toolkit/DelegateList.h"

#include <memory>
#include <string>
#include <vector>

namespace toolkit {
class Controller;
class Graph;
}
class GuideHole;

class GuideWin : public IGuideLayer {
public:
	static constexpr float kEllipseGrow = 30;
	static constexpr float kRectGrow = 20;
	static constexpr float kMoveSeconds = 0.5f;
	// Below the title screen, which is kept on top at rank 0.
	static constexpr int kTopRank = -1;

	~GuideWin() override;

	bool Create(std::function<void()> onTalkTap, bool blockUntilStart) override;
	void ReleaseStartMask() override;
	void ShowTalk(const std::string& line) override;
	void HideTalk() override;
	bool Highlight(const GuideInfo& step, bool adAction, std::function<void()> onTargetTap) override;
	void StepEnd() override;
	bool IsShowing(const std::string& winName) const override;
	void Delay(float seconds, std::function<void()> action) override;
	void SetGuideLayer(bool isShow) override;

	// A step's control: from the content of window `winName`, down `path`.
	static toolkit::Component* GetGObject(const std::vector<std::string>& path, const std::string& winName);

	// For the tests, the bot and the pictures.
	toolkit::Component* View() const;
	bool Shown() const;
	toolkit::Component* Target() const;
	GuideHole* Hole() const;
	std::string Talk() const;

private:
	bool SetGuide(toolkit::Component* target, bool adAction, std::function<void()> onTap);
	bool SetSpecialGuide(toolkit::Component* target, bool adAction, std::function<void()> onTap);
	void OnTarget(toolkit::Component* target, bool removeOnTap, std::function<void()> onTap);
	void DropTargetHandler();
	void BringToTop();
	// The mask's box for the target as it stands now.
	toolkit::Rect MaskBox() const;
	void FollowTarget();
	bool Alive() const;

	toolkit::Component* view = nullptr;
	std::weak_ptr<const int> viewLife;
	toolkit::Controller* state = nullptr;
	toolkit::Controller* talkState = nullptr;
	toolkit::Component* talkMask = nullptr;
	toolkit::Component* startMask = nullptr;
	toolkit::Graph* guideMask = nullptr;
	toolkit::Component* talkText = nullptr;
	GuideHole* hole = nullptr;

	toolkit::Component* target = nullptr;
	std::weak_ptr<const int> targetLife;
	toolkit::DelegateList<toolkit::Event&>::Id targetHandler = 0;
	// Shown by the guide (SetGuideLayer hides it for a while without ending it).
	bool active = false;
	bool hadHole = false;
	bool rectangular = false;
	std::shared_ptr<int> life = std::make_shared<int>(0);
};
