/*
 * Moves a window between shown, hiding and hidden with the visible state and the `hiding` flag. An
 * override of `doHideAnimation` has to finish in `hideImmediately`; until then `hiding` stays set
 * and further `hide` calls are ignored.
 */
#include "toolkit/Window.h"

#include "toolkit/Root.h"

namespace toolkit {

Window::Window()
{
	setVisible(false);
}

void Window::setContentPane(std::unique_ptr<Component> pane, bool fullScreen)
{
	if (content)
		removeChild(content);
	content = pane ? addChild(std::move(pane)) : nullptr;
	if (!content)
		return;
	if (fullScreen) {
		content->setPosition(0, 0);
		content->setScale(1, 1);
		content->setSize(width(), height());
		content->setAnchor({Anchor::Horizontal::Stretch, Anchor::Vertical::Stretch});
	} else if (width() == 0 && height() == 0) {
		setSize(content->width(), content->height());
	}
}

void Window::init()
{
	if (initDone)
		return;
	// Set before the call, so a `show` made from `onInit` does not build twice.
	initDone = true;
	onInit();
}

void Window::show()
{
	init();
	hiding = false;
	setTouchable(true);
	setVisible(true);
	bringToFront();
	doShowAnimation();
}

void Window::hide()
{
	if (!visible() || hiding)
		return;
	hiding = true;
	setTouchable(false);
	doHideAnimation();
}

void Window::hideImmediately()
{
	// `onHide` runs only on a real change, so a repeated call is silent.
	bool wasVisible = visible();
	hiding = false;
	setVisible(false);
	if (wasVisible)
		onHide();
}

void Window::bringToFront()
{
	if (Component* p = parent())
		p->setChildIndex(this, p->numChildren());
}

void Window::fadeTo(float alpha, float seconds, std::function<void()> done)
{
	Root* r = root();
	// Off the root there are no tweens to run, so the value and `done` take effect at once.
	if (!r || seconds <= 0) {
		setAlpha(alpha);
		if (done)
			done();
		return;
	}
	// Ends the earlier fade without calling its `done`; otherwise two tweens would write the
	// alpha.
	r->tweens().kill(this, false);
	Tween& t = r->tweens().to(this->alpha(), alpha, seconds);
	t.setTarget(this).setOwner(lifetime()).setEase(Ease::Linear).onUpdate([this](float v) { setAlpha(v); });
	if (done)
		t.onComplete(std::move(done));
}

void Window::onInit()
{
}

void Window::doShowAnimation()
{
	onShown();
}

void Window::doHideAnimation()
{
	hideImmediately();
}

void Window::onShown()
{
}

void Window::onHide()
{
}

} // namespace toolkit
