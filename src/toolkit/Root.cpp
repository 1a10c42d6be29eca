/*
 * Turns screen input into component events, and advances and draws the tree with its popups. Each
 * touch has a record from touchBegin to touchEnd or touchCancel, holding its target, the scroll
 * panes above it and what it has become: a scroll, a drag, a drop or a long press. Hit testing
 * decides who is reached, and bubble carries most events from there up through the parents.
 * Handlers may destroy components or change the lists, so components are held as Tracked, which
 * reads as null once its component is gone. Long presses and scrolling are timed by the clock that
 * update advances.
 */
#include "toolkit/Root.h"

#include "toolkit/Canvas.h"
#include "toolkit/ScrollPane.h"
#include "toolkit/TextInput.h"
#include "toolkit/UIConfig.h"
#include "toolkit/Window.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

Root::Root()
{
	setName("root");
	setSize(kDesignWidth, kDesignHeight);
}

Root::~Root()
{
	// Popups belong to components of this tree; forget them before the tree goes.
	popups.clear();
	touches.clear();
}

// A null component gives a Tracked whose lifetime is already expired, so get() returns null.
Root::Tracked Root::track(Component* c)
{
	Tracked t;
	if (c) {
		t.ptr = c;
		t.life = c->lifetime();
	}
	return t;
}

// Width alone sets the scale: 1280 x 2400 pixels give scale 2 and a root of 640 x 1200. Sizes of
// zero or less are ignored, which keeps the scale positive for the divisions in screenToRoot.
void Root::setScreenSize(float pixelWidth, float pixelHeight)
{
	if (pixelWidth <= 0 || pixelHeight <= 0)
		return;
	scaleFactor = pixelWidth / kDesignWidth;
	setScale(scaleFactor, scaleFactor);
	setSize(kDesignWidth, std::round(pixelHeight / scaleFactor));
}

Vec2 Root::screenToRoot(Vec2 pixels) const
{
	return {pixels.x / scaleFactor, pixels.y / scaleFactor};
}

Vec2 Root::rootToScreen(Vec2 point) const
{
	return {point.x * scaleFactor, point.y * scaleFactor};
}

void Root::update(float dt)
{
	// The clock must neither run back nor become NaN, since long presses and scroll panes subtract
	// times taken from it.
	if (dt < 0 || !std::isfinite(dt))
		dt = 0;
	clock += dt;
	tweenManager.update(dt);
	Component::update(dt);
	// Indexed, with the size read again on each pass, because an update may show or hide popups.
	for (std::size_t i = 0; i < popups.size(); ++i) {
		if (Component* p = popups[i].popup.get())
			p->update(dt);
	}
	checkLongPresses();
}

Window* Root::addWindow(std::unique_ptr<Window> window)
{
	// Ownership moves into the tree on the next line, so the returned pointer is only a view of
	// the window.
	Window* raw = window.get();
	addChild(std::move(window));
	if (raw->width() == 0 && raw->height() == 0) {
		// A full-screen window follows the root to taller screens.
		raw->setSize(width(), height());
		raw->setAnchor({Anchor::Horizontal::Stretch, Anchor::Vertical::Stretch});
	}
	return raw;
}

// Later children are drawn over earlier ones, so the search runs from the end.
Window* Root::topModal() const
{
	for (std::size_t i = numChildren(); i-- > 0;) {
		auto* w = dynamic_cast<Window*>(childAt(i));
		if (w && w->shown() && w->modal())
			return w;
	}
	return nullptr;
}

void Root::drawAll(Canvas& canvas, const Affine& base)
{
	DrawState state;
	state.transform = base * localTransform();
	Window* modal = topModal();
	for (std::size_t i = 0; i < numChildren(); ++i) {
		Component* c = childAt(i);
		// The layer goes in just before the topmost modal window: it dims the siblings drawn so
		// far, not the window itself or what comes after it.
		if (c == modal) {
			canvas.setTransform(state.transform);
			canvas.fillRect({0, 0, width(), height()}, UIConfig::modalLayerColor);
		}
		c->draw(canvas, state);
	}
	for (std::size_t i = 0; i < popups.size(); ++i) {
		if (Component* p = popups[i].popup.get())
			p->draw(canvas, state);
	}
}

// Has three kinds of answer: a component, the root itself when the point is swallowed, or null
// when the UI leaves it alone. While a popup is open the ordinary children are not tested at all.
Component* Root::hitTestRoot(Vec2 point)
{
	if (!popups.empty()) {
		for (std::size_t i = popups.size(); i-- > 0;) {
			if (Component* p = popups[i].popup.get()) {
				if (Component* hit = p->hitTest(point))
					return hit;
			}
		}
		return this;
	}
	for (std::size_t i = numChildren(); i-- > 0;) {
		Component* c = childAt(i);
		if (!c->shown())
			continue;
		if (Component* hit = c->hitTest(point))
			return hit;
		// Nothing under a modal window can be reached; its dimmed layer takes it.
		if (auto* w = dynamic_cast<Window*>(c); w && w->modal())
			return this;
	}
	return nullptr;
}

