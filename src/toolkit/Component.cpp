/*
 * Keeps the component tree and carries layout, hit testing, frame updates and drawing through it.
 * A parent owns its children, while the link back up is a plain pointer set on insertion and
 * cleared on removal. Updates run down from a parent only into children whose updaters count is
 * above zero, so each change to the tree or to a component's waking state must correct that count
 * up to the top. Drawing goes through the children first to last, and hit testing goes last to
 * first, so the topmost one gets the touch.
 */
#include "toolkit/Component.h"

#include "toolkit/Button.h"
#include "toolkit/Canvas.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Controller.h"
#include "toolkit/Graph.h"
#include "toolkit/Group.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/Loader.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Root.h"
#include "toolkit/ScrollPane.h"
#include "toolkit/Text.h"
#include "toolkit/Transition.h"
#include "toolkit/UIConfig.h"
#include "toolkit/Window.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace toolkit {

namespace {

// The kinds whose update is the base one: a subtree made only of these, without transitions,
// controllers or scrolling, has nothing to do in a frame. Any other kind (a list, a movie
// clip, a game's own component) is taken to update itself.
bool PlainUpdate(const Component& component)
{
	// typeid gives the exact dynamic type, so a class derived from one of these kinds does not
	// match and is counted as updating itself.
	const std::type_info& kind = typeid(component);
	return kind == typeid(Component) || kind == typeid(Button) || kind == typeid(ComboBox) || kind == typeid(Graph)
		|| kind == typeid(Group) || kind == typeid(Image) || kind == typeid(Label) || kind == typeid(Loader)
		|| kind == typeid(ProgressBar) || kind == typeid(Text) || kind == typeid(Window);
}

} // namespace

Component::Component() : life(std::make_shared<int>(0))
{
}

// Defaulted here because destroying the owned controllers, transitions and scroll pane needs their
// complete types.
Component::~Component() = default;

void Component::setName(std::string value)
{
	componentName = std::move(value);
}

std::string Component::path() const
{
	// The walk stops before the topmost component, whose name is left out: a row in a list in a
	// window under the root gives "window/list/row", and the topmost component itself gives an
	// empty string.
	std::vector<const Component*> chain;
	for (const Component* c = this; c && c->parentPtr; c = c->parentPtr)
		chain.push_back(c);
	std::string out;
	for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
		if (!out.empty())
			out += '/';
		out += (*it)->componentName;
	}
	return out;
}

Component* Component::addChild(std::unique_ptr<Component> child)
{
	return addChildAt(std::move(child), children.size());
}

Component* Component::addChildAt(std::unique_ptr<Component> child, std::size_t index)
{
	if (!child)
		return nullptr;
	Component* raw = child.get();
	if (raw->parentPtr) {
		// Moving a child between parents keeps the one owner rule.
		std::unique_ptr<Component> taken = raw->parentPtr->removeChild(raw);
		// Both pointers now hold the same object, so this one lets go without deleting before it
		// takes over the pointer that removeChild handed back.
		child.release();
		child = std::move(taken);
	}
	// Its kind is whole by now (not inside its constructor), so this is where it is told.
	if (!PlainUpdate(*raw))
		raw->wantFrameUpdates();
	// Clamped only now, because a move within the same parent has just shortened the list: with
	// three children, addChild passes 3 and the last valid place is 2.
	index = std::min(index, children.size());
	children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
	raw->attachTo(this);
	// Called on the parent, since the child's own count already includes its subtree; only the
	// ancestors still lack it.
	addUpdaters(raw->updaters);
	onChildChanged(raw);
	return raw;
}

// Keeps the rule that updaters is a component's own reasons to run (ownUpdates and partsAwake, one
// each) plus the counts of its children. A change therefore has to reach this component and each
// ancestor, or update would skip a busy branch or keep visiting an idle one.
void Component::addUpdaters(std::ptrdiff_t delta)
{
	if (delta == 0)
		return;
	for (Component* c = this; c; c = c->parentPtr)
		c->updaters += delta;
}

void Component::wantFrameUpdates()
{
	// The flag makes the call count once however often it is repeated; nothing here takes it back,
	// unlike partsAwake, which update clears.
	if (ownUpdates)
		return;
	ownUpdates = true;
	addUpdaters(1);
}

