/*
 * Lays the tutorial overlay over the root and switches it between a line of talk and a hole over
 * one control. Create builds the view and must succeed first; without a live view the calls that
 * show something do nothing. Highlight resolves a step to a component, and SetGuide or
 * SetSpecialGuide hooks its tap and places `guideMask`, from which GuideHole draws and blocks.
 * FollowTarget then corrects the mask every frame, until StepEnd unhooks the target and hides the
 * view.
 */
#include "ui/windows/GuideWin.h"

#include "ui/framework/UIBase.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIStage.h"
#include "ui/windows/GuideHole.h"

#include "platform/Log.h"

#include "toolkit/Controller.h"
#include "toolkit/Graph.h"
#include "toolkit/List.h"
#include "toolkit/Root.h"

#include <cmath>

namespace {

constexpr std::string_view kTag = "Guide";
constexpr std::string_view kListChild = "listChild";

} // namespace

// The handler on the target captures this object, so it goes first. Existing is asked rather than
// Instance, so that teardown works only with a stage that is still there.
GuideWin::~GuideWin()
{
	DropTargetHandler();
	if (Alive() && UIStage::Existing()) {
		if (toolkit::Component* parent = view->parent())
			parent->removeChild(view);
	}
}

// The root owns the view and may destroy it, so the raw pointer proves nothing by itself; the
// expired lifetime token tells that it is gone.
bool GuideWin::Alive() const
{
	return view && !viewLife.expired();
}

bool GuideWin::Create(std::function<void()> onTalkTap, bool blockUntilStart)
{
	// A second call while the view lives keeps the first tap callback and start mask state; the
	// new arguments are ignored.
	if (Alive())
		return true;
	UIStage* stage = UIStage::Instance();
	if (!stage)
		return false;
	std::string error;
	std::unique_ptr<toolkit::Component> made;
	if (stage->LoadPackage("01_Public", &error))
		made = stage->packages().createObject("01_Public", "GuideWin", &error);
	if (!made) {
		platform::Log::error(kTag, "the tutorial's overlay cannot be made: {0}", error);
		return false;
	}
	toolkit::Root& root = stage->root();
	made->setName("GuideWin");
	made->setSize(root.width(), root.height());
	made->setAnchor({toolkit::Anchor::Horizontal::Stretch, toolkit::Anchor::Vertical::Stretch});
	view = root.addChild(std::move(made));
	viewLife = view->lifetime();
	state = view->controller("state");
	talkMask = view->child("talkMask");
	startMask = view->child("startmask");
	guideMask = dynamic_cast<toolkit::Graph*>(view->child("guideMask"));
	toolkit::Component* bubble = view->child("guideTalk");
	talkState = bubble ? bubble->controller("state") : nullptr;
	talkText = bubble ? bubble->child("Label_talk") : nullptr;
	// Later methods use these parts without null checks, so an incomplete view is removed again
	// and `view` reset, which makes Alive answer false.
	if (!state || !talkMask || !startMask || !guideMask || !talkState || !talkText) {
		platform::Log::error(kTag, "GuideWin lacks one of state, talkMask, startmask, guideMask, guideTalk/state, guideTalk/Label_talk");
		root.removeChild(view);
		view = nullptr;
		return false;
	}
	// At child index 0 the dimming lies beneath the view's other children, so the bubble and the
	// tap masks stay above it.
	auto dim = std::make_unique<GuideHole>(guideMask);
	dim->setSize(view->width(), view->height());
	dim->setAnchor({toolkit::Anchor::Horizontal::Stretch, toolkit::Anchor::Vertical::Stretch});
	hole = static_cast<GuideHole*>(view->addChildAt(std::move(dim), 0));
	hole->onFrame = [this] { FollowTarget(); };
	talkMask->onClick.add([onTalkTap](toolkit::Event&) {
		if (onTalkTap)
			onTalkTap();
	});
	startMask->setTouchable(blockUntilStart);
	startMask->setVisible(blockUntilStart);
	// Hidden until ShowTalk or Highlight calls BringToTop.
	view->setVisible(false);
	stage->KeepOnTop(view, kTopRank);
	return true;
}

void GuideWin::ReleaseStartMask()
{
	if (!Alive())
		return;
	startMask->setTouchable(false);
	startMask->setVisible(false);
}

// Callers check Alive first, as `view` is used here unguarded.
void GuideWin::BringToTop()
{
	active = true;
	view->setVisible(true);
	if (toolkit::Component* parent = view->parent())
		parent->setChildIndex(view, parent->numChildren());
}

// The position is converted from root to view coordinates, and half the growth is taken off each
// side to keep the control centred. With the view at the root's origin, a 100 by 40 control at
// (200, 300) gets an ellipse box of 130 by 70 at (185, 285).
toolkit::Rect GuideWin::MaskBox() const
{
	const toolkit::Rect box = target->rootBounds();
	const toolkit::Vec2 at = view->rootToLocal({box.x, box.y});
	const float grow = rectangular ? kRectGrow : kEllipseGrow;
	return {at.x - grow / 2, at.y - grow / 2, box.width + grow, box.height + grow};
}

