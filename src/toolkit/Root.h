#pragma once

// The root of the UI: the design space (640 x 1136, scaled to match the
// screen width; a taller screen gets a taller root, a letterboxing front end
// keeps it exact), the clock the UI runs on (advanced only by `update`), the
// code tweens, and all input. Touches arrive in screen pixels of the root's
// viewport; the root hit-tests the tree, captures each touch on the component
// it began on, turns begin/end pairs into clicks, detects long presses, lets
// scroll panes take a moving touch, drags draggable components, delivers
// drag-and-drop, routes typed text to the focused input, and keeps popups
// and modal windows on top. Every input call answers whether the UI took
// the touch, so the office view under it acts only on touches the UI left.

#include "toolkit/Component.h"
#include "toolkit/TweenManager.h"

#include <any>
#include <functional>
#include <string_view>
#include <vector>

namespace toolkit {

class TextInput;
class Window;

class Root : public Component {
public:
	static constexpr float kDesignWidth = 640;
	static constexpr float kDesignHeight = 1136;

	enum class Key { Back, Enter, Backspace, Tab };

	Root();
	~Root() override;

	// Screen. Content scale = screen width / 640; root height follows.
	void setScreenSize(float pixelWidth, float pixelHeight);
	float contentScale() const { return scaleFactor; }
	Vec2 screenToRoot(Vec2 pixels) const;
	Vec2 rootToScreen(Vec2 point) const;

	// Frame. `time` is the sum of every dt given to `update`.
	void update(float dt) override;
	float time() const { return clock; }
	TweenManager& tweens() { return tweenManager; }
	// Draws the tree, the modal layer, popups and the drag agent. `base` maps
	// the viewport to the back end's target (the letterbox offset).
	void drawAll(Canvas& canvas, const Affine& base = {});

	// Windows.
	Window* addWindow(std::unique_ptr<Window> window);
	// The topmost shown modal window, or null.
	Window* topModal() const;

	// Input, in viewport pixels. Each returns true when the UI took it.
	bool touchBegin(int id, Vec2 pixels);
	bool touchMove(int id, Vec2 pixels);
	bool touchEnd(int id, Vec2 pixels);
	void touchCancel(int id);
	bool hover(Vec2 pixels);
	bool wheel(Vec2 pixels, float notches);
	// Whether a touch at this point would be taken by the UI.
	bool pointerOverUi(Vec2 pixels);
	// The whole-UI switch (panel changes turn it off).
	void setInputEnabled(bool value) { inputOn = value; }
	bool inputEnabled() const { return inputOn; }
	// The component a touch at a root point would reach; the root itself
	// when a modal layer or an open popup swallows it.
	Component* hitTestRoot(Vec2 point);

	// Keyboard and typed text.
	bool key(Key key);
	void textInput(std::string_view utf8);
	TextInput* focus() const;
	void setFocus(TextInput* input);
	DelegateList<> onBack;

	// Popups: drawn above everything; a touch outside closes them all (and is
	// taken). The popup is not owned; `onClosed` runs when the root closes it.
	void showPopup(Component& popup, std::function<void()> onClosed = {});
	void hidePopup(Component* popup = nullptr);
	bool hasPopup() const { return !popups.empty(); }

	// Drag and drop: started by a handler during a touch; on release the first
	// component under the finger with drop handlers gets `onDrop` with `data`.
	void startDragDrop(Component& source, std::any data);
	bool dragDropActive() const;

	// Called when a subtree leaves the tree, so no touch points into it.
	void forget(Component* subtree);

private:
	struct Tracked {
		Component* ptr = nullptr;
		std::weak_ptr<const int> life;
		Component* get() const { return life.expired() ? nullptr : ptr; }
	};
	struct Touch {
		int id = 0;
		bool taken = false;
		Tracked target;
		std::vector<Tracked> panes;
		Tracked scrolling;
		Tracked dragged;
		Vec2 start;
		Vec2 last;
		float startTime = 0;
		bool movedFar = false;
		bool longPressed = false;
		bool dropping = false;
		std::any dropData;
		Tracked dropSource;
	};
	struct Popup {
		Tracked popup;
		std::function<void()> onClosed;
	};

	Touch* findTouch(int id);
	void endTouch(int id);
	void bubble(Component* from, Component::Events Component::*list, Event& e);
	void closePopups();
	void checkLongPresses();
	static Tracked track(Component* c);

private:
	TweenManager tweenManager;
	std::vector<Touch> touches;
	std::vector<Popup> popups;
	std::vector<Tracked> hovered;
	Tracked focused;
	float scaleFactor = 1;
	float clock = 0;
	bool inputOn = true;
};

} // namespace toolkit
