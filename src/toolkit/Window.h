#pragma once

// A window: a child of the root holding one content component, shown and
// hidden as a whole. It is built once (`onInit`, on the first show); `show`
// brings it to the front and runs `doShowAnimation` (by default straight to
// `onShown`); `hide` runs `doHideAnimation` (by default straight to
// `hideImmediately`, which calls `onHide`). A window takes no touches from
// the moment its hide starts, so a button cannot fire twice during a fade.
// A modal window blocks every touch to what lies under it and dims it.

#include "toolkit/Component.h"

#include <functional>

namespace toolkit {

class Window : public Component {
public:
	Window();

	// Content.
	Component* contentPane() const { return content; }
	// The pane becomes the window's child; with `fullScreen` it takes the
	// window's size and follows it.
	void setContentPane(std::unique_ptr<Component> pane, bool fullScreen = false);

	// Showing.
	bool modal() const { return isModal; }
	void setModal(bool value) { isModal = value; }
	bool isShowing() const { return visible() && !hiding; }
	bool isHiding() const { return hiding; }
	bool inited() const { return initDone; }
	void init();
	void show();
	void hide();
	void hideImmediately();
	void bringToFront();

	// Fades the window's alpha (through the root's tweens), then calls `done`.
	void fadeTo(float alpha, float seconds, std::function<void()> done = {});

protected:
	virtual void onInit();
	virtual void doShowAnimation();
	virtual void doHideAnimation();
	virtual void onShown();
	virtual void onHide();

private:
	Component* content = nullptr;
	bool isModal = false;
	bool hiding = false;
	bool initDone = false;
};

} // namespace toolkit