// A hole put over a control of a window that was still moving in is moved on with it, once
// its own glide is over.
void GuideWin::FollowTarget()
{
	// A width of zero means HideTalk has closed the hole; following then would reopen it before
	// the next highlight.
	if (!Alive() || !active || !Target() || state->selectedIndex() != 0 || guideMask->width() <= 0)
		return;
	toolkit::Root* root = view->root();
	// The glide of SetGuide writes the same position each frame, so the two would fight over it.
	if (root && root->tweens().isTweening(guideMask))
		return;
	const toolkit::Rect want = MaskBox();
	// Differences of up to half a unit are ignored, so rounding does not rewrite the mask every
	// frame.
	if (std::abs(want.x - guideMask->x()) > 0.5f || std::abs(want.y - guideMask->y()) > 0.5f ||
		std::abs(want.width - guideMask->width()) > 0.5f || std::abs(want.height - guideMask->height()) > 0.5f) {
		guideMask->setSize(want.width, want.height);
		guideMask->setPosition(want.x, want.y);
	}
}

void GuideWin::ShowTalk(const std::string& line)
{
	if (!Alive())
		return;
	BringToTop();
	state->setSelectedIndex(1);
	talkState->setSelectedIndex(1);
	talkText->setText(line);
}

void GuideWin::HideTalk()
{
	if (!Alive())
		return;
	state->setSelectedIndex(0);
	talkState->setSelectedIndex(0);
	// Until the highlight shows, the whole screen waits.
	if (toolkit::Root* root = view->root())
		root->tweens().kill(guideMask, false);
	guideMask->setSize(0, 0);
}

// Walks down by child name from the window's content. The path {"Panel", "listChild", "Btn"} takes
// Panel, then its first item or child, then Btn inside that. An unloaded window, a missing part,
// an empty list or an empty path gives null.
toolkit::Component* GuideWin::GetGObject(const std::vector<std::string>& path, const std::string& winName)
{
	UIManager* ui = UIManager::Existing();
	UIBase* win = ui ? ui->GetWindow(winName) : nullptr;
	toolkit::Component* at = win && win->isLoaded ? win->contentPane() : nullptr;
	for (const std::string& part : path) {
		if (!at)
			return nullptr;
		if (part == kListChild) {
			if (auto* list = dynamic_cast<toolkit::List*>(at))
				at = list->numItems() > 0 ? list->itemAt(0) : nullptr;
			else
				at = at->numChildren() > 0 ? at->childAt(0) : nullptr;
		} else {
			at = at->child(part);
		}
	}
	return path.empty() ? nullptr : at;
}

bool GuideWin::Highlight(const GuideInfo& step, bool adAction, std::function<void()> onTargetTap)
{
	if (!Alive())
		return false;
	toolkit::Component* found = GetGObject(step.objPath, step.winName);
	// A control the player cannot see or tap now is no target: a hole over it would hold the
	// tutorial at a tap that never lands.
	for (const toolkit::Component* at = found; at && found; at = at->parent())
		if (!at->touchable())
			found = nullptr;
	if (found && !found->onStage())
		found = nullptr;
	if (step.shap == 0)
		return SetGuide(found, adAction, std::move(onTargetTap));
	return SetSpecialGuide(found, adAction, std::move(onTargetTap));
}

