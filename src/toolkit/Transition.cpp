/*
 * Plays keyed animations by recomputing every started item's value from the current position,
 * rather than adding up changes frame by frame. Starting a pass sets the position to one end of
 * the timeline. The update step then moves it from one labelled time to the next, writing values
 * before running the hooks there, and either rewinds for another pass or completes. Items must
 * stay sorted by time, because the walk and the evaluation both stop at the first item that is too
 * late. Targets have to be resolved first, since items without one are skipped.
 */
#include "toolkit/Transition.h"

#include "toolkit/Component.h"
#include "toolkit/UIConfig.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

Transition::Transition(std::string name, Component* owner) : transitionName(std::move(name)), owner(owner)
{
}

void Transition::addItem(TransitionItem item)
{
	// Kept sorted by time (stable) so later items override earlier ones.
	auto at = std::upper_bound(itemList.begin(), itemList.end(), item.time,
		[](float t, const TransitionItem& other) { return t < other.time; });
	itemList.insert(at, std::move(item));
}

// Goes on after a failure, so the targets that do exist are still bound; with several missing,
// `missing` ends up holding the last path.
bool Transition::resolveTargets(std::string* missing)
{
	bool ok = true;
	for (TransitionItem& item : itemList) {
		if (item.property == TransitionProperty::None)
			continue;
		item.target = item.targetPath.empty() ? owner : owner->find(item.targetPath);
		if (!item.target) {
			ok = false;
			if (missing)
				*missing = item.targetPath;
		}
	}
	return ok;
}

// The latest finish, not the last item's: a tween at 0.2 lasting 0.4 gives 0.6 even if a set item
// follows at 0.5.
float Transition::totalDuration() const
{
	float total = 0;
	for (const TransitionItem& item : itemList)
		total = std::max(total, item.time + (item.tween ? item.duration : 0));
	return total;
}

const TransitionItem* Transition::item(std::string_view label) const
{
	for (const TransitionItem& item : itemList) {
		if (item.label == label || item.endLabel == label)
			return &item;
	}
	return nullptr;
}

void Transition::play(int times, float delay, std::function<void()> onComplete)
{
	start(false, times, delay, std::move(onComplete));
}

void Transition::playReverse(int times, float delay, std::function<void()> onComplete)
{
	start(true, times, delay, std::move(onComplete));
}

void Transition::start(bool reverse, int times, float delay, std::function<void()> onComplete)
{
	isPlaying = true;
	if (owner)
		owner->wakeFrameUpdates();
	isReversed = reverse;
	// Zero counts as one pass. A negative count is never decremented, so it repeats until stopped.
	timesLeft = times == 0 ? 1 : times;
	delayLeft = std::max(0.0f, delay);
	completeHandler = std::move(onComplete);
	position = reverse ? totalDuration() : 0;
	// Without a delay the first values and hooks run inside this call; with one, the children are
	// left untouched until `update` has used the delay up.
	if (delayLeft <= 0) {
		evaluate(position);
		fireHooksAt(position);
	}
}

// Jumping to the end writes the final values but runs no label hooks.
void Transition::stop(bool setToEnd, bool processCallback)
{
	if (!isPlaying)
		return;
	isPlaying = false;
	if (setToEnd) {
		position = isReversed ? 0 : totalDuration();
		evaluate(position);
	}
	if (processCallback && completeHandler) {
		// Moved out before the call, so a handler that starts playback again can install a new
		// handler without it being cleared afterwards.
		auto handler = std::move(completeHandler);
		completeHandler = nullptr;
		handler();
	}
}

// Zero freezes the position, while a start delay still counts down because it is not scaled.
void Transition::setTimeScale(float value)
{
	scale = std::max(0.0f, value);
}

bool Transition::setHook(std::string_view label, std::function<void()> hook)
{
	bool found = std::any_of(
		itemList.begin(), itemList.end(), [label](const TransitionItem& i) { return i.label == label; });
	if (!found)
		return false;
	if (hook)
		hooks.insert_or_assign(std::string(label), std::move(hook));
	else if (auto it = hooks.find(label); it != hooks.end())
		hooks.erase(it);
	return true;
}

void Transition::clearHooks()
{
	hooks.clear();
}

// Writes to every item carrying the label, and shows only at the next evaluation.
bool Transition::setValue(std::string_view label, const TransitionValue& value)
{
	bool found = false;
	for (TransitionItem& item : itemList) {
		if (item.label == label) {
			item.start = value;
			found = true;
		}
		if (item.endLabel == label) {
			item.end = value;
			found = true;
		}
	}
	return found;
}

void Transition::applyValue(Component& target, TransitionProperty property, const TransitionValue& v)
{
	switch (property) {
	case TransitionProperty::None: break;
	case TransitionProperty::Position: target.setPosition(v.vec.x, v.vec.y); break;
	case TransitionProperty::Size: target.setSize(v.vec.x, v.vec.y); break;
	case TransitionProperty::Scale: target.setScale(v.vec.x, v.vec.y); break;
	case TransitionProperty::Rotation: target.setRotation(v.number); break;
	case TransitionProperty::Alpha: target.setAlpha(v.number); break;
	case TransitionProperty::Color: target.setColor(v.color); break;
	case TransitionProperty::Visible: target.setVisible(v.flag); break;
	}
}

