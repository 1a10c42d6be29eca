#pragma once

// The node of the retained UI tree and the plain container. A parent owns its
// children; children are found by name (`child`), by a path of names
// ("Lable_topInfo/Txt_watches", `find`) and typed (`get<Button>`, null on a
// miss or a wrong type). A component has a position relative to its parent,
// a size, a pivot, scale, rotation, alpha, visibility, touchability and an
// anchor that says how it follows its parent's size. It owns its controllers
// and transitions, may scroll its children, and carries the game record it
// shows in `data`.
//
// Windows look their children up once after building and keep the typed
// pointers; the tree never moves a child in memory.

#include "toolkit/Affine.h"
#include "toolkit/Color.h"
#include "toolkit/DelegateList.h"
#include "toolkit/Event.h"
#include "toolkit/Rect.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

class Canvas;
class Controller;
class Root;
class ScrollPane;
class Transition;

// How a child follows its parent's size changes.
struct Anchor {
	enum class Horizontal { Left, Right, Center, Stretch };
	enum class Vertical { Top, Bottom, Center, Stretch };
	Horizontal horizontal = Horizontal::Left;
	Vertical vertical = Vertical::Top;
};

// Accumulated drawing state handed down the tree.
struct DrawState {
	Affine transform;
	float alpha = 1;
	bool gray = false;
};

class Component {
public:
	using Events = DelegateList<Event&>;

	Component();
	virtual ~Component();
	Component(const Component&) = delete;
	Component& operator=(const Component&) = delete;

	// Identity.
	const std::string& name() const { return componentName; }
	void setName(std::string value);
	// Names from the topmost ancestor's child down to this one, "a/b/c".
	std::string path() const;

	// Tree.
	Component* parent() const { return parentPtr; }
	Component* addChild(std::unique_ptr<Component> child);
	Component* addChildAt(std::unique_ptr<Component> child, std::size_t index);
	template <class T>
	T* add(std::unique_ptr<T> child);
	std::unique_ptr<Component> removeChild(Component* child);
	void removeChildren();
	std::size_t numChildren() const { return children.size(); }
	Component* childAt(std::size_t index) const;
	int childIndex(const Component* child) const;
	void setChildIndex(Component* child, std::size_t index);
	bool isAncestorOf(const Component* other) const;
	Root* root();

	// Look-ups: a direct child by name, a descendant by a "/" path, typed.
	Component* child(std::string_view childName) const;
	Component* find(std::string_view path) const;
	template <class T>
	T* get(std::string_view path) const;

	// Geometry, relative to the parent.
	float x() const { return posX; }
	float y() const { return posY; }
	Vec2 position() const { return {posX, posY}; }
	void setPosition(float x, float y);
	float width() const { return sizeW; }
	float height() const { return sizeH; }
	Vec2 size() const { return {sizeW, sizeH}; }
	void setSize(float width, float height);
	Vec2 pivot() const { return pivotPoint; }
	// With `asAnchor` the position names where the pivot lies, not the top-left.
	void setPivot(float px, float py, bool asAnchor = false);
	bool pivotIsAnchor() const { return pivotAnchor; }
	Vec2 scale() const { return scaleXY; }
	void setScale(float sx, float sy);
	float rotation() const { return rotationDegrees; }
	void setRotation(float degrees);
	const Anchor& anchor() const { return anchorRule; }
	void setAnchor(Anchor value) { anchorRule = value; }
	// Centres this component in its parent.
	void center();

	// Look.
	float alpha() const { return alphaValue; }
	void setAlpha(float value);
	bool visible() const { return visibleFlag; }
	void setVisible(bool value);
	// Visible and not hidden by a controller's visibility binding.
	bool shown() const { return visibleFlag && gearsHiding == 0; }
	bool onStage() const;
	bool touchable() const { return touchableFlag; }
	void setTouchable(bool value) { touchableFlag = value; }
	bool grayed() const { return grayedFlag; }
	virtual void setGrayed(bool value);
	// A button or a list catches touches on its whole rectangle; a plain
	// container only where a child is hit.
	bool opaque() const { return opaqueFlag; }
	void setOpaque(bool value) { opaqueFlag = value; }
	bool clipsChildren() const { return clipFlag; }
	void setClipsChildren(bool value) { clipFlag = value; }
	// This subtree is drawn as one cached layer (Canvas::beginLayer): the canvas may put back
	// the pixels it drew last time when every call the subtree makes is the same again. Worth
	// it for a part that costs much to draw and seldom changes, like the office's floor.
	bool drawCached() const { return cacheFlag; }
	void setDrawCached(bool value) { cacheFlag = value; }
	bool draggable() const { return draggableFlag; }
	void setDraggable(bool value) { draggableFlag = value; }