// With `adAction` set, the tap runs only `onTap` and leaves the step open; otherwise it also ends
// the step. A missing control ends the step at once and returns false.
bool GuideWin::SetGuide(toolkit::Component* found, bool adAction, std::function<void()> onTap)
{
	if (!found) {
		StepEnd();
		return false;
	}
	OnTarget(found, !adAction, std::move(onTap));
	rectangular = false;
	BringToTop();
	state->setSelectedIndex(0);
	const toolkit::Rect box = found->rootBounds();
	const toolkit::Vec2 at = view->rootToLocal({box.x, box.y});
	guideMask->setShape(toolkit::Graph::Shape::Ellipse);
	// The first hole opens from the middle of the screen, later ones glide from the last.
	const float fromX = hadHole ? guideMask->x() : view->width() / 2 - (box.width + kEllipseGrow) / 2;
	const float fromY = hadHole ? guideMask->y() : view->height() / 2 - (box.height + kEllipseGrow) / 2;
	hadHole = true;
	// The size changes at once; only the position glides.
	guideMask->setSize(box.width + kEllipseGrow, box.height + kEllipseGrow);
	const float toX = at.x - kEllipseGrow / 2;
	const float toY = at.y - kEllipseGrow / 2;
	toolkit::Root* root = view->root();
	if (!root) {
		guideMask->setPosition(toX, toY);
		return true;
	}
	// An earlier glide must stop first, or both would write the mask's position.
	root->tweens().kill(guideMask, false);
	guideMask->setPosition(fromX, fromY);
	toolkit::Graph* mask = guideMask;
	// t runs from 0 to 1, so going from x 100 to 300 the mask is at 150 when t is 0.25. The lambda
	// captures the mask and plain numbers, not this object, and the tween is owned by the mask's
	// lifetime.
	root->tweens().to(0, 1, kMoveSeconds).setTarget(mask).setOwner(mask->lifetime()).onUpdate([=](float t) {
		mask->setPosition(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
	});
	return true;
}

// The flag is ignored here: a tap always ends the step. A missing control additionally turns the
// main window's "Guide" controller to page 1, if that window is loaded.
bool GuideWin::SetSpecialGuide(toolkit::Component* found, bool, std::function<void()> onTap)
{
	if (!found) {
		StepEnd();
		UIManager* ui = UIManager::Existing();
		UIBase* main = ui ? ui->GetWindow("MainWin") : nullptr;
		if (toolkit::Controller* guide = main && main->isLoaded ? main->contentPane()->controller("Guide") : nullptr)
			guide->setSelectedIndex(1);
		return false;
	}
	OnTarget(found, true, std::move(onTap));
	rectangular = true;
	BringToTop();
	state->setSelectedIndex(0);
	const toolkit::Rect box = found->rootBounds();
	const toolkit::Vec2 at = view->rootToLocal({box.x, box.y});
	if (toolkit::Root* root = view->root())
		root->tweens().kill(guideMask, false);
	guideMask->setShape(toolkit::Graph::Shape::Rect);
	hadHole = true;
	guideMask->setSize(box.width + kRectGrow, box.height + kRectGrow);
	guideMask->setPosition(at.x - kRectGrow / 2, at.y - kRectGrow / 2);
	return true;
}

void GuideWin::OnTarget(toolkit::Component* found, bool removeOnTap, std::function<void()> onTap)
{
	// At most one target carries a handler, so the previous one is released before the new one is
	// stored.
	DropTargetHandler();
	target = found;
	targetLife = found->lifetime();
	// With nothing to do on a tap no handler is added, but the target is still kept for
	// FollowTarget.
	if (!removeOnTap && !onTap)
		return;
	// The handler sits on a foreign control, so it checks this token before touching any member of
	// the overlay.
	std::weak_ptr<int> live = life;
	targetHandler = found->onClick.add([this, live, removeOnTap, onTap](toolkit::Event&) {
		if (live.expired())
			return;
		// Both may end this handler's registration; the copy outlives it.
		const std::function<void()> then = onTap;
		// The step ends before the callback runs, so a highlight set up by the callback is not
		// torn down right after it.
		if (removeOnTap)
			StepEnd();
		if (then)
			then();
	});
}

void GuideWin::DropTargetHandler()
{
	// A target that was destroyed took its click list with it, so only a living one is asked to
	// remove the handler.
	if (target && !targetLife.expired() && targetHandler != 0)
		target->onClick.remove(targetHandler);
	target = nullptr;
	targetHandler = 0;
}

// The mask keeps its place, which is where the next elliptical hole starts its glide.
void GuideWin::StepEnd()
{
	DropTargetHandler();
	active = false;
	if (Alive())
		view->setVisible(false);
}

bool GuideWin::IsShowing(const std::string& winName) const
{
	UIManager* ui = UIManager::Existing();
	return ui && ui->IsShowing(winName);
}

// Without a live view on a root there is nothing to time with, so the action runs immediately,
// inside this call. Otherwise the tween is owned by the view's lifetime.
void GuideWin::Delay(float seconds, std::function<void()> action)
{
	toolkit::Root* root = Alive() ? view->root() : nullptr;
	if (!root) {
		if (action)
			action();
		return;
	}
	root->tweens().to(0, 1, seconds).setOwner(view->lifetime()).onComplete(std::move(action));
}

void GuideWin::SetGuideLayer(bool isShow)
{
	if (!Alive())
		return;
	// `active` is left alone, so showing the layer again brings back a running step but not one
	// that has ended.
	view->setVisible(isShow && active);
}

toolkit::Component* GuideWin::View() const
{
	return Alive() ? view : nullptr;
}

bool GuideWin::Shown() const
{
	return Alive() && view->visible();
}

toolkit::Component* GuideWin::Target() const
{
	return target && !targetLife.expired() ? target : nullptr;
}

GuideHole* GuideWin::Hole() const
{
	return Alive() ? hole : nullptr;
}

// HideTalk does not clear the text, so this returns the last line even when the bubble is hidden.
std::string GuideWin::Talk() const
{
	return Alive() && talkText ? talkText->text() : std::string();
}