void Component::wakeFrameUpdates()
{
	if (partsAwake)
		return;
	partsAwake = true;
	addUpdaters(1);
}

void Component::attachTo(Component* parent)
{
	parentPtr = parent;
}

std::unique_ptr<Component> Component::removeChild(Component* child)
{
	for (auto it = children.begin(); it != children.end(); ++it) {
		if (it->get() == child) {
			std::unique_ptr<Component> out = std::move(*it);
			children.erase(it);
			// Runs while the subtree is still alive and this component still knows its ancestors,
			// so controllers, transitions and the root can drop it before the caller receives it
			// and perhaps destroys it.
			forgetSubtree(out.get());
			addUpdaters(-out->updaters);
			out->parentPtr = nullptr;
			// Null tells the parent's hook that a child has gone, where other calls pass the child
			// that changed.
			onChildChanged(nullptr);
			return out;
		}
	}
	return nullptr;
}

void Component::forgetSubtree(Component* subtree)
{
	// Starts at the old parent and climbs, because a controller or transition on any ancestor may
	// refer to something inside the subtree.
	for (Component* c = this; c; c = c->parentPtr) {
		for (auto& controller : c->controllerList)
			controller->forget(subtree);
		for (auto& transition : c->transitionList)
			transition->forget(subtree);
	}
	if (Root* r = root())
		r->forget(subtree);
}

void Component::removeChildren()
{
	// The returned owner is discarded, which destroys the child. Taking from the back avoids
	// shifting the rest of the list.
	while (!children.empty())
		removeChild(children.back().get());
}

Component* Component::childAt(std::size_t index) const
{
	return index < children.size() ? children[index].get() : nullptr;
}

int Component::childIndex(const Component* child) const
{
	for (std::size_t i = 0; i < children.size(); ++i) {
		if (children[i].get() == child)
			return static_cast<int>(i);
	}
	return -1;
}

void Component::setChildIndex(Component* child, std::size_t index)
{
	int current = childIndex(child);
	if (current < 0)
		return;
	std::unique_ptr<Component> held = std::move(children[static_cast<std::size_t>(current)]);
	children.erase(children.begin() + current);
	// The index counts places after the child has been taken out, so in a list of four, 3 or more
	// means last. The parent pointer and update counts stay valid because the child never leaves
	// this parent.
	index = std::min(index, children.size());
	children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), std::move(held));
}

bool Component::isAncestorOf(const Component* other) const
{
	for (const Component* c = other; c; c = c->parentPtr) {
		if (c == this)
			return true;
	}
	return false;
}

Root* Component::root()
{
	Component* top = this;
	while (top->parentPtr)
		top = top->parentPtr;
	// Null when the topmost component is not a Root, as in a tree that has not been attached yet.
	return dynamic_cast<Root*>(top);
}

Root* Component::cachedRoot() const
{
	return const_cast<Component*>(this)->root();
}

bool Component::onStage() const
{
	// Each component below the top must be shown; the top is tested only for being a Root, not for
	// its own visibility.
	const Component* c = this;
	for (; c->parentPtr; c = c->parentPtr) {
		if (!c->shown())
			return false;
	}
	return dynamic_cast<const Root*>(c) != nullptr;
}

Component* Component::child(std::string_view childName) const
{
	// With duplicate names the first in child order wins.
	for (const auto& c : children) {
		if (c->componentName == childName)
			return c.get();
	}
	return nullptr;
}

Component* Component::find(std::string_view path) const
{
	// Each round resolves one name among the direct children, so "a/b" looks for a here and then b
	// in a; a missing part ends the walk with null. An empty path also gives null, not this
	// component.
	const Component* current = this;
	while (current && !path.empty()) {
		std::size_t slash = path.find('/');
		std::string_view part = path.substr(0, slash);
		current = current->child(part);
		if (slash == std::string_view::npos)
			break;
		path.remove_prefix(slash + 1);
	}
	return current == this ? nullptr : const_cast<Component*>(current);
}

void Component::setPosition(float x, float y)
{
	// Leaving early on an unchanged position spares the parent a needless onChildChanged, which
	// may lay things out again.
	if (posX == x && posY == y)
		return;
	posX = x;
	posY = y;
	if (parentPtr)
		parentPtr->onChildChanged(this);
}