bool Root::pointerOverUi(Vec2 pixels)
{
	return hitTestRoot(screenToRoot(pixels)) != nullptr;
}

Root::Touch* Root::findTouch(int id)
{
	for (Touch& t : touches) {
		if (t.id == id)
			return &t;
	}
	return nullptr;
}

void Root::endTouch(int id)
{
	touches.erase(std::remove_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.id == id; }),
		touches.end());
}

// One walk serves all the event lists; the member pointer picks which one. The target stays the
// component the event began on, while the sender changes at each step. Ancestors destroyed on the
// way are skipped, and a handler that sets stopped ends the walk.
void Root::bubble(Component* from, Component::Events Component::*list, Event& e)
{
	// Bubbles over a snapshot of the chain: a handler may remove a parent.
	std::vector<Tracked> chain;
	for (Component* c = from; c; c = c->parent())
		chain.push_back(track(c));
	e.target = from;
	for (const Tracked& t : chain) {
		Component* c = t.get();
		if (!c)
			continue;
		e.sender = c;
		(c->*list).dispatch(e);
		if (e.stopped)
			break;
	}
}

bool Root::touchBegin(int id, Vec2 pixels)
{
	Vec2 p = screenToRoot(pixels);
	// An id that begins again without an end replaces its old record, so findTouch has one match
	// at most.
	endTouch(id);
	Touch t;
	t.id = id;
	t.start = p;
	t.last = p;
	t.startTime = clock;
	if (!inputOn) {
		// Switched off: nothing reacts, but what lies under the UI stays covered.
		t.taken = hitTestRoot(p) != nullptr;
		touches.push_back(t);
		return t.taken;
	}
	bool hadPopup = !popups.empty();
	Component* target = hitTestRoot(p);
	// With a popup open, the root as target means a touch outside it. That touch only closes the
	// popups; it does not press what lies below.
	if (hadPopup && target == this) {
		closePopups();
		t.taken = true;
		touches.push_back(t);
		return true;
	}
	if (!target) {
		setFocus(nullptr);
		// Recorded as not taken, so the later move and end of this touch also return false.
		touches.push_back(t);
		return false;
	}
	t.taken = true;
	// Swallowed by a modal layer. The record has no target, so moves and the end count as taken
	// but raise no events.
	if (target == this) {
		touches.push_back(t);
		return true;
	}
	t.target = track(target);
	// Collected from the target upwards, so the innermost pane comes first and touchMove offers it
	// the finger first.
	for (Component* c = target; c; c = c->parent()) {
		if (c->scrollPane())
			t.panes.push_back(track(c));
	}
	// Stored before any handler runs, so that startDragDrop called from onTouchBegin can find it.
	// The code below keeps to the local copy, as handlers may change the list.
	touches.push_back(t);

	TextInput* input = nullptr;
	for (Component* c = target; c && !input; c = c->parent())
		input = dynamic_cast<TextInput*>(c);
	// Null when no text input lies on the chain, so pressing anything else drops the focus.
	setFocus(input);

	for (const Tracked& pane : t.panes) {
		if (Component* c = pane.get())
			c->scrollPane()->touchBegin(p, clock);
	}
	Event e;
	e.position = p;
	e.touchId = id;
	bubble(target, &Component::onTouchBegin, e);
	return true;
}

bool Root::touchMove(int id, Vec2 pixels)
{
	Touch* t = findTouch(id);
	if (!t)
		return false;
	if (!t->taken)
		return false;
	Vec2 p = screenToRoot(pixels);
	Vec2 delta = p - t->last;
	t->last = p;
	Vec2 travel = p - t->start;
	// Stays set even if the finger comes back to its start, so the touch can no longer click or
	// long-press.
	if (std::hypot(travel.x, travel.y) > UIConfig::clickDragSensitivity)
		t->movedFar = true;
	Component* target = t->target.get();
	if (!target)
		return true;

	// Once a pane has the touch, the others get no more moves and no component drag can start.
	if (Component* pane = t->scrolling.get()) {
		pane->scrollPane()->touchMove(p, clock);
	} else if (!t->dragged.get() && !t->dropping) {
		// The innermost pane that can move along the finger's way takes it.
		for (const Tracked& tracked : t->panes) {
			Component* c = tracked.get();
			if (c && c->scrollPane()->touchMove(p, clock)) {
				t->scrolling = tracked;
				break;
			}
		}
	}

	if (!t->scrolling.get() && !t->dropping) {
		Component* drag = t->dragged.get();
		// Reached only when no pane took the move, so scrolling wins over dragging. The nearest
		// draggable ancestor, or the target itself, is moved.
		if (!drag && t->movedFar) {
			for (Component* c = target; c; c = c->parent()) {
				if (c->draggable()) {
					drag = c;
					t->dragged = track(c);
					Event e;
					e.position = p;
					e.touchId = id;
					bubble(c, &Component::onDragStart, e);
					break;
				}
			}
		}
		if (drag && drag->parent()) {
			// Move by the finger's travel measured in the parent's space.
			Vec2 a = drag->parent()->rootToLocal(p - delta);
			Vec2 b = drag->parent()->rootToLocal(p);
			drag->setPosition(drag->x() + (b.x - a.x), drag->y() + (b.y - a.y));
			Event e;
			e.position = p;
			e.touchId = id;
			bubble(drag, &Component::onDragMove, e);
		}
	}

	Event e;
	e.position = p;
	e.touchId = id;
	bubble(target, &Component::onTouchMove, e);
	return true;
}