void Transition::evaluate(float at)
{
	for (const TransitionItem& item : itemList) {
		if (item.time > at)
			break;
		if (!item.target || item.property == TransitionProperty::None)
			continue;
		const bool movement = item.property == TransitionProperty::Position || item.property == TransitionProperty::Size
			|| item.property == TransitionProperty::Scale || item.property == TransitionProperty::Rotation;
		// With reduced motion, a movement tween takes its end value as soon as it starts, while
		// alpha and colour still ease. The duration check also keeps the division below from
		// dividing by zero.
		if (!item.tween || item.duration <= 0 || (movement && UIConfig::reduceMotion)) {
			applyValue(*item.target, item.property, item.tween ? item.end : item.start);
			continue;
		}
		// For an item at 0.2 lasting 0.4, time 0.3 gives 0.25 before easing. The cap at 1 holds a
		// finished tween at its end.
		float p = Easing::apply(item.ease, std::min(1.0f, (at - item.time) / item.duration));
		TransitionValue v = item.start;
		v.vec = item.start.vec + (item.end.vec - item.start.vec) * p;
		v.number = item.start.number + (item.end.number - item.start.number) * p;
		v.color = Color::lerp(item.start.color, item.end.color, p);
		v.flag = p >= 1 ? item.end.flag : item.start.flag;
		applyValue(*item.target, item.property, v);
	}
}

void Transition::fireHooksAt(float at)
{
	std::vector<std::string> labels;
	for (const TransitionItem& item : itemList) {
		// Exact comparison works because `update` copies the item's own time into the position
		// when it arrives.
		if (item.time == at && !item.label.empty())
			labels.push_back(item.label);
	}
	for (const std::string& label : labels) {
		auto it = hooks.find(label);
		if (it == hooks.end())
			continue;
		// A copy: the hook may replace or clear hooks while it runs.
		std::function<void()> hook = it->second;
		hook();
		// A hook that stops playback also cancels the remaining hooks at this time.
		if (!isPlaying)
			return;
	}
}

void Transition::finishPass()
{
	if (timesLeft > 0)
		--timesLeft;
	if (timesLeft != 0) {
		position = isReversed ? totalDuration() : 0;
		evaluate(position);
		fireHooksAt(position);
		return;
	}
	isPlaying = false;
	if (completeHandler) {
		auto handler = std::move(completeHandler);
		completeHandler = nullptr;
		handler();
	}
}

void Transition::update(float dt)
{
	if (!isPlaying)
		return;
	float real = dt;
	if (delayLeft > 0) {
		// A delay of 0.1 with a `dt` of 0.25 leaves 0.15 to play in this same call.
		float used = std::min(delayLeft, real);
		delayLeft -= used;
		real -= used;
		if (delayLeft > 0)
			return;
		evaluate(position);
		fireHooksAt(position);
	}
	float total = totalDuration();
	// Walk from event to event (labelled times and the end) so hooks run at
	// their exact time and a time-scale change inside a hook applies from there.
	int guard = 0;
	while (isPlaying && guard++ < 10000) {
		float next;
		if (!isReversed) {
			next = total;
			for (const TransitionItem& item : itemList) {
				if (!item.label.empty() && item.time > position) {
					next = std::min(next, item.time);
					break;
				}
			}
		} else {
			next = 0;
			for (auto it = itemList.rbegin(); it != itemList.rend(); ++it) {
				if (!it->label.empty() && it->time < position) {
					next = std::max(next, it->time);
					break;
				}
			}
		}
		float distance = std::fabs(next - position);
		float after = position + (isReversed ? -1.0f : 1.0f) * real * scale;
		// Compared by where the step lands, so a step that rounds onto a
		// label's time still counts as reaching it.
		bool arrives = isReversed ? after <= next : after >= next;
		if (scale <= 0 || !arrives) {
			position = after;
			evaluate(position);
			return;
		}
		// From 0.2 at scale 2, a label at 0.5 costs 0.15 real seconds, so a `dt` of 0.25 has 0.1
		// left, spent at whatever scale the hook sets.
		real = std::max(0.0f, real - distance / scale);
		position = next;
		evaluate(position);
		bool atEnd = isReversed ? position <= 0 : position >= total;
		// At the end with no distance covered, the hooks here have already run, so they are not
		// run twice.
		if (!atEnd || distance > 0)
			fireHooksAt(position);
		if (!isPlaying)
			return;
		if (atEnd) {
			finishPass();
			// A zero-length transition repeating forever ends this frame's walk.
			if (total <= 0)
				return;
		}
	}
}

// The items stay in the list without a target, so their times and labels still count.
void Transition::forget(Component* subtree)
{
	for (TransitionItem& item : itemList) {
		if (item.target && subtree->isAncestorOf(item.target))
			item.target = nullptr;
	}
}

} // namespace toolkit