void Component::setSize(float width, float height)
{
	width = std::max(0.0f, width);
	height = std::max(0.0f, height);
	if (width == sizeW && height == sizeH)
		return;
	float oldW = sizeW;
	float oldH = sizeH;
	sizeW = width;
	sizeH = height;
	float dw = width - oldW;
	float dh = height - oldH;
	// Anchored children follow the change the way the author set them up.
	for (auto& c : children) {
		// Anchors work on the size difference, not on absolute places. When the width grows from
		// 100 to 140, a Right child moves by 40, a Center child by 20, and a Stretch child becomes
		// 40 wider.
		const Anchor& a = c->anchorRule;
		float nx = c->posX, ny = c->posY, nw = c->sizeW, nh = c->sizeH;
		switch (a.horizontal) {
		case Anchor::Horizontal::Left: break;
		case Anchor::Horizontal::Right: nx += dw; break;
		case Anchor::Horizontal::Center: nx += dw / 2; break;
		case Anchor::Horizontal::Stretch: nw += dw; break;
		}
		switch (a.vertical) {
		case Anchor::Vertical::Top: break;
		case Anchor::Vertical::Bottom: ny += dh; break;
		case Anchor::Vertical::Center: ny += dh / 2; break;
		case Anchor::Vertical::Stretch: nh += dh; break;
		}
		c->posX = nx;
		c->posY = ny;
		// Going through setSize passes the change on to the child's own anchored children; a child
		// that only moves has its position written directly, without a call to onChildChanged.
		if (nw != c->sizeW || nh != c->sizeH)
			c->setSize(nw, nh);
	}
	onSizeChanged(oldW, oldH);
	if (parentPtr)
		parentPtr->onChildChanged(this);
}

void Component::setPivot(float px, float py, bool asAnchor)
{
	pivotPoint = {px, py};
	pivotAnchor = asAnchor;
}

void Component::setScale(float sx, float sy)
{
	scaleXY = {sx, sy};
}

void Component::setRotation(float degrees)
{
	rotationDegrees = degrees;
}

void Component::center()
{
	if (!parentPtr)
		return;
	// Rounded to whole units: a width of 50 in a parent of 101 gives 25.5 and lands on 26. Scale
	// and pivot are not considered.
	setPosition(std::round((parentPtr->sizeW - sizeW) / 2), std::round((parentPtr->sizeH - sizeH) / 2));
}

void Component::setAlpha(float value)
{
	alphaValue = std::clamp(value, 0.0f, 1.0f);
}

void Component::setVisible(bool value)
{
	if (visibleFlag == value)
		return;
	visibleFlag = value;
	if (parentPtr)
		parentPtr->onChildChanged(this);
}

void Component::setGrayed(bool value)
{
	grayedFlag = value;
}

void Component::setGearGate(bool& gate, bool open)
{
	if (gate == open)
		return;
	gate = open;
	// gearsHiding counts closed gates, so several can hide the component independently; the early
	// return above keeps one gate from being counted twice.
	gearsHiding += open ? -1 : 1;
	if (parentPtr)
		parentPtr->onChildChanged(this);
}

std::string Component::text() const
{
	return {};
}

void Component::setText(std::string)
{
}

std::string Component::icon() const
{
	return {};
}

void Component::setIcon(std::string)
{
}

Color Component::color() const
{
	return Color::white();
}

void Component::setColor(Color)
{
}

void Component::setTextId(int32_t id)
{
	textKey = id;
	// The resolved text is remembered so that retranslate can tell whether the label still shows
	// it. An id of 0 clears the text.
	textKeyShown = id != 0 ? UIConfig::resolveText(id) : std::string();
	setText(textKeyShown);
}

void Component::retranslate()
{
	// A text that a window has replaced since is the window's to redo.
	if (textKey != 0 && text() == textKeyShown)
		setTextId(textKey);
	for (const auto& c : children)
		c->retranslate();
}

Controller* Component::addController(std::unique_ptr<Controller> controller)
{
	controller->setOwner(this);
	controllerList.push_back(std::move(controller));
	return controllerList.back().get();
}