bool Root::touchEnd(int id, Vec2 pixels)
{
	Touch* found = findTouch(id);
	if (!found)
		return false;
	// Works on a copy taken out of the list before the handlers run, so they may begin other
	// touches freely. A startDragDrop called from here on no longer finds this touch.
	Touch t = *found;
	endTouch(id);
	if (!t.taken)
		return false;
	Vec2 p = screenToRoot(pixels);
	Component* target = t.target.get();
	if (!target)
		return true;

	Event e;
	e.position = p;
	e.touchId = id;
	bubble(target, &Component::onTouchEnd, e);
	// All the panes are released, not just the scrolling one, because each was told of the press.
	for (const Tracked& pane : t.panes) {
		if (Component* c = pane.get())
			c->scrollPane()->touchEnd(clock);
	}
	if (Component* drag = t.dragged.get()) {
		Event d;
		d.position = p;
		d.touchId = id;
		bubble(drag, &Component::onDragEnd, d);
	}
	if (t.dropping) {
		Component* source = t.dropSource.get();
		Component* under = hitTestRoot(p);
		// Walks up from the component under the finger, passing over the source and its
		// descendants, to the first one with drop handlers. The root itself is not offered the
		// drop, and a drop does not also click.
		for (Component* c = under; c && c != this; c = c->parent()) {
			if (c == source || (source && source->isAncestorOf(c)))
				continue;
			if (!c->onDrop.empty()) {
				Event d;
				d.position = p;
				d.touchId = id;
				d.target = under;
				d.sender = c;
				d.data = t.dropData;
				c->onDrop.dispatch(d);
				break;
			}
		}
		return true;
	}
	bool cancelled = t.scrolling.get() || t.movedFar || t.longPressed || t.dragged.get();
	// Read again, since the handlers above may have destroyed the target.
	target = t.target.get();
	if (!cancelled && target && inputOn) {
		Component* under = hitTestRoot(p);
		// The release must still land within the pressed component; pressing one button and
		// letting go over another clicks neither.
		if (under && target->isAncestorOf(under)) {
			Event c;
			c.position = p;
			c.touchId = id;
			bubble(target, &Component::onClick, c);
		}
	}
	return true;
}

// Releases the panes so they can settle, but raises no touch end, drag end, drop or click.
void Root::touchCancel(int id)
{
	Touch* t = findTouch(id);
	if (!t)
		return;
	for (const Tracked& pane : t->panes) {
		if (Component* c = pane.get())
			c->scrollPane()->touchEnd(clock);
	}
	endTouch(id);
}

void Root::checkLongPresses()
{
	for (std::size_t i = 0; i < touches.size(); ++i) {
		Touch& t = touches[i];
		if (!t.taken || t.longPressed || t.movedFar || t.scrolling.get() || t.dropping)
			continue;
		if (clock - t.startTime < UIConfig::longPressSeconds)
			continue;
		Component* target = t.target.get();
		if (!target)
			continue;
		// Without a listener on the chain the touch is not marked, so a slow press can still click
		// on release.
		bool wanted = false;
		for (Component* c = target; c; c = c->parent())
			wanted = wanted || !c->onLongPress.empty();
		if (!wanted)
			continue;
		// Marked before the handlers run: it fires once per touch, and touchEnd then skips the
		// click.
		t.longPressed = true;
		Event e;
		e.position = t.last;
		e.touchId = t.id;
		int id = t.id;
		bubble(target, &Component::onLongPress, e);
		// Handlers may have started or ended touches: look the list up afresh.
		if (!findTouch(id))
			continue;
	}
}