	// Texts, icons and colours, so bindings and windows can set them on any
	// kind of component; containers without such a thing ignore them.
	virtual std::string text() const;
	virtual void setText(std::string value);
	virtual std::string icon() const;
	virtual void setIcon(std::string url);
	virtual Color color() const;
	virtual void setColor(Color value);
	// A text from the language table by its id. It is shown now and again after
	// every language change (`retranslate`), as long as nothing has put another
	// text in its place since.
	void setTextId(int32_t id);
	int32_t textId() const { return textKey; }
	// Shows this subtree's text ids in the current language.
	void retranslate();

	// Controllers and transitions owned by this component.
	Controller* addController(std::unique_ptr<Controller> controller);
	Controller* controller(std::string_view controllerName) const;
	const std::vector<std::unique_ptr<Controller>>& controllers() const { return controllerList; }
	Transition* addTransition(std::unique_ptr<Transition> transition);
	Transition* transition(std::string_view transitionName) const;
	const std::vector<std::unique_ptr<Transition>>& transitions() const { return transitionList; }

	// Scrolling children (lists and scroll panes). Null when not scrolling.
	ScrollPane* scrollPane() const { return scroller.get(); }
	ScrollPane* enableScrolling();
	// The extent of the children, for scroll panes that measure their content.
	virtual Vec2 contentExtent() const;

	// Coordinates.
	Affine localTransform() const;
	Affine worldTransform() const;
	Vec2 rootToLocal(Vec2 point) const;
	Vec2 localToRoot(Vec2 point) const;
	// This component's rectangle in root coordinates (bounds when rotated).
	Rect rootBounds() const;

	// The deepest touchable component under `point` (parent coordinates).
	virtual Component* hitTest(Vec2 point);
	// Whether a point inside the rectangle (local) hits this component itself.
	virtual bool hitsSelf(Vec2 local) const;

	// Per frame: controllers' tweens, transitions, scrolling, then children.
	// Subtrees with nothing of that kind are skipped (see wantFrameUpdates).
	virtual void update(float dt);
	// One of this component's transitions started playing or its scroller started moving:
	// update reaches it again until all of them are still. A still tree costs nothing a frame.
	void wakeFrameUpdates();
	void draw(Canvas& canvas, const DrawState& parentState);

	// A lifetime token: expires when this component is destroyed, so tweens and
	// the root can hold a component weakly.
	std::weak_ptr<const int> lifetime() const { return life; }

	// Used by controller bindings: a closed visibility gate hides the component.
	void setGearGate(bool& gate, bool open);

	// Events. Touch events bubble; click follows a begin and end on the same
	// component without a scroll or a long press in between.
	Events onTouchBegin;
	Events onTouchMove;
	Events onTouchEnd;
	Events onClick;
	Events onLongPress;
	Events onRollOver;
	Events onRollOut;
	Events onDragStart;
	Events onDragMove;
	Events onDragEnd;
	Events onDrop;
	Events onGearStop;

	// The game record this component shows (a streamer, an item, a slot).
	std::any data;

protected:
	virtual void drawSelf(Canvas& canvas, const DrawState& state);
	virtual void drawOverlay(Canvas& canvas, const DrawState& state);
	virtual void onSizeChanged(float oldWidth, float oldHeight);
	virtual void onChildChanged(Component* child);
	// Children are drawn and hit-tested shifted by this (scrolling).
	Vec2 contentOffset() const;
	Root* cachedRoot() const;
	// This component has work in a frame (a transition, a controller, scrolling, or an update
	// of its own, which any kind but the plain ones is taken to have); a subtree with none of
	// it is not walked every frame.
	void wantFrameUpdates();

private:
	void attachTo(Component* parent);
	void addUpdaters(std::ptrdiff_t delta);
	void forgetSubtree(Component* subtree);

private:
	std::string componentName;
	Component* parentPtr = nullptr;
	std::vector<std::unique_ptr<Component>> children;
	std::vector<std::unique_ptr<Controller>> controllerList;
	std::vector<std::unique_ptr<Transition>> transitionList;
	std::unique_ptr<ScrollPane> scroller;
	// Components in this subtree (itself included) that update wants to reach.
	std::ptrdiff_t updaters = 0;
	bool ownUpdates = false;
	// Transitions or scrolling may be running here (cleared by update once they are all still).
	bool partsAwake = false;
	std::shared_ptr<int> life;
	float posX = 0;
	float posY = 0;
	float sizeW = 0;
	float sizeH = 0;
	Vec2 pivotPoint;
	Vec2 scaleXY{1, 1};
	float rotationDegrees = 0;
	float alphaValue = 1;
	int gearsHiding = 0;
	Anchor anchorRule;
	bool pivotAnchor = false;
	bool visibleFlag = true;
	bool touchableFlag = true;
	bool grayedFlag = false;
	bool opaqueFlag = false;
	bool clipFlag = false;
	bool cacheFlag = false;
	bool draggableFlag = false;
	int32_t textKey = 0;
	std::string textKeyShown;
};

template <class T>
T* Component::add(std::unique_ptr<T> child)
{
	T* raw = child.get();
	addChild(std::move(child));
	return raw;
}

template <class T>
T* Component::get(std::string_view path) const
{
	return dynamic_cast<T*>(find(path));
}

} // namespace toolkit
