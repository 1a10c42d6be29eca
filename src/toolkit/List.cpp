/*
 * Fills a container with item components, recycled through pools keyed by url, and lays them out
 * as a column, row or grid. In plain mode each item has its own child. In virtual mode only the
 * indexes in view have one, and shownIndex records which index each child shows, so the two must
 * grow and shrink together. Changes to children or size only set dirty, and the next update or
 * ensureLayout does the work. Clicks on items update the selection first and are then sent on
 * through onClickItem.
 */
#include "toolkit/List.h"

#include "toolkit/Button.h"
#include "toolkit/PackageResolver.h"
#include "toolkit/ScrollPane.h"

#include <platform/Log.h>

#include <algorithm>
#include <cmath>

namespace toolkit {

List::List()
{
	setOpaque(true);
	onClick.add([this](Event& e) { clicked(e); });
}

List::~List() = default;

void List::setScrolling(bool horizontal, bool pageMode)
{
	ScrollPane* pane = enableScrolling();
	pane->direction = horizontal ? ScrollPane::Direction::Horizontal : ScrollPane::Direction::Vertical;
	pane->pageMode = pageMode;
	// An unforced refresh, so scrolling renders only the items that come into view.
	pane->onScroll.add([this](ScrollPane&) {
		if (virtualMode)
			refreshVirtual(false);
	});
}

void List::setVirtual(bool value)
{
	if (value && !scrollPane())
		setScrolling(layout == Layout::Row, false);
	// The two modes match children to indexes differently, so the children are pooled and rebuilt
	// from count. Items added by hand with addItemFromPool are not in count and do not come back.
	removeChildrenToPool();
	virtualMode = value;
	setNumItems(count);
}

int List::numItems() const
{
	return virtualMode ? count : static_cast<int>(numChildren());
}

std::string List::urlFor(int index) const
{
	if (itemProvider) {
		std::string url = itemProvider(index);
		if (!url.empty())
			return url;
	}
	return defaultItem;
}

// Reuses a pooled item when there is one for this url. The caller records the url in itemUrl, and
// created rises only when a new component is made.
std::unique_ptr<Component> List::takeFromPool(const std::string& url)
{
	auto it = pool.find(url);
	if (it != pool.end() && !it->second.empty()) {
		std::unique_ptr<Component> item = std::move(it->second.back());
		it->second.pop_back();
		return item;
	}
	PackageResolver* r = resolver ? resolver : PackageResolver::global();
	std::unique_ptr<Component> item = r ? r->create(url) : nullptr;
	if (!item) {
		platform::Log::warning("UI", "list {0}: no item component {1}", name(), url);
		// An empty cell keeps indexes and counts right even when the item is missing.
		item = std::make_unique<Component>();
	}
	++created;
	return item;
}

Component* List::addItemFromPool(const std::string& url)
{
	std::string u = url.empty() ? defaultItem : url;
	std::unique_ptr<Component> item = takeFromPool(u);
	itemUrl[item.get()] = u;
	item->setVisible(true);
	dirty = true;
	return addChild(std::move(item));
}

void List::removeChildToPool(Component* item)
{
	std::unique_ptr<Component> held = removeChild(item);
	if (!held)
		return;
	// An item with no recorded url is filed under the default one. The entry is erased because the
	// map is keyed by pointer and pooled items are not tracked in it.
	std::string url = itemUrl.count(held.get()) ? itemUrl[held.get()] : defaultItem;
	itemUrl.erase(held.get());
	pool[url].push_back(std::move(held));
	dirty = true;
}

void List::removeChildrenToPool()
{
	while (numChildren() > 0)
		removeChildToPool(childAt(numChildren() - 1));
	shownIndex.clear();
}

std::size_t List::poolSize() const
{
	std::size_t n = 0;
	for (const auto& [url, items] : pool)
		n += items.size();
	return n;
}

void List::setNumItems(int value)
{
	value = std::max(0, value);
	if (virtualMode) {
		count = value;
		// Selected indexes at or past the new count are dropped: a count of 5 removes 5 and above.
		selected.erase(selected.lower_bound(count), selected.end());
		refreshVirtual(true);
		return;
	}
	count = value;
	// Items whose url changed with the provider go back to the pool first.
	while (static_cast<int>(numChildren()) > value)
		removeChildToPool(childAt(numChildren() - 1));
	// A child with the wrong url is replaced at the same index, so its neighbours stay in place. A
	// null from childAt means the list is still too short, and an item is appended.
	for (int i = 0; i < value; ++i) {
		Component* item = childAt(static_cast<std::size_t>(i));
		std::string url = urlFor(i);
		if (item && itemUrl[item] != url) {
			removeChildToPool(item);
			std::unique_ptr<Component> fresh = takeFromPool(url);
			itemUrl[fresh.get()] = url;
			addChildAt(std::move(fresh), static_cast<std::size_t>(i));
		} else if (!item) {
			addItemFromPool(url);
		}
	}
	// A second pass, so the renderer runs once the items stand at their final indexes.
	for (int i = 0; i < value; ++i) {
		Component* item = childAt(static_cast<std::size_t>(i));
		applySelection(*item, i);
		if (itemRenderer)
			itemRenderer(i, *item);
	}
	dirty = true;
	layoutItems();
}

void List::refreshVirtualList()
{
	refreshVirtual(true);
}

Component* List::itemAt(int index) const
{
	if (!virtualMode)
		return childAt(static_cast<std::size_t>(std::max(0, index)));
	// Recycling leaves children out of index order, so the index is searched for. One outside the
	// built range gives null.
	for (std::size_t i = 0; i < shownIndex.size(); ++i) {
		if (shownIndex[i] == index)
			return childAt(i);
	}
	return nullptr;
}

int List::itemIndexOf(const Component* item) const
{
	int child = childIndex(item);
	if (child < 0)
		return -1;
	if (!virtualMode)
		return child;
	return static_cast<std::size_t>(child) < shownIndex.size() ? shownIndex[static_cast<std::size_t>(child)] : -1;
}

Vec2 List::itemSize() const
{
	if (virtualItemSize.x > 0 || virtualItemSize.y > 0)
		return virtualItemSize;
	return {};
}

int List::gridColumns() const
{
	if (columns > 0)
		return columns;
	Vec2 s = virtualMode ? itemSize() : (numChildren() ? childAt(0)->size() : Vec2{});
	if (s.x <= 0)
		return 1;
	// The last column has no gap after it, hence the gap added to the width: width 320 with cells
	// of 100 and gap 10 gives 330 / 110 = 3 columns.
	return std::max(1, static_cast<int>(std::floor((width() + columnGap) / (s.x + columnGap))));
}

// Computes an item's place from its index alone, so it works for items that have no child. In a
// grid of 3 columns, index 7 falls in column 1 of row 2.
Rect List::virtualRect(int index) const
{
	Vec2 s = itemSize();
	switch (layout) {
	case Layout::Column: return {0, index * (s.y + lineGap), s.x, s.y};
	case Layout::Row: return {index * (s.x + columnGap), 0, s.x, s.y};
	case Layout::Grid: {
		int cols = gridColumns();
		return {(index % cols) * (s.x + columnGap), (index / cols) * (s.y + lineGap), s.x, s.y};
	}
	}
	return {};
}

// Works out the range of indexes in view, matches the number of children to it, then gives each
// child an index. With force, the children are rendered again even if their index stays the same.
void List::refreshVirtual(bool force)
{
	if (virtualItemSize.x <= 0 && virtualItemSize.y <= 0 && count > 0) {
		// The first item built tells the size of all of them.
		std::unique_ptr<Component> probe = takeFromPool(defaultItem);
		virtualItemSize = probe->size();
		// The probe goes into the pool, so the loop below can use it as a real item.
		pool[defaultItem].push_back(std::move(probe));
	}
	Vec2 s = itemSize();
	int cols = layout == Layout::Grid ? gridColumns() : 1;
	// Rounds up: 7 items in 3 columns need 3 rows.
	int rows = cols > 0 ? (count + cols - 1) / cols : 0;
	switch (layout) {
	case Layout::Column: extent = {s.x, count > 0 ? count * s.y + (count - 1) * lineGap : 0}; break;
	case Layout::Row: extent = {count > 0 ? count * s.x + (count - 1) * columnGap : 0, s.y}; break;
	case Layout::Grid:
		extent = {cols * s.x + (cols - 1) * columnGap, rows > 0 ? rows * s.y + (rows - 1) * lineGap : 0};
		break;
	}
	ScrollPane* pane = scrollPane();
	Vec2 pos = pane ? pane->position() : Vec2{};
	if (pane) {
		// A shrinking list must not leave the view past its end.
		Vec2 m = pane->maxPosition();
		if (pos.x > m.x || pos.y > m.y)
			pane->setPosition(pos);
		pos = pane->position();
	}
	// This empty range makes needed 0 for an empty list, which sends the children to the pool.
	int first = 0, last = -1;
	if (count > 0) {
		if (layout == Layout::Row) {
			float step = s.x + columnGap;
			first = step > 0 ? static_cast<int>(std::floor(pos.x / step)) : 0;
			last = step > 0 ? static_cast<int>(std::floor((pos.x + width()) / step)) : count - 1;
		} else {
			// With a step of 50, a position of 120 and a height of 200, the rows are 2 to 6. In a
			// grid of 3 columns that becomes indexes 6 to 20.
			float step = s.y + lineGap;
			int firstRow = step > 0 ? static_cast<int>(std::floor(pos.y / step)) : 0;
			int lastRow = step > 0 ? static_cast<int>(std::floor((pos.y + height()) / step)) : rows - 1;
			first = firstRow * cols;
			last = (lastRow + 1) * cols - 1;
		}
		// Keeps the range inside the list when the position lies before its start or the last row
		// is not full.
		first = std::clamp(first, 0, count - 1);
		last = std::clamp(last, first, count - 1);
	}
	int needed = last - first + 1;
	while (static_cast<int>(numChildren()) > needed) {
		removeChildToPool(childAt(numChildren() - 1));
		shownIndex.pop_back();
	}
	while (static_cast<int>(numChildren()) < needed) {
		addItemFromPool(defaultItem);
		// -1 matches no index, so a new child is sure to be rendered.
		shownIndex.push_back(-1);
	}
	// Reuse the items that already show an index in the new range, so a small
	// scroll re-renders only the items that came into view.
	std::vector<int> wanted;
	for (int i = first; i <= last; ++i)
		wanted.push_back(i);
	std::vector<bool> kept(static_cast<std::size_t>(needed), false);
	std::vector<int> newIndex(static_cast<std::size_t>(needed), -1);
	// Going from 2..6 to 3..7, the children showing 3 to 6 keep their index and the one that
	// showed 2 is given 7.
	for (int c = 0; c < needed; ++c) {
		int shown = shownIndex[static_cast<std::size_t>(c)];
		if (!force && shown >= first && shown <= last) {
			newIndex[static_cast<std::size_t>(c)] = shown;
			kept[static_cast<std::size_t>(shown - first)] = true;
		}
	}
	std::size_t next = 0;
	for (int c = 0; c < needed; ++c) {
		if (newIndex[static_cast<std::size_t>(c)] >= 0)
			continue;
		// This cannot run off the end: no index is held twice, so there are as many free indexes
		// as children without one.
		while (kept[next])
			++next;
		newIndex[static_cast<std::size_t>(c)] = wanted[next];
		kept[next] = true;
	}
	// While set, onChildChanged does not mark the list dirty for moves made here or for changes
	// made by the renderer.
	laying = true;
	for (int c = 0; c < needed; ++c) {
		Component* item = childAt(static_cast<std::size_t>(c));
		int index = newIndex[static_cast<std::size_t>(c)];
		Rect r = virtualRect(index);
		item->setPosition(r.x, r.y);
		if (shownIndex[static_cast<std::size_t>(c)] != index || force) {
			shownIndex[static_cast<std::size_t>(c)] = index;
			applySelection(*item, index);
			if (itemRenderer)
				itemRenderer(index, *item);
		}
	}
	laying = false;
	dirty = false;
}

void List::layoutItems()
{
	// Virtual items are placed by refreshVirtual; laying blocks a nested call.
	if (virtualMode || laying)
		return;
	laying = true;
	float x = 0, y = 0, rowHeight = 0;
	extent = {};
	int cols = layout == Layout::Grid ? gridColumns() : 1;
	int column = 0;
	for (std::size_t i = 0; i < numChildren(); ++i) {
		Component* item = childAt(i);
		if (!item->shown())
			continue;
		switch (layout) {
		case Layout::Column:
			item->setPosition(item->x(), y);
			y += item->height() + lineGap;
			extent.x = std::max(extent.x, item->x() + item->width());
			// The gap after the last item is not part of the extent.
			extent.y = y - lineGap;
			break;
		case Layout::Row:
			item->setPosition(x, item->y());
			x += item->width() + columnGap;
			extent.x = x - columnGap;
			extent.y = std::max(extent.y, item->y() + item->height());
			break;
		case Layout::Grid:
			// The row wraps before the next item is placed, so a full last row adds no empty one.
			// The tallest item sets the row's height.
			if (column == cols) {
				column = 0;
				x = 0;
				y += rowHeight + lineGap;
				rowHeight = 0;
			}
			item->setPosition(x, y);
			x += item->width() + columnGap;
			rowHeight = std::max(rowHeight, item->height());
			extent.x = std::max(extent.x, x - columnGap);
			extent.y = y + rowHeight;
			++column;
			break;
		}
	}
	laying = false;
	dirty = false;
}

void List::ensureLayout()
{
	if (virtualMode)
		refreshVirtual(false);
	else
		layoutItems();
}

Vec2 List::contentExtent() const
{
	return extent;
}

void List::update(float dt)
{
	// Several changes since the last update cost one layout, done before the children update.
	if (dirty)
		ensureLayout();
	Component::update(dt);
}

void List::onChildChanged(Component*)
{
	if (!laying)
		dirty = true;
}

void List::onSizeChanged(float, float)
{
	dirty = true;
}

void List::applySelection(Component& item, int index)
{
	// Items that are not buttons show no selection.
	if (auto* button = dynamic_cast<Button*>(&item))
		button->setSelected(selected.count(index) != 0);
}

int List::selectedIndex() const
{
	// With several selected, this is the lowest index.
	return selected.empty() ? -1 : *selected.begin();
}

void List::setSelectedIndex(int index)
{
	selected.clear();
	// An index out of range leaves nothing selected, which clearSelection relies on.
	if (index >= 0 && index < numItems())
		selected.insert(index);
	// Only existing children are updated; virtual items out of view get their state when
	// refreshVirtual renders them.
	for (std::size_t c = 0; c < numChildren(); ++c) {
		int i = itemIndexOf(childAt(c));
		if (i >= 0)
			applySelection(*childAt(c), i);
	}
}

void List::clearSelection()
{
	setSelectedIndex(-1);
}

void List::clicked(Event& e)
{
	Component* item = e.target;
	// The click may land deep inside an item, so climb to the direct child of the list. A click on
	// the list itself ends at null.
	while (item && item->parent() != this)
		item = item->parent();
	if (!item)
		return;
	int index = itemIndexOf(item);
	if (index < 0)
		return;
	if (selection == Selection::Single) {
		setSelectedIndex(index);
	} else if (selection == Selection::Multiple) {
		if (selected.count(index))
			selected.erase(index);
		else
			selected.insert(index);
		applySelection(*item, index);
	}
	// A copy, so the original event keeps its sender and stopped flag. Clearing stopped here lets
	// the new dispatch start afresh.
	Event itemEvent = e;
	itemEvent.sender = this;
	itemEvent.index = index;
	itemEvent.item = item;
	itemEvent.stopped = false;
	onClickItem.dispatch(itemEvent);
}

void List::scrollToView(int index, bool animated, bool setFirst)
{
	ScrollPane* pane = scrollPane();
	if (!pane || index < 0 || index >= numItems())
		return;
	// Pending changes are laid out first, or the rectangle could come from old positions.
	ensureLayout();
	Rect r;
	if (virtualMode) {
		r = virtualRect(index);
	} else {
		Component* item = childAt(static_cast<std::size_t>(index));
		r = {item->x(), item->y(), item->width(), item->height()};
	}
	pane->scrollToView(r, animated, setFirst);
}

} // namespace toolkit
