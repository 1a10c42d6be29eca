#pragma once

// A controller: a named set of pages, one selected at a time, that a window
// switches with `setSelectedIndex` or `setSelectedPage`. Bindings ("gears")
// tie a child's property to the pages: its visibility, position, size, look
// (alpha, rotation, grey, touchable), text, colour or icon take the value the
// selected page names, or the child's authored value on the other pages.
// Position and size bindings may tween; the child then raises `onGearStop`
// when it arrives.

#include "toolkit/Color.h"
#include "toolkit/DelegateList.h"
#include "toolkit/Ease.h"
#include "toolkit/Rect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

class Component;

enum class GearProperty { Visible, Position, Size, Look, Text, Color, Icon, Touchable };

struct GearValue {
	Vec2 vec;
	float alpha = 1;
	float rotation = 0;
	bool grayed = false;
	bool touchable = true;
	bool visible = true;
	std::string text;
	// A text gear's value from the language table (0: `text` as it stands).
	int32_t textId = 0;
	Color color;

	// The current value of `property` on `target`.
	static GearValue read(const Component& target, GearProperty property);
};

struct Gear {
	Component* target = nullptr;
	GearProperty property = GearProperty::Visible;
	std::vector<std::optional<GearValue>> pages;  // by page index
	GearValue otherwise;                          // pages without a value
	bool tween = false;
	float duration = 0.3f;
	Ease ease = Ease::QuadOut;
	// Internal state: the visibility gate, and the running tween.
	bool gateOpen = true;
	uint64_t tweenId = 0;
};

class Controller {
public:
	Controller(std::string name, std::vector<std::string> pageNames);

	// Pages.
	const std::string& name() const { return controllerName; }
	int pageCount() const { return static_cast<int>(pages.size()); }
	const std::string& pageName(int index) const;
	int pageIndex(std::string_view pageName) const;

	// Selection. An index or name that is not a page is refused (false) and
	// the page stays; selecting the current page changes nothing.
	int selectedIndex() const { return selected; }
	int previousIndex() const { return previous; }
	const std::string& selectedPage() const;
	bool setSelectedIndex(int index);
	bool setSelectedPage(std::string_view pageName);
	// Raised after the page changed and the bindings were applied.
	DelegateList<Controller&> onChanged;

	// Bindings.
	void addGear(Gear gear);
	const std::vector<Gear>& gears() const { return gearList; }
	// Applies every binding for the selected page, without tweening.
	void applyGears();

	// Tree upkeep.
	Component* owner() const { return ownerPtr; }
	void setOwner(Component* owner) { ownerPtr = owner; }
	void forget(Component* subtree);
	void update(float dt);

private:
	void apply(Gear& gear, bool animate);

private:
	std::string controllerName;
	std::vector<std::string> pages;
	std::vector<Gear> gearList;
	Component* ownerPtr = nullptr;
	int selected = 0;
	int previous = -1;
};

} // namespace toolkit