Controller* Component::controller(std::string_view controllerName) const
{
	for (const auto& c : controllerList) {
		if (c->name() == controllerName)
			return c.get();
	}
	return nullptr;
}

Transition* Component::addTransition(std::unique_ptr<Transition> transition)
{
	transitionList.push_back(std::move(transition));
	// It may be playing already; if not, the next update puts this part back to sleep.
	wakeFrameUpdates();
	return transitionList.back().get();
}

Transition* Component::transition(std::string_view transitionName) const
{
	for (const auto& t : transitionList) {
		if (t->name() == transitionName)
			return t.get();
	}
	return nullptr;
}

ScrollPane* Component::enableScrolling()
{
	// Repeated calls return the same pane. Clipping hides content outside the box, and being
	// opaque lets touches between the children hit this component.
	if (!scroller)
		scroller = std::make_unique<ScrollPane>(*this);
	wakeFrameUpdates();
	clipFlag = true;
	opaqueFlag = true;
	return scroller.get();
}

Vec2 Component::contentExtent() const
{
	Vec2 extent;
	for (const auto& c : children) {
		if (!c->shown())
			continue;
		// The far edge includes the child's scale: at x 50, 100 wide and scaled by 2, it reaches
		// 250. Hidden children add nothing.
		extent.x = std::max(extent.x, c->posX + c->sizeW * c->scaleXY.x);
		extent.y = std::max(extent.y, c->posY + c->sizeH * c->scaleXY.y);
	}
	return extent;
}

Vec2 Component::contentOffset() const
{
	if (!scroller)
		return {};
	Vec2 p = scroller->position();
	// Scrolling forward by 30 moves the content back by 30, hence the signs.
	return {-p.x, -p.y};
}

Affine Component::localTransform() const
{
	float px = pivotPoint.x * sizeW;
	float py = pivotPoint.y * sizeH;
	bool plain = scaleXY.x == 1 && scaleXY.y == 1 && rotationDegrees == 0;
	// The pivot's place in the parent. With x 20, width 100 and pivot 0.5, an anchored pivot sits
	// at 20 and the left edge at -30; otherwise the edge sits at 20 and the pivot at 70.
	float ox = pivotAnchor ? posX : posX + px;
	float oy = pivotAnchor ? posY : posY + py;
	if (plain)
		return Affine::translation(ox - px, oy - py);
	// Read from right to left: the pivot moves to the origin, scale and rotation act around it,
	// and the result is moved into place.
	return Affine::translation(ox, oy) * Affine::rotation(rotationDegrees) * Affine::scaling(scaleXY.x, scaleXY.y) *
		Affine::translation(-px, -py);
}

Affine Component::worldTransform() const
{
	Affine t = localTransform();
	for (const Component* c = this; c->parentPtr; c = c->parentPtr) {
		const Component* p = c->parentPtr;
		Vec2 off = p->contentOffset();
		// A parent's scroll offset applies to its children but not to itself, so it goes between
		// the parent's transform and what has been gathered so far.
		t = p->localTransform() * Affine::translation(off.x, off.y) * t;
	}
	return t;
}

Vec2 Component::rootToLocal(Vec2 point) const
{
	Affine t = worldTransform();
	// worldTransform includes the root's own transform; multiplying by its inverse takes that off
	// again, leaving root coordinates instead of screen ones.
	if (Root* r = cachedRoot())
		t = r->localTransform().inverse() * t;
	return t.inverse().apply(point);
}

Vec2 Component::localToRoot(Vec2 point) const
{
	Affine t = worldTransform();
	if (Root* r = cachedRoot())
		t = r->localTransform().inverse() * t;
	return t.apply(point);
}

Rect Component::rootBounds() const
{
	Affine t = worldTransform();
	if (Root* r = cachedRoot())
		t = r->localTransform().inverse() * t;
	return t.applyBounds({0, 0, sizeW, sizeH});
}

bool Component::hitsSelf(Vec2) const
{
	return opaqueFlag;
}