// Compares the new chain under the pointer with the last one. Moving between two sibling buttons
// rolls out the first and rolls over the second, while their shared parents hear nothing. With
// input off the new chain is empty, so whatever was hovered rolls out.
bool Root::hover(Vec2 pixels)
{
	Vec2 p = screenToRoot(pixels);
	Component* hit = inputOn ? hitTestRoot(p) : nullptr;
	if (hit == this)
		hit = nullptr;
	std::vector<Tracked> chain;
	for (Component* c = hit; c; c = c->parent())
		chain.push_back(track(c));
	auto contains = [](const std::vector<Tracked>& list, Component* c) {
		return std::any_of(list.begin(), list.end(), [c](const Tracked& t) { return t.get() == c; });
	};
	std::vector<Tracked> previous = hovered;
	hovered = chain;
	for (const Tracked& t : previous) {
		Component* c = t.get();
		if (c && !contains(chain, c)) {
			Event e;
			e.position = p;
			e.target = c;
			e.sender = c;
			c->onRollOut.dispatch(e);
		}
	}
	for (const Tracked& t : chain) {
		Component* c = t.get();
		if (c && !contains(previous, c)) {
			Event e;
			e.position = p;
			e.target = c;
			e.sender = c;
			c->onRollOver.dispatch(e);
		}
	}
	return hit != nullptr;
}

bool Root::wheel(Vec2 pixels, float notches)
{
	Vec2 p = screenToRoot(pixels);
	Component* hit = inputOn ? hitTestRoot(p) : nullptr;
	if (!hit)
		return false;
	// Only the innermost pane turns, but the wheel counts as taken even where there is none.
	for (Component* c = hit; c; c = c->parent()) {
		if (c->scrollPane()) {
			c->scrollPane()->wheel(notches);
			break;
		}
	}
	return true;
}

bool Root::key(Key k)
{
	TextInput* input = focus();
	switch (k) {
	case Key::Back:
		// Open popups use up Back; onBack is raised only when there are none.
		if (!popups.empty()) {
			closePopups();
			return true;
		}
		onBack.dispatch();
		return true;
	case Key::Enter:
		if (input) {
			input->submit();
			return true;
		}
		return false;
	case Key::Backspace:
		if (input) {
			input->backspace();
			return true;
		}
		return false;
	case Key::Tab: return false;
	}
	return false;
}

void Root::textInput(std::string_view utf8)
{
	if (TextInput* input = focus(); input && inputOn)
		input->insert(utf8);
}

TextInput* Root::focus() const
{
	// The cast holds because setFocus is the only place that stores a component here, and it
	// accepts nothing but a TextInput.
	return static_cast<TextInput*>(focused.get());
}

// An old input that has been destroyed reads as null and is not called.
void Root::setFocus(TextInput* input)
{
	TextInput* old = focus();
	if (old == input)
		return;
	if (old)
		old->setFocused(false);
	focused = track(input);
	if (input)
		input->setFocused(true);
}

void Root::showPopup(Component& popup, std::function<void()> onClosed)
{
	// Showing a popup again moves it to the top and replaces its callback, without running the old
	// one.
	hidePopup(&popup);
	popups.push_back({track(&popup), std::move(onClosed)});
}

// Removes entries without calling onClosed; that is left to closePopups. Null removes them all.
void Root::hidePopup(Component* popup)
{
	if (!popup) {
		popups.clear();
		return;
	}
	popups.erase(std::remove_if(popups.begin(), popups.end(),
					 [popup](const Popup& p) { return p.popup.ptr == popup; }),
		popups.end());
}

void Root::closePopups()
{
	// The list is emptied before the callbacks run, so one of them may show a new popup without it
	// being closed in the same pass.
	std::vector<Popup> closing = std::move(popups);
	popups.clear();
	for (Popup& p : closing) {
		if (p.popup.get() && p.onClosed)
			p.onClosed();
	}
}

void Root::startDragDrop(Component& source, std::any data)
{
	// The touch that is pressing the source carries the drop.
	for (Touch& t : touches) {
		Component* target = t.target.get();
		if (target && source.isAncestorOf(target)) {
			// From now on no pane or component drag can newly claim the touch, and its release
			// goes to the drop code in touchEnd. If no touch presses the source, nothing happens.
			t.dropping = true;
			t.dropData = std::move(data);
			t.dropSource = track(&source);
			return;
		}
	}
}

bool Root::dragDropActive() const
{
	return std::any_of(touches.begin(), touches.end(), [](const Touch& t) { return t.dropping; });
}

// Tracked only notices destruction, while a removed subtree may live on, so its targets and focus
// are cleared here. Such a touch stays taken but raises no more events.
void Root::forget(Component* subtree)
{
	for (Touch& t : touches) {
		if (Component* target = t.target.get(); target && subtree->isAncestorOf(target))
			t.target = {};
	}
	if (Component* f = focused.get(); f && subtree->isAncestorOf(f))
		focused = {};
}

} // namespace toolkit
