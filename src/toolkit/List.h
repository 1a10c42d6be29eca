#pragma once

// A list of items built from one item component (or one per index through
// `itemProvider`): a column, a row, or a grid that fills rows left to right.
// Setting `numItems` makes or reuses that many items from the list's pool
// and calls `itemRenderer(index, item)` for each, so windows never build
// items by hand. A virtual list makes only the items in view (plus one) and
// re-renders them as the list scrolls, so a bag of a thousand items costs a
// screenful. Clicking an item selects it (none, single or multiple) and
// raises `onClickItem` with the index and the item.

#include "toolkit/Component.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace toolkit {

class PackageResolver;

class List : public Component {
public:
	enum class Layout { Column, Row, Grid };
	enum class Selection { None, Single, Multiple };

	List();
	~List() override;

	// Settings.
	Layout layout = Layout::Column;
	Selection selection = Selection::Single;
	int columns = 0;  // grid columns; 0 = as many as fit
	float lineGap = 0;
	float columnGap = 0;
	std::string defaultItem;
	std::function<void(int index, Component& item)> itemRenderer;
	std::function<std::string(int index)> itemProvider;
	void setResolver(PackageResolver* value) { resolver = value; }
	// Scrolls along the layout's axis; `pageMode` snaps to whole pages.
	void setScrolling(bool horizontal, bool pageMode);

	// Items.
	void setVirtual(bool value);
	bool isVirtual() const { return virtualMode; }
	int numItems() const;
	void setNumItems(int count);
	// Re-renders every item in view with the renderer.
	void refreshVirtualList();
	// The item component showing `index` (null when it is not built, virtual lists).
	Component* itemAt(int index) const;
	int itemIndexOf(const Component* item) const;
	// Non-virtual lists: add or remove single items through the pool.
	Component* addItemFromPool(const std::string& url = {});
	void removeChildToPool(Component* item);
	void removeChildrenToPool();
	std::size_t poolSize() const;
	// How many item components were ever built (pool reuse shows here).
	int createdCount() const { return created; }

	// Selection.
	int selectedIndex() const;
	void setSelectedIndex(int index);
	const std::set<int>& selectedIndices() const { return selected; }
	void clearSelection();

	// Scrolling to an item.
	void scrollToView(int index, bool animated = false, bool setFirst = false);

	// Lays items out now instead of at the next update.
	void ensureLayout();
	Vec2 contentExtent() const override;
	void update(float dt) override;

	Events onClickItem;

protected:
	void onChildChanged(Component* child) override;
	void onSizeChanged(float oldWidth, float oldHeight) override;

private:
	std::unique_ptr<Component> takeFromPool(const std::string& url);
	std::string urlFor(int index) const;
	void layoutItems();
	void refreshVirtual(bool force);
	Vec2 itemSize() const;
	int gridColumns() const;
	Rect virtualRect(int index) const;
	void applySelection(Component& item, int index);
	void clicked(Event& e);

private:
	PackageResolver* resolver = nullptr;
	std::map<std::string, std::vector<std::unique_ptr<Component>>> pool;
	std::map<const Component*, std::string> itemUrl;
	std::vector<int> shownIndex;  // virtual: item index each child shows
	std::set<int> selected;
	int count = 0;
	int created = 0;
	bool virtualMode = false;
	bool dirty = true;
	bool laying = false;
	Vec2 virtualItemSize;
	Vec2 extent;
};

} // namespace toolkit
