#include "Helpers.h"

#include <toolkit/Button.h>
#include <toolkit/List.h>
#include <toolkit/PackageResolver.h>
#include <toolkit/ScrollPane.h>

#include <gtest/gtest.h>

#include <map>

using namespace toolkit;
using testing_toolkit::make;

namespace {

// Builds 100 x 50 cells (buttons) for any address; counts what it built.
class CellFactory : public PackageResolver {
public:
	ItemKind itemKind(std::string_view) const override { return ItemKind::Component; }
	const Picture* picture(std::string_view) const override { return nullptr; }
	std::unique_ptr<Component> create(std::string_view url) const override
	{
		++built;
		auto b = make<Button>(std::string(url), 0, 0, 100, 50);
		return b;
	}
	mutable int built = 0;
};

} // namespace

TEST(List, VirtualListBuildsOnlyWhatIsInViewAndReusesItemsWhileScrolling)
{
	CellFactory factory;
	Root root;
	auto* list = root.add(make<List>("List_item", 0, 0, 100, 200));
	list->setResolver(&factory);
	list->defaultItem = "ui://03_Bag/Cell";
	std::map<int, int> renders;
	list->itemRenderer = [&](int index, Component& item) {
		++renders[index];
		item.data = index;
	};
	list->setVirtual(true);
	list->setNumItems(1000);
	// 200 px of 50 px cells: 4 in view plus the one coming in.
	EXPECT_EQ(list->numChildren(), 5u);
	EXPECT_EQ(list->contentExtent(), (Vec2{100, 50000}));
	int builtAfterFill = factory.built;
	EXPECT_LE(builtAfterFill, 6);

	list->scrollPane()->setPosition({0, 75});
	EXPECT_EQ(list->itemAt(1)->position(), (Vec2{0, 50}));
	// Scrolling by a cell and a half re-renders only the cells that came in.
	EXPECT_EQ(renders[1], 1);
	EXPECT_EQ(renders[5], 1);
	EXPECT_EQ(renders[0], 1);

	for (int y = 0; y <= 49800; y += 37)
		list->scrollPane()->setPosition({0, static_cast<float>(y)});
	EXPECT_EQ(factory.built, builtAfterFill);
	EXPECT_LE(list->numChildren(), 5u);
	EXPECT_EQ(std::any_cast<int>(list->itemAt(999)->data), 999);
	EXPECT_EQ(list->itemAt(0), nullptr);

	// Shrinking the list pulls the view back inside it.
	list->setNumItems(10);
	EXPECT_FLOAT_EQ(list->scrollPane()->position().y, 300);
	EXPECT_EQ(factory.built, builtAfterFill);
}

TEST(List, PoolsItemsSelectsOnClickAndScrollsToAnItem)
{
	CellFactory factory;
	Root root;
	auto* list = root.add(make<List>("List_hero", 0, 0, 320, 200));
	list->setResolver(&factory);
	list->defaultItem = "ui://03_Bag/Cell";
	list->layout = List::Layout::Grid;
	list->columnGap = 10;
	list->lineGap = 10;
	list->setScrolling(false, false);
	list->setNumItems(7);
	// Three 100 px columns fit in 320 px with 10 px gaps.
	EXPECT_EQ(list->childAt(3)->position(), (Vec2{0, 60}));
	EXPECT_EQ(list->childAt(5)->position(), (Vec2{220, 60}));
	EXPECT_EQ(list->contentExtent(), (Vec2{320, 170}));

	list->setNumItems(2);
	EXPECT_EQ(list->poolSize(), 5u);
	list->setNumItems(6);
	EXPECT_EQ(factory.built, 7);
	EXPECT_EQ(list->poolSize(), 1u);

	int clickedIndex = -1;
	list->onClickItem.add([&](Event& e) { clickedIndex = e.index; });
	root.touchBegin(0, {230, 80});
	root.touchEnd(0, {230, 80});
	EXPECT_EQ(clickedIndex, 5);
	EXPECT_EQ(list->selectedIndex(), 5);
	EXPECT_TRUE(static_cast<Button*>(list->childAt(5))->selected());
	list->setSelectedIndex(1);
	EXPECT_FALSE(static_cast<Button*>(list->childAt(5))->selected());

	list->setNumItems(30);
	list->scrollToView(20);
	// Row 6 (items 18..20) spans 360..410: the least movement shows its bottom.
	EXPECT_FLOAT_EQ(list->scrollPane()->position().y, 210);
	list->scrollToView(3, false, true);
	EXPECT_FLOAT_EQ(list->scrollPane()->position().y, 60);
}