Component* Component::hitTest(Vec2 point)
{
	// The point arrives in the parent's content space. A hidden or untouchable component takes its
	// whole subtree out of the test.
	if (!shown() || !touchableFlag)
		return nullptr;
	Vec2 local = localTransform().inverse().apply(point);
	bool inside = local.x >= 0 && local.y >= 0 && local.x < sizeW && local.y < sizeH;
	// Only a clipping component rejects outside points at once; without clipping, children that
	// stick out can still be hit.
	if (clipFlag && !inside)
		return nullptr;
	Vec2 off = contentOffset();
	Vec2 inner{local.x - off.x, local.y - off.y};
	for (std::size_t i = children.size(); i-- > 0;) {
		if (Component* hit = children[i]->hitTest(inner))
			return hit;
	}
	if (inside && hitsSelf(local))
		return this;
	return nullptr;
}

void Component::update(float dt)
{
	if (partsAwake) {
		// Indexed rather than iterated, so a list that grows during an update does not invalidate
		// the loop.
		for (std::size_t i = 0; i < controllerList.size(); ++i)
			controllerList[i]->update(dt);
		for (std::size_t i = 0; i < transitionList.size(); ++i)
			transitionList[i]->update(dt);
		if (scroller)
			scroller->update(dt);
		// Nothing here moves again until a transition plays or the scroller is set moving,
		// and both of those wake this component.
		bool running = scroller && scroller->moving();
		for (std::size_t i = 0; i < transitionList.size() && !running; ++i)
			running = transitionList[i]->playing();
		if (!running) {
			partsAwake = false;
			// Gives back the one that wakeFrameUpdates added; flag and count must change together,
			// or the next wake would leave the count wrong.
			addUpdaters(-1);
		}
	}
	// Index walk with a live bound: handlers may remove children while we run.
	for (std::size_t i = 0; i < children.size(); ++i)
		if (children[i]->updaters > 0)
			children[i]->update(dt);
}

void Component::draw(Canvas& canvas, const DrawState& parentState)
{
	if (!shown() || alphaValue <= 0)
		return;
	DrawState state;
	state.transform = parentState.transform * localTransform();
	// Alpha multiplies down the tree, so 0.5 inside 0.5 draws at 0.25, while one grey ancestor
	// greys everything below it.
	state.alpha = parentState.alpha * alphaValue;
	state.gray = parentState.gray || grayedFlag;
	if (cacheFlag)
		canvas.beginLayer(this);
	canvas.setTransform(state.transform);
	drawSelf(canvas, state);
	Rect clip;
	if (clipFlag) {
		clip = state.transform.applyBounds({0, 0, sizeW, sizeH});
		canvas.pushClip(clip);
	}
	Vec2 off = contentOffset();
	DrawState inner = state;
	// Only the children get the scrolled transform; this component's own picture and its overlay
	// keep the unscrolled one.
	inner.transform = state.transform * Affine::translation(off.x, off.y);
	for (std::size_t i = 0; i < children.size(); ++i) {
		Component* c = children[i].get();
		// Children wholly outside a clip are skipped: long scrolled lists stay cheap.
		if (scroller && !c->rotationDegrees && c->sizeW > 0 && c->sizeH > 0) {
			// Rotated children and those without a size never come here, as this simple box would
			// not show where they or their contents draw.
			Rect b = inner.transform.applyBounds(
				{c->posX - (c->pivotAnchor ? c->pivotPoint.x * c->sizeW : 0),
					c->posY - (c->pivotAnchor ? c->pivotPoint.y * c->sizeH : 0), c->sizeW * c->scaleXY.x,
					c->sizeH * c->scaleXY.y});
			if (b.intersect(clip).empty())
				continue;
		}
		c->draw(canvas, inner);
	}
	// The children have set transforms of their own, so this one is put back before the scroll bar
	// is drawn.
	canvas.setTransform(state.transform);
	drawOverlay(canvas, state);
	if (clipFlag)
		canvas.popClip();
	if (cacheFlag)
		canvas.endLayer();
}

void Component::drawSelf(Canvas&, const DrawState&)
{
}

void Component::drawOverlay(Canvas& canvas, const DrawState& state)
{
	if (scroller)
		scroller->drawScrollBar(canvas, state);
}

void Component::onSizeChanged(float, float)
{
}

void Component::onChildChanged(Component*)
{
}

} // namespace toolkit
