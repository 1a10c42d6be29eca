/*
 * Shows one of a list of captions and lets the player pick another from a popup. The combo owns
 * the drop-down panel and lends it to the root while open, so it must be hidden there before it is
 * destroyed. openDropdown builds the panel on first use, and later openings reuse it until
 * setItems throws it away. A click on a row goes through choose, which raises onChanged;
 * setSelectedIndex and setItems change the caption without that event.
 */
#include "toolkit/ComboBox.h"

#include "toolkit/Graph.h"
#include "toolkit/List.h"
#include "toolkit/Root.h"
#include "toolkit/Text.h"

#include <algorithm>

namespace toolkit {

ComboBox::ComboBox()
{
	onClick.add([this](Event&) {
		if (open)
			closeDropdown();
		else
			openDropdown();
	});
}

ComboBox::~ComboBox()
{
	// The root draws the open drop-down without owning it.
	if (open && dropdown) {
		if (Root* r = root())
			r->hidePopup(dropdown.get());
	}
}

void ComboBox::setItems(std::vector<std::string> newCaptions, std::vector<std::string> newValues)
{
	// Closing comes first because the root still refers to the panel that the reset below
	// destroys.
	closeDropdown();
	captions = std::move(newCaptions);
	values = std::move(newValues);
	// Keeps both lists the same length, so value() can use the selected index on either; missing
	// values become empty strings.
	values.resize(captions.size());
	dropdown.reset();
	if (selected >= static_cast<int>(captions.size()))
		selected = -1;
	if (selected < 0 && !captions.empty())
		setSelectedIndex(0);
	else
		setText(selected >= 0 ? captions[static_cast<std::size_t>(selected)] : std::string());
}

void ComboBox::setSelectedIndex(int index)
{
	// -1 is valid and clears the caption; any other index out of range leaves the selection as it
	// was.
	if (index < -1 || index >= static_cast<int>(captions.size()))
		return;
	selected = index;
	setText(index >= 0 ? captions[static_cast<std::size_t>(index)] : std::string());
}

std::string ComboBox::value() const
{
	return selected >= 0 ? values[static_cast<std::size_t>(selected)] : std::string();
}

bool ComboBox::dropdownOpen() const
{
	return open;
}

void ComboBox::buildDropdown()
{
	// Rows as tall as the box itself, so a package sets the look by the
	// combo's own size and title style.
	float rowHeight = std::max(20.0f, height());
	auto panel = std::make_unique<Component>();
	panel->setOpaque(true);
	// With 12 captions, 8 visible rows and a box 30 high, the panel is 240 high.
	int shown = std::min(static_cast<int>(captions.size()), std::max(1, visibleItemCount));
	panel->setSize(width(), rowHeight * static_cast<float>(shown));
	auto bg = std::make_unique<Graph>();
	bg->setSize(panel->width(), panel->height());
	bg->setColor({255, 255, 255, 245});
	bg->setLine(1, {120, 120, 120, 255});
	panel->addChild(std::move(bg));
	auto list = std::make_unique<List>();
	list->setName("list");
	list->setSize(panel->width(), panel->height());
	list->setScrolling(false, false);
	Text* title = titleText();
	for (std::size_t i = 0; i < captions.size(); ++i) {
		auto row = std::make_unique<Component>();
		row->setOpaque(true);
		row->setName(std::to_string(i));
		row->setSize(panel->width(), rowHeight);
		auto t = std::make_unique<Text>();
		t->setName("title");
		t->setSize(panel->width() - 16, rowHeight);
		t->setPosition(8, 0);
		t->setVerticalAlign(Text::VAlign::Middle);
		t->setFontSize(title ? title->fontSize() : 24);
		t->setColor(Color::black());
		t->setSingleLine(true);
		t->setEllipsis(true);
		// Hit testing must pass over the text and land on the opaque row behind it.
		t->setTouchable(false);
		t->setText(captions[i]);
		row->addChild(std::move(t));
		list->addChild(std::move(row));
	}
	list->ensureLayout();
	list->onClickItem.add([this](Event& e) { choose(e.index); });
	panel->addChild(std::move(list));
	dropdown = std::move(panel);
}

void ComboBox::openDropdown()
{
	Root* r = root();
	if (!r || captions.empty())
		return;
	if (!dropdown)
		buildDropdown();
	Rect box = rootBounds();
	// In a root 720 high, a box from 600 to 640 with a panel 240 high would reach 880, so the
	// panel goes up to y = 360.
	float y = box.bottom();
	// Open upwards when there is no room below.
	if (y + dropdown->height() > r->height())
		y = std::max(0.0f, box.y - dropdown->height());
	dropdown->setPosition(box.x, y);
	open = true;
	// The callback can outlive this combo, so it tests the lifetime token before touching the
	// member.
	std::weak_ptr<const int> alive = lifetime();
	r->showPopup(*dropdown, [this, alive] {
		if (!alive.expired())
			open = false;
	});
}

void ComboBox::closeDropdown()
{
	if (!open)
		return;
	if (Root* r = root())
		r->hidePopup(dropdown.get());
	open = false;
}

Component* ComboBox::dropdownRow(int index) const
{
	if (!open || !dropdown)
		return nullptr;
	Component* list = dropdown->child("list");
	return list ? list->childAt(static_cast<std::size_t>(index)) : nullptr;
}

void ComboBox::choose(int index)
{
	closeDropdown();
	// Choosing the current row again just closes the popup, with no event.
	if (index == selected)
		return;
	setSelectedIndex(index);
	Event e;
	e.target = this;
	e.sender = this;
	onChanged.dispatch(e);
}

} // namespace toolkit
