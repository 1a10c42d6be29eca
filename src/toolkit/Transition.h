#pragma once

// A transition: a key-framed animation of a component's children (position,
// size, scale, rotation, alpha, colour, visibility) authored in the package.
// Items start at a time; a tween item eases from its start value to its end
// value over its duration, a set item jumps to its value. Items may carry
// labels: a hook set on a label runs when playback passes that time, and
// `setValue` changes a labelled key value at run time (the earnings label's
// "first", "center", "last" and "next" points).
//
// Playback is driven by `update(dt)` and scaled by the transition's own time
// scale; a hook that changes the time scale takes effect from its own time,
// exactly. Values at any time are recomputed from the items, so `play`,
// `playReverse` and `stop` always leave the children in a state the author
// drew.

#include "toolkit/Color.h"
#include "toolkit/Ease.h"
#include "toolkit/Rect.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

class Component;

enum class TransitionProperty { None, Position, Size, Scale, Rotation, Alpha, Color, Visible };

struct TransitionValue {
	Vec2 vec;
	float number = 0;
	Color color;
	bool flag = true;
};

struct TransitionItem {
	float time = 0;
	std::string targetPath;  // "" = the owner itself
	Component* target = nullptr;
	TransitionProperty property = TransitionProperty::None;
	bool tween = false;
	float duration = 0;
	Ease ease = Ease::QuadOut;
	TransitionValue start;
	TransitionValue end;
	std::string label;     // names the item's time and start value
	std::string endLabel;  // names a tween's end value
};

class Transition {
public:
	Transition(std::string name, Component* owner);

	// Building (the loader, or code).
	void addItem(TransitionItem item);
	// Finds every item's target below the owner; false names a missing one.
	bool resolveTargets(std::string* missing = nullptr);
	bool autoPlay = false;
	int autoPlayTimes = 1;

	// Reading.
	const std::string& name() const { return transitionName; }
	float totalDuration() const;
	bool playing() const { return isPlaying; }
	bool reversed() const { return isReversed; }
	float time() const { return position; }
	const std::vector<TransitionItem>& items() const { return itemList; }
	const TransitionItem* item(std::string_view label) const;

	// Playback. `times` passes (-1 = until stopped); `onComplete` runs after
	// the last pass, or from `stop` when asked to.
	void play(int times = 1, float delay = 0, std::function<void()> onComplete = {});
	void playReverse(int times = 1, float delay = 0, std::function<void()> onComplete = {});
	void stop(bool setToEnd = true, bool processCallback = false);
	void setTimeScale(float value);
	float timeScale() const { return scale; }

	// Labels. False when no item carries the label.
	bool setHook(std::string_view label, std::function<void()> hook);
	void clearHooks();
	bool setValue(std::string_view label, const TransitionValue& value);

	// Driving.
	void update(float dt);
	void forget(Component* subtree);

private:
	void start(bool reverse, int times, float delay, std::function<void()> onComplete);
	void evaluate(float at);
	void fireHooksAt(float at);
	void finishPass();
	static void applyValue(Component& target, TransitionProperty property, const TransitionValue& value);

private:
	std::string transitionName;
	Component* owner;
	std::vector<TransitionItem> itemList;
	std::map<std::string, std::function<void()>, std::less<>> hooks;
	std::function<void()> completeHandler;
	float position = 0;
	float delayLeft = 0;
	float scale = 1;
	int timesLeft = 0;
	bool isPlaying = false;
	bool isReversed = false;
};

} // namespace toolkit
