/*
 * Builds a live component tree from the JSON description of a package item and stops at the first
 * mistake with a text that says where it lies. One Builder handles one described item; a child
 * that places another item starts a nested Builder one level deeper, with its own controllers and
 * waiting gears. Inside an item the order matters: controllers and children come first, then the
 * gears that tie them together, then the transitions that look their targets up among those
 * children, and last the settings special to the root's type. Mistakes travel as exceptions
 * through the nested Builders up to `build`, which turns them into a null result and an error
 * text.
 */
#include "toolkit/ComponentBuilder.h"

#include "toolkit/Button.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Controller.h"
#include "toolkit/Graph.h"
#include "toolkit/Group.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/List.h"
#include "toolkit/Loader.h"
#include "toolkit/MovieClip.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollPane.h"
#include "toolkit/Slider.h"
#include "toolkit/Text.h"
#include "toolkit/TextInput.h"
#include "toolkit/Transition.h"
#include "toolkit/UIConfig.h"
#include "toolkit/UIPackages.h"

#include <fmt/format.h>

#include <initializer_list>
#include <limits>
#include <set>

namespace toolkit {

namespace {

using nlohmann::json;

// Stops a component that contains itself, directly or through others, from recursing until the
// stack runs out. The item asked for has depth 0 and `instance` refuses once the depth is 16, so
// at most 16 levels can hang below it. Groups do not count, since they are built by the same
// Builder.
constexpr int kMaxDepth = 16;

// Thrown inside this file only; `build` turns it into the error text.
struct BuildFault {
	std::string message;
};

// Functions such as `choice` and `makeRoot` end with a call to this and have no return after it,
// so it must go on throwing. An empty `where` drops the "place: " prefix, for mistakes found
// before there is a file to name.
[[noreturn]] void fail(const std::string& where, const std::string& what)
{
	throw BuildFault{where.empty() ? what : where + ": " + what};
}

// Turns a misspelt field into an error instead of a setting that is silently ignored. Several sets
// may be passed so that a caller can join a shared list with the fields of one type; a key passes
// if it is in at least one of them.
void allowKeys(const json& j, const std::string& where, std::initializer_list<std::initializer_list<const char*>> sets)
{
	for (const auto& [key, value] : j.items()) {
		bool ok = false;
		for (const auto& set : sets) {
			for (const char* k : set) {
				if (key == k) {
					ok = true;
					break;
				}
			}
			if (ok)
				break;
		}
		if (!ok)
			fail(where, fmt::format("unknown field \"{0}\"", key));
	}
}

// The `contains` test has to come before `j[key]`: on a const json object, indexing a key that is
// not there is undefined behaviour, not a null. A missing key gives the fallback, while a key with
// the wrong type, an explicit null included, is an error. The other readers below follow the same
// pattern.
float number(const json& j, const char* key, float fallback, const std::string& where)
{
	if (!j.contains(key))
		return fallback;
	if (!j[key].is_number())
		fail(where, fmt::format("\"{0}\" must be a number", key));
	return j[key].get<float>();
}

bool boolean(const json& j, const char* key, bool fallback, const std::string& where)
{
	if (!j.contains(key))
		return fallback;
	if (!j[key].is_boolean())
		fail(where, fmt::format("\"{0}\" must be true or false", key));
	return j[key].get<bool>();
}

std::string string(const json& j, const char* key, const std::string& fallback, const std::string& where)
{
	if (!j.contains(key))
		return fallback;
	if (!j[key].is_string())
		fail(where, fmt::format("\"{0}\" must be a string", key));
	return j[key].get<std::string>();
}

// Apart from `vec` because some values are not found under a fixed key, such as a gear's value for
// a page; `key` serves just the message here. The array must have exactly two numbers, so [5] and
// [1, 2, 3] both fail.
Vec2 vecValue(const json& v, const std::string& where, const char* key)
{
	if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
		fail(where, fmt::format("\"{0}\" must be [x, y]", key));
	return {v[0].get<float>(), v[1].get<float>()};
}

Vec2 vec(const json& j, const char* key, Vec2 fallback, const std::string& where)
{
	return j.contains(key) ? vecValue(j[key], where, key) : fallback;
}

Color colorValue(const json& v, const std::string& where, const char* key)
{
	if (!v.is_string())
		fail(where, fmt::format("\"{0}\" must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"", key));
	auto c = Color::parse(v.get<std::string>());
	if (!c)
		fail(where, fmt::format("\"{0}\": \"{1}\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"", key,
						v.get<std::string>()));
	return *c;
}

Color color(const json& j, const char* key, Color fallback, const std::string& where)
{
	return j.contains(key) ? colorValue(j[key], where, key) : fallback;
}

// Collects the names it has passed while it searches, so that when nothing matches the message can
// list the whole choice, as in "left, center, right". A value that is not a string is read as an
// empty text, matches none of the names and ends in the same message. Two names may stand for one
// value.
template <class E>
E choice(const json& j, const char* key, E fallback, std::initializer_list<std::pair<const char*, E>> options,
	const std::string& where)
{
	if (!j.contains(key))
		return fallback;
	std::string s = j[key].is_string() ? j[key].get<std::string>() : std::string();
	std::string names;
	for (const auto& [name, value] : options) {
		if (s == name)
			return value;
		names += names.empty() ? name : std::string(", ") + name;
	}
	fail(where, fmt::format("\"{0}\" must be one of {1}", key, names));
}

// Without "ease" the curve is QuadOut. A value of the wrong type and an unknown name both become
// an empty optional and share one error.
Ease easeOf(const json& j, const std::string& where)
{
	if (!j.contains("ease"))
		return Ease::QuadOut;
	auto e = j["ease"].is_string() ? Easing::parse(j["ease"].get<std::string>()) : std::nullopt;
	if (!e)
		fail(where, "\"ease\" names no easing curve");
	return *e;
}

// Builds one item and is meant for a single `buildRoot` call, since `pendingGears` is not emptied
// afterwards. It keeps references to the packages and the package, and pointers into the
// description, so these must stay in place and unchanged while it works.
class Builder {
public:
	Builder(const UIPackages& packages, const Package& package, std::string item, int depth)
		: packages(packages), package(package), item(std::move(item)), depth(depth)
	{
	}

	std::unique_ptr<Component> buildRoot();

private:
	std::string file() const { return fmt::format("{0}/{1}.json", package.name(), item); }
	std::unique_ptr<Component> makeRoot(const json& desc, const std::string& where);
	std::unique_ptr<Component> buildChild(const json& j, const std::string& where);
	std::unique_ptr<Component> instance(const std::string& src, const std::string& where);
	const Picture* pictureOf(const std::string& src, const std::string& where);
	void common(Component& c, const json& j, const std::string& where);
	void textStyle(Text& t, const json& j, const std::string& where);
	FillSettings fillOf(const json& j, const std::string& where);
	void scrollOf(Component& c, const json& j, const std::string& where);
	void labelExtras(Component& c, const json& j, const std::string& where);
	int32_t textIdOf(const json& j, const std::string& where);
	void controllers(Component& owner, const json& desc, const std::string& where);
	void gears(Component& owner, Component& target, const json& list, const std::string& where);
	void transitions(Component& owner, const json& desc, const std::string& where);

private:
	const UIPackages& packages;
	const Package& package;
	std::string item;
	int depth;
	// Children with gears, noted together with their JSON until the item's children are built.
	// Groups at any depth add theirs here too, so a gear inside a group binds to a controller of
	// the item's root and not of the group. The component pointers stay good because the tree owns
	// its children through unique_ptr.
	std::vector<std::pair<Component*, const json*>> pendingGears;
};

// Makes the root by its type, fills it in a fixed order and hands it over to the caller. If a step
// throws, the unique_ptr frees the part of the tree built so far.
std::unique_ptr<Component> Builder::buildRoot()
{
	const json* desc = package.description(item);
	if (!desc)
		fail("", fmt::format("{0}: no component named {1}", package.name(), item));
	std::string where = file();
	// The second set holds fields for particular root types. They are accepted whatever the type
	// is, so "max" on a plain component passes the check and then has no effect.
	allowKeys(*desc, where,
		{{"type", "size", "pivot", "opaque", "clip", "controllers", "children", "transitions", "scroll"},
			{"mode", "sound", "title", "textId", "icon", "max", "value", "titleType", "items", "values", "selected"}});
	std::unique_ptr<Component> root = makeRoot(*desc, where);
	// The size is set while the root has no children yet, so no child is moved or stretched by its
	// anchor. The children's positions in the description are thus taken as they stand for this
	// size; a later resize by whoever places the item does run with the children present.
	Vec2 size = vec(*desc, "size", {0, 0}, where);
	root->setSize(size.x, size.y);
	Vec2 pivot = vec(*desc, "pivot", {0, 0}, where);
	root->setPivot(pivot.x, pivot.y);
	// Set just when the description names it, which leaves the default of the root's type alone.
	// "clip" is different: it is written in any case and is off when missing.
	if (desc->contains("opaque"))
		root->setOpaque(boolean(*desc, "opaque", false, where));
	root->setClipsChildren(boolean(*desc, "clip", false, where));
	controllers(*root, *desc, where);
	if (desc->contains("children")) {
		const json& children = (*desc)["children"];
		if (!children.is_array())
			fail(where, "\"children\" must be a list");
		// Direct children are found by name, so two with the same name would leave one out of
		// reach. Children without a name are not compared, and neither are those inside a group.
		std::set<std::string> names;
		for (std::size_t i = 0; i < children.size(); ++i) {
			const json& cj = children[i];
			std::string childWhere = fmt::format("{0}: children[{1}]", where, i);
			if (!cj.is_object())
				fail(childWhere, "a child must be an object");
			std::string name = string(cj, "name", "", childWhere);
			if (!name.empty()) {
				// Adds the name to the place, giving for instance `Pkg/Item.json: children[2]
				// "ok"`, so that errors from deeper down can be found without counting.
				childWhere += " \"" + name + "\"";
				if (!names.insert(name).second)
					fail(childWhere, "a second child with this name");
			}
			std::unique_ptr<Component> child = buildChild(cj, childWhere);
			Component* raw = root->addChild(std::move(child));
			if (cj.contains("gears"))
				pendingGears.emplace_back(raw, &cj);
		}
	}
	if (desc->contains("scroll"))
		scrollOf(*root, (*desc)["scroll"], where);
	// Gears wait until here because `buildChild` does not know the root, and children inside
	// groups must reach its controllers as well. By now the children also have their described
	// size, position and look, which `gears` reads as the starting value.
	for (auto& [child, cj] : pendingGears)
		gears(*root, *child, (*cj)["gears"], fmt::format("{0}: child \"{1}\"", where, child->name()));
	labelExtras(*root, *desc, where);
	// Must follow the children: a transition resolves its target paths against the finished tree
	// and fails the build if one is missing.
	transitions(*root, *desc, where);
	// The cast also takes in any type derived from ProgressBar. It stands after the children have
	// been added, so `captureBar` meets the complete tree, and before the maximum (100 if missing)
	// and the value (0 if missing) are set.
	if (auto* bar = dynamic_cast<ProgressBar*>(root.get())) {
		bar->captureBar();
		bar->setTitleType(choice(*desc, "titleType", ProgressBar::TitleType::Percent,
			{{"percent", ProgressBar::TitleType::Percent}, {"valueAndMax", ProgressBar::TitleType::ValueAndMax},
				{"value", ProgressBar::TitleType::Value}, {"max", ProgressBar::TitleType::Max}},
			where));
		bar->setMax(number(*desc, "max", 100, where));
		bar->setValue(number(*desc, "value", 0, where));
	}
	if (auto* combo = dynamic_cast<ComboBox*>(root.get())) {
		std::vector<std::string> captions, values;
		// One loop reads both lists and tells them apart by the first letter of the key, so
		// renaming a key or adding a third one means changing these tests too. The items [12,
		// "Off"] give two captions, the table's text for id 12 and "Off", while a number among
		// "values" is an error.
		for (const char* key : {"items", "values"}) {
			if (!desc->contains(key))
				continue;
			for (const auto& v : (*desc)[key]) {
				// A caption may be a text id of the language table.
				if (key[0] == 'i' && v.is_number_integer() && v.get<int64_t>() > 0
					&& v.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
					// The id is turned into text here and is not handed to the combo box, which
					// gets plain strings from `setItems`. An integer that is not positive or does
					// not fit 32 bits skips this branch and fails the string test below.
					captions.push_back(UIConfig::resolveText(v.get<int32_t>()));
					continue;
				}
				if (!v.is_string())
					fail(where, fmt::format("\"{0}\" must be a list of texts", key));
				(key[0] == 'i' ? captions : values).push_back(v.get<std::string>());
			}
		}
		combo->setItems(captions, values);
	}
	if (auto* button = dynamic_cast<Button*>(root.get())) {
		button->setMode(choice(*desc, "mode", Button::Mode::Common,
			{{"common", Button::Mode::Common}, {"check", Button::Mode::Check}, {"radio", Button::Mode::Radio}}, where));
		if (desc->contains("sound"))
			button->setSound(string(*desc, "sound", "", where));
		button->setSelected(boolean(*desc, "selected", false, where));
		button->setGrayed(false);
	}
	return root;
}

// Without "type" the root is a plain component. These six are the types an item's root may have;
// lists, loaders, texts and the like can be made only as children, in `buildChild`.
std::unique_ptr<Component> Builder::makeRoot(const json& desc, const std::string& where)
{
	std::string type = string(desc, "type", "component", where);
	if (type == "component")
		return std::make_unique<Component>();
	if (type == "label")
		return std::make_unique<Label>();
	if (type == "button")
		return std::make_unique<Button>();
	if (type == "progress")
		return std::make_unique<ProgressBar>();
	if (type == "slider")
		return std::make_unique<Slider>();
	if (type == "combo")
		return std::make_unique<ComboBox>();
	fail(where, fmt::format("\"type\" {0} is not a component type (component, label, button, progress, slider, combo)",
					type));
}

// The caller must have checked that "textId" is there. The range is tested on the 64-bit value
// before it is narrowed; otherwise 4294967297 would become 1 and silently show another text.
int32_t Builder::textIdOf(const json& j, const std::string& where)
{
	const json& v = j["textId"];
	if (!v.is_number_integer() || v.get<int64_t>() <= 0 || v.get<int64_t>() > std::numeric_limits<int32_t>::max())
		fail(where, "\"textId\" must be a text id of the language table (a whole number above 0)");
	return v.get<int32_t>();
}

// Used for an item's root, for a placed instance and for the cells of a list. Fields that are
// missing leave the component as it is, so an instance keeps the title of its own description. The
// id comes after the title because a text put in later would make the component drop the id at the
// next language change.
void Builder::labelExtras(Component& c, const json& j, const std::string& where)
{
	if (j.contains("title"))
		c.setText(string(j, "title", "", where));
	if (j.contains("textId"))
		c.setTextId(textIdOf(j, where));
	if (j.contains("icon"))
		c.setIcon(string(j, "icon", "", where));
}

const Picture* Builder::pictureOf(const std::string& src, const std::string& where)
{
	const Picture* pic = src.rfind("ui://", 0) == 0 ? packages.picture(src) : package.picture(src);
	if (!pic)
		fail(where, fmt::format("no picture {0}", src));
	return pic;
}

// Places another described item by building it with a Builder of its own. Its gears and
// transitions are therefore bound to its own root before the placing child changes anything on it.
std::unique_ptr<Component> Builder::instance(const std::string& src, const std::string& where)
{
	if (depth >= kMaxDepth)
		fail(where, fmt::format("components nest more than {0} deep at {1} (one contains itself?)", kMaxDepth, src));
	std::string pkgName = package.name(), itemName = src;
	if (src.rfind("ui://", 0) == 0 && !UIPackages::parseUrl(src, pkgName, itemName))
		fail(where, fmt::format("{0} is not a ui://Package/Item address", src));
	const Package* p = packages.package(pkgName);
	if (!p)
		fail(where, fmt::format("package {0} is not loaded", pkgName));
	// Tested here although `buildRoot` tests it as well, because here the message can name the
	// child that asks for the item. Errors inside the nested item carry that item's own file name
	// instead.
	if (!p->description(itemName))
		fail(where, fmt::format("no component {0} in {1}", itemName, pkgName));
	Builder nested(packages, *p, itemName, depth + 1);
	return nested.buildRoot();
}

// Applies the fields shared by the child types. On an instance they go over what its own
// description set: size, pivot, grayed, opaque and anchor are kept when the field is missing,
// while scale, rotation, alpha, visible, touchable and draggable go back to their defaults.
void Builder::common(Component& c, const json& j, const std::string& where)
{
	c.setName(string(j, "name", "", where));
	Vec2 xy = vec(j, "xy", {0, 0}, where);
	if (j.contains("size")) {
		Vec2 size = vec(j, "size", {0, 0}, where);
		if (size.x < 0 || size.y < 0)
			fail(where, "\"size\" must not be negative");
		c.setSize(size.x, size.y);
	}
	Vec2 pivot = vec(j, "pivot", c.pivot(), where);
	c.setPivot(pivot.x, pivot.y, boolean(j, "pivotAsAnchor", false, where));
	// Set after the pivot because with "pivotAsAnchor" the position names the place of the pivot
	// and not of the top-left corner.
	c.setPosition(xy.x, xy.y);
	Vec2 scale = vec(j, "scale", {1, 1}, where);
	c.setScale(scale.x, scale.y);
	c.setRotation(number(j, "rotation", 0, where));
	float alpha = number(j, "alpha", 1, where);
	if (alpha < 0 || alpha > 1)
		fail(where, "\"alpha\" must be between 0 and 1");
	c.setAlpha(alpha);
	c.setVisible(boolean(j, "visible", true, where));
	c.setTouchable(boolean(j, "touchable", true, where));
	if (j.contains("grayed"))
		c.setGrayed(boolean(j, "grayed", false, where));
	if (j.contains("opaque"))
		c.setOpaque(boolean(j, "opaque", false, where));
	c.setDraggable(boolean(j, "draggable", false, where));
	if (j.contains("anchor")) {
		const json& a = j["anchor"];
		Anchor anchor;
		// Each name sets one axis, except "stretch", which sets both; an axis not named stays left
		// or top. For example ["right", "height"] gives Right and Stretch, and "width" alone gives
		// Stretch and Top. When two names touch the same axis the later one wins.
		auto apply = [&](const std::string& s) {
			if (s == "left") anchor.horizontal = Anchor::Horizontal::Left;
			else if (s == "right") anchor.horizontal = Anchor::Horizontal::Right;
			else if (s == "centerX") anchor.horizontal = Anchor::Horizontal::Center;
			else if (s == "width") anchor.horizontal = Anchor::Horizontal::Stretch;
			else if (s == "top") anchor.vertical = Anchor::Vertical::Top;
			else if (s == "bottom") anchor.vertical = Anchor::Vertical::Bottom;
			else if (s == "centerY") anchor.vertical = Anchor::Vertical::Center;
			else if (s == "height") anchor.vertical = Anchor::Vertical::Stretch;
			else if (s == "stretch") {
				anchor.horizontal = Anchor::Horizontal::Stretch;
				anchor.vertical = Anchor::Vertical::Stretch;
			} else
				fail(where, fmt::format("anchor \"{0}\" is not one of left, right, centerX, width, top, bottom, "
										"centerY, height, stretch",
								s));
		};
		if (a.is_string())
			apply(a.get<std::string>());
		else if (a.is_array()) {
			for (const auto& s : a) {
				if (!s.is_string())
					fail(where, "\"anchor\" must be names");
				apply(s.get<std::string>());
			}
		} else
			fail(where, "\"anchor\" must be a name or a list of names");
		c.setAnchor(anchor);
	}
}

// Serves both plain texts and inputs. Font and single line fall back to what the component already
// has, so each class keeps its own default for them; most other fields fall back to fixed values.
void Builder::textStyle(Text& t, const json& j, const std::string& where)
{
	t.setFont(string(j, "font", t.font(), where));
	float size = number(j, "fontSize", 24, where);
	if (size <= 0 || size > 200)
		fail(where, "\"fontSize\" must be between 1 and 200");
	t.setFontSize(size);
	t.setColor(color(j, "color", Color::black(), where));
	t.setAlign(choice(j, "align", Text::Align::Left,
		{{"left", Text::Align::Left}, {"center", Text::Align::Center}, {"right", Text::Align::Right}}, where));
	t.setVerticalAlign(choice(j, "valign", Text::VAlign::Top,
		{{"top", Text::VAlign::Top}, {"middle", Text::VAlign::Middle}, {"bottom", Text::VAlign::Bottom}}, where));
	t.setSingleLine(boolean(j, "singleLine", t.singleLine(), where));
	t.setEllipsis(boolean(j, "ellipsis", false, where));
	t.setBold(boolean(j, "bold", false, where));
	t.setItalic(boolean(j, "italic", false, where));
	t.setUnderline(boolean(j, "underline", false, where));
	t.setLineGap(number(j, "lineGap", 0, where));
	if (j.contains("outline")) {
		const json& o = j["outline"];
		allowKeys(o, where + ": outline", {{"color", "width"}});
		t.setOutline(number(o, "width", 1, where), color(o, "color", Color::black(), where));
	}
	if (j.contains("shadow")) {
		const json& s = j["shadow"];
		allowKeys(s, where + ": shadow", {{"color", "offset"}});
		t.setShadow(vec(s, "offset", {1, 1}, where), color(s, "color", Color::black(), where));
	}
	t.setAutoSize(choice(j, "autoSize", Text::AutoSize::None,
		{{"none", Text::AutoSize::None}, {"both", Text::AutoSize::Both}, {"height", Text::AutoSize::Height},
			{"shrink", Text::AutoSize::Shrink}},
		where));
	if (j.contains("vars")) {
		if (!j["vars"].is_object())
			fail(where, "\"vars\" must map names to texts");
		for (const auto& [k, v] : j["vars"].items()) {
			if (!v.is_string())
				fail(where, "\"vars\" must map names to texts");
			t.setVar(k, v.get<std::string>());
		}
	}
	// The text goes in after the style and the variables, and the id after the text. With both
	// given, the id's text is shown and stays tied to the language table; the other way round the
	// plain text would replace it.
	t.setText(string(j, "text", "", where));
	if (j.contains("textId"))
		t.setTextId(textIdOf(j, where));
}

// Without "fillMethod" the settings stay as FillSettings makes them. With it, a field left out
// means method none, amount 1, origin top and clockwise, so an object without "method" still fills
// nothing in a special way.
FillSettings Builder::fillOf(const json& j, const std::string& where)
{
	FillSettings f;
	if (!j.contains("fillMethod"))
		return f;
	const json& m = j["fillMethod"];
	std::string w = where + ": fillMethod";
	allowKeys(m, w, {{"method", "amount", "origin", "clockwise"}});
	f.method = choice(m, "method", FillMethod::None,
		{{"none", FillMethod::None}, {"horizontal", FillMethod::Horizontal}, {"vertical", FillMethod::Vertical},
			{"radial360", FillMethod::Radial360}},
		w);
	f.amount = number(m, "amount", 1, w);
	f.origin = choice(m, "origin", FillOrigin::Top,
		{{"top", FillOrigin::Top}, {"right", FillOrigin::Right}, {"bottom", FillOrigin::Bottom},
			{"left", FillOrigin::Left}},
		w);
	f.clockwise = boolean(m, "clockwise", true, w);
	return f;
}

// Used for an item's root and for list children. An empty object is enough to turn scrolling on:
// it gives a vertical pane with bounce, inertia and a scroll bar, and without paging.
void Builder::scrollOf(Component& c, const json& s, const std::string& where)
{
	std::string w = where + ": scroll";
	if (!s.is_object())
		fail(w, "must be an object");
	allowKeys(s, w, {{"direction", "bounce", "inertia", "page", "bar"}});
	ScrollPane* pane = c.enableScrolling();
	if (auto* list = dynamic_cast<List*>(&c))
		list->setScrolling(false, false);
	pane->direction = choice(s, "direction", ScrollPane::Direction::Vertical,
		{{"vertical", ScrollPane::Direction::Vertical}, {"horizontal", ScrollPane::Direction::Horizontal},
			{"both", ScrollPane::Direction::Both}},
		w);
	pane->bounce = boolean(s, "bounce", true, w);
	pane->inertia = boolean(s, "inertia", true, w);
	pane->pageMode = boolean(s, "page", false, w);
	pane->scrollBar = boolean(s, "bar", true, w);
}

// Each branch first checks the fields against the shared list plus its own, then makes and fills
// the component. Branches that return early have called `common` themselves, because what follows
// in them builds on the size and position it sets. "gears" is accepted here but handled by the
// caller, which has the pointer after adding the child.
std::unique_ptr<Component> Builder::buildChild(const json& j, const std::string& where)
{
	// Static, so the arrays behind these lists last for the whole program. Copying an
	// initializer_list into the braces of an `allowKeys` call copies the reference to the array
	// and not its strings.
	static const std::initializer_list<const char*> base = {"type", "name", "xy", "size", "pivot", "pivotAsAnchor",
		"scale", "rotation", "alpha", "visible", "touchable", "grayed", "opaque", "anchor", "draggable", "gears"};
	static const std::initializer_list<const char*> textKeys = {"text", "font", "fontSize", "color", "align",
		"valign", "autoSize", "singleLine", "ellipsis", "bold", "italic", "underline", "outline", "shadow", "lineGap",
		"vars", "textId"};
	std::string type = string(j, "type", "", where);
	std::unique_ptr<Component> c;
	if (type == "image") {
		allowKeys(j, where, {base, {"src", "color", "fillMethod"}});
		auto image = std::make_unique<Image>();
		image->setPicture(pictureOf(string(j, "src", "", where), where));
		image->setColor(color(j, "color", Color::white(), where));
		image->setFill(fillOf(j, where));
		c = std::move(image);
	} else if (type == "movieclip") {
		allowKeys(j, where, {base, {"frames", "fps", "autoPlay", "times", "color"}});
		auto clip = std::make_unique<MovieClip>();
		if (!j.contains("frames") || !j["frames"].is_array() || j["frames"].empty())
			fail(where, "a movie clip needs \"frames\", a list of pictures");
		std::vector<const Picture*> frames;
		for (const auto& f : j["frames"]) {
			if (!f.is_string())
				fail(where, "\"frames\" must name pictures");
			frames.push_back(pictureOf(f.get<std::string>(), where));
		}
		float fps = number(j, "fps", 12, where);
		if (fps <= 0)
			fail(where, "\"fps\" must be above 0");
		clip->setFrames(std::move(frames), fps);
		clip->setColor(color(j, "color", Color::white(), where));
		common(*clip, j, where);
		// Playing starts once the frames, the rate and the common fields are in place. "times" is
		// read only together with "autoPlay", and a fraction is cut off, so 2.7 plays as 2.
		if (boolean(j, "autoPlay", false, where))
			clip->play(static_cast<int>(number(j, "times", -1, where)));
		return clip;
	} else if (type == "graph") {
		allowKeys(j, where, {base, {"shape", "color", "lineColor", "lineSize", "radius"}});
		auto graph = std::make_unique<Graph>();
		// "circle" is a second name for the ellipse, so it is round only when the given size is
		// square.
		graph->setShape(choice(j, "shape", Graph::Shape::Rect,
			{{"none", Graph::Shape::None}, {"rect", Graph::Shape::Rect}, {"roundRect", Graph::Shape::RoundRect},
				{"ellipse", Graph::Shape::Ellipse}, {"circle", Graph::Shape::Ellipse}},
			where));
		graph->setColor(color(j, "color", Color::white(), where));
		graph->setLine(number(j, "lineSize", 0, where), color(j, "lineColor", Color::black(), where));
		graph->setCornerRadius(number(j, "radius", 0, where));
		c = std::move(graph);
	} else if (type == "text" || type == "richtext") {
		allowKeys(j, where, {base, textKeys, {"markup"}});
		auto text = std::make_unique<Text>();
		// The two types make the same class and differ in this default alone: markup is on for
		// "richtext" and off for "text", and "markup" overrides either.
		text->setMarkup(boolean(j, "markup", type == "richtext", where));
		common(*text, j, where);
		textStyle(*text, j, where);
		c = std::move(text);
	} else if (type == "input") {
		allowKeys(j, where, {base, textKeys, {"prompt", "maxLength", "markup"}});
		auto input = std::make_unique<TextInput>();
		common(*input, j, where);
		textStyle(*input, j, where);
		input->setPrompt(string(j, "prompt", "", where));
		float maxLength = number(j, "maxLength", 0, where);
		if (maxLength < 0)
			fail(where, "\"maxLength\" must not be negative");
		input->setMaxLength(static_cast<int>(maxLength));
		c = std::move(input);
	} else if (type == "loader") {
		allowKeys(j, where, {base, {"url", "fill", "align", "valign", "color", "fillMethod"}});
		auto loader = std::make_unique<Loader>();
		loader->setResolver(const_cast<UIPackages*>(&packages));
		loader->setFill(choice(j, "fill", Loader::Fill::Scale,
			{{"none", Loader::Fill::None}, {"scale", Loader::Fill::Scale},
				{"scaleMatchHeight", Loader::Fill::ScaleMatchHeight},
				{"scaleMatchWidth", Loader::Fill::ScaleMatchWidth}, {"scaleFree", Loader::Fill::ScaleFree},
				{"scaleNoBorder", Loader::Fill::ScaleNoBorder}},
			where));
		loader->setAlign(choice(j, "align", Loader::Align::Center,
							 {{"left", Loader::Align::Left}, {"center", Loader::Align::Center},
								 {"right", Loader::Align::Right}},
							 where),
			choice(j, "valign", Loader::VAlign::Middle,
				{{"top", Loader::VAlign::Top}, {"middle", Loader::VAlign::Middle},
					{"bottom", Loader::VAlign::Bottom}},
				where));
		loader->setColor(color(j, "color", Color::white(), where));
		loader->setFillSettings(fillOf(j, where));
		common(*loader, j, where);
		// A bare name is made into a full address of this package, because the loader resolves it
		// later through all packages and does not know which one the description came from. An
		// empty address is passed on as it is.
		std::string url = string(j, "url", "", where);
		if (!url.empty() && url.rfind("ui://", 0) != 0)
			url = UIPackages::url(package.name(), url);
		loader->setUrl(url);
		return loader;
	} else if (type == "list") {
		allowKeys(j, where,
			{base, {"layout", "columns", "lineGap", "columnGap", "defaultItem", "virtual", "selection", "scroll",
					   "items"}});
		auto list = std::make_unique<List>();
		list->setResolver(const_cast<UIPackages*>(&packages));
		list->layout = choice(j, "layout", List::Layout::Column,
			{{"column", List::Layout::Column}, {"row", List::Layout::Row}, {"grid", List::Layout::Grid}}, where);
		list->selection = choice(j, "selection", List::Selection::Single,
			{{"none", List::Selection::None}, {"single", List::Selection::Single},
				{"multiple", List::Selection::Multiple}},
			where);
		list->columns = static_cast<int>(number(j, "columns", 0, where));
		list->lineGap = number(j, "lineGap", 0, where);
		list->columnGap = number(j, "columnGap", 0, where);
		// Hides the Builder's member `item` for the rest of this branch; here it is the address of
		// the cell component.
		std::string item = string(j, "defaultItem", "", where);
		if (!item.empty()) {
			if (item.rfind("ui://", 0) != 0)
				item = UIPackages::url(package.name(), item);
			// Looks the cell component up now, so a wrong address fails the build with the place
			// of the list instead of showing up when the first cell is made. The component itself
			// is not built here.
			std::string p, i;
			if (!UIPackages::parseUrl(item, p, i) || !packages.package(p) || !packages.package(p)->description(i))
				fail(where, fmt::format("\"defaultItem\" {0} names no component", item));
		}
		list->defaultItem = item;
		common(*list, j, where);
		if (j.contains("scroll")) {
			const json& s = j["scroll"];
			bool horizontal = s.is_object() && s.value("direction", std::string()) == "horizontal";
			list->setScrolling(horizontal, s.is_object() && s.value("page", false));
			scrollOf(*list, s, where);
		}
		if (j.contains("items")) {
			if (item.empty())
				fail(where, "\"items\" need a \"defaultItem\"");
			for (std::size_t k = 0; k < j["items"].size(); ++k) {
				const json& ij = j["items"][k];
				std::string iw = fmt::format("{0}: items[{1}]", where, k);
				allowKeys(ij, iw, {{"name", "title", "textId", "icon", "selected"}});
				Component* cell = list->addItemFromPool();
				// Cells without a name are called by their index, so the third one is "2" and can
				// be found by that name.
				cell->setName(string(ij, "name", std::to_string(k), iw));
				labelExtras(*cell, ij, iw);
				if (auto* b = dynamic_cast<Button*>(cell))
					b->setSelected(boolean(ij, "selected", false, iw));
			}
			list->ensureLayout();
		}
		if (boolean(j, "virtual", false, where)) {
			if (item.empty())
				fail(where, "a virtual list needs a \"defaultItem\"");
			list->setVirtual(true);
		}
		return list;
	} else if (type == "group") {
		allowKeys(j, where, {base, {"layout", "gap", "children"}});
		auto group = std::make_unique<Group>();
		common(*group, j, where);
		if (j.contains("children")) {
			for (std::size_t k = 0; k < j["children"].size(); ++k) {
				const json& gj = j["children"][k];
				std::string gw = fmt::format("{0}: children[{1}]", where, k);
				// Recursion with the same Builder: the depth is not raised, and gears inside the
				// group end up in the root's waiting list. The pointer is taken from `addChild`,
				// since the unique_ptr has been given away.
				Component* raw = group->addChild(buildChild(gj, gw));
				if (gj.contains("gears"))
					pendingGears.emplace_back(raw, &gj);
			}
		}
		// Set after the loop, so the layout is given a group that already has its children.
		group->setLayout(choice(j, "layout", Group::Layout::None,
							 {{"none", Group::Layout::None}, {"horizontal", Group::Layout::Horizontal},
								 {"vertical", Group::Layout::Vertical}},
							 where),
			number(j, "gap", 0, where));
		return group;
	} else if (type == "component") {
		allowKeys(j, where, {base, {"src", "title", "textId", "icon", "selected", "value", "max", "pages", "items", "enabled"}});
		std::string src = string(j, "src", "", where);
		if (src.empty())
			fail(where, "a component child needs \"src\"");
		// The item is built complete with its own defaults first; the fields of this child are
		// then laid over it.
		c = instance(src, where);
		common(*c, j, where);
		labelExtras(*c, j, where);
		if (auto* b = dynamic_cast<Button*>(c.get())) {
			b->setSelected(boolean(j, "selected", false, where));
			if (j.contains("enabled"))
				b->setEnabled(boolean(j, "enabled", true, where));
		}
		if (auto* bar = dynamic_cast<ProgressBar*>(c.get())) {
			// Falls back to the values the item's own description gave the bar, so a child that
			// sets just "value" keeps the item's maximum.
			bar->setMax(number(j, "max", static_cast<float>(bar->max()), where));
			bar->setValue(number(j, "value", static_cast<float>(bar->value()), where));
		}
		if (j.contains("pages")) {
			if (!j["pages"].is_object())
				fail(where, "\"pages\" must map controller names to pages");
			for (const auto& [ctrl, page] : j["pages"].items()) {
				Controller* controller = c->controller(ctrl);
				if (!controller)
					fail(where, fmt::format("\"pages\": {0} has no controller {1}", src, ctrl));
				// A number picks the page by index and a string by name: 1 is the second page, "1"
				// the page called 1. The two agree when the controller was given a page count. The
				// item's gears are already attached at this point, so they follow the change.
				bool ok = page.is_number_integer() ? controller->setSelectedIndex(page.get<int>())
					: page.is_string()           ? controller->setSelectedPage(page.get<std::string>())
												 : false;
				if (!ok)
					fail(where, fmt::format("\"pages\": controller {0} has no such page", ctrl));
			}
		}
		return c;
	} else {
		fail(where, fmt::format("\"type\" \"{0}\" is not one of image, movieclip, graph, text, richtext, input, loader, "
								"list, group, component",
						type));
	}
	common(*c, j, where);
	return c;
}

// Adds the controllers to the item's root, which owns them. Names must be unique because gears and
// the "pages" of a placed child look controllers up by name.
void Builder::controllers(Component& owner, const json& desc, const std::string& where)
{
	if (!desc.contains("controllers"))
		return;
	const json& list = desc["controllers"];
	if (!list.is_array())
		fail(where, "\"controllers\" must be a list");
	for (std::size_t i = 0; i < list.size(); ++i) {
		const json& cj = list[i];
		std::string w = fmt::format("{0}: controllers[{1}]", where, i);
		allowKeys(cj, w, {{"name", "pages", "selected"}});
		std::string name = string(cj, "name", "", w);
		if (name.empty())
			fail(w, "a controller needs a name");
		if (owner.controller(name))
			fail(w, fmt::format("a second controller named {0}", name));
		std::vector<std::string> pages;
		if (!cj.contains("pages"))
			fail(w, "a controller needs \"pages\" (a count or a list of names)");
		// A count is short for pages named by their index: 3 gives "0", "1" and "2". Gears refer
		// to pages by name and so can use these digits.
		if (cj["pages"].is_number_integer()) {
			int n = cj["pages"].get<int>();
			if (n < 1 || n > 100)
				fail(w, "\"pages\" must be 1 to 100");
			for (int k = 0; k < n; ++k)
				pages.push_back(std::to_string(k));
		} else if (cj["pages"].is_array()) {
			for (const auto& p : cj["pages"]) {
				if (!p.is_string())
					fail(w, "page names must be texts");
				pages.push_back(p.get<std::string>());
			}
			if (pages.empty())
				fail(w, "a controller needs at least one page");
		} else {
			fail(w, "\"pages\" must be a count or a list of names");
		}
		auto controller = std::make_unique<Controller>(name, pages);
		Controller* c = owner.addController(std::move(controller));
		if (cj.contains("selected")) {
			const json& s = cj["selected"];
			bool ok = s.is_number_integer() ? c->setSelectedIndex(s.get<int>())
				: s.is_string()             ? c->setSelectedPage(s.get<std::string>())
											: false;
			if (!ok)
				fail(w, "\"selected\" names no page");
		}
	}
}

// Binds properties of `target` to the pages of a controller that belongs to `owner`. For each
// entry it makes a table with one slot per page and hands it to the controller.
void Builder::gears(Component& owner, Component& target, const json& list, const std::string& where)
{
	if (!list.is_array())
		fail(where, "\"gears\" must be a list");
	for (std::size_t i = 0; i < list.size(); ++i) {
		const json& gj = list[i];
		std::string w = fmt::format("{0}: gears[{1}]", where, i);
		allowKeys(gj, w, {{"prop", "controller", "pages", "values", "tween"}});
		std::string ctrlName = string(gj, "controller", "", w);
		Controller* controller = owner.controller(ctrlName);
		if (!controller)
			fail(w, fmt::format("no controller named {0}", ctrlName));
		Gear gear;
		// A plain pointer without ownership: the target is in the tree below `owner`, which also
		// owns the controller that keeps this gear.
		gear.target = &target;
		gear.property = choice(gj, "prop", GearProperty::Visible,
			{{"visible", GearProperty::Visible}, {"xy", GearProperty::Position}, {"size", GearProperty::Size},
				{"look", GearProperty::Look}, {"text", GearProperty::Text}, {"color", GearProperty::Color},
				{"icon", GearProperty::Icon}, {"touchable", GearProperty::Touchable}},
			w);
		gear.pages.resize(static_cast<std::size_t>(controller->pageCount()));
		// The target's state as the description left it. It is also the base from which the value
		// of each listed page is copied below.
		gear.otherwise = GearValue::read(target, gear.property);
		auto pageOf = [&](const std::string& key) {
			int index = controller->pageIndex(key);
			if (index < 0)
				fail(w, fmt::format("controller {0} has no page {1}", ctrlName, key));
			return static_cast<std::size_t>(index);
		};
		if (gear.property == GearProperty::Visible) {
			if (!gj.contains("pages") || !gj["pages"].is_array())
				fail(w, "a visible binding lists the \"pages\" it shows on");
			for (const auto& p : gj["pages"]) {
				// A number here is turned into a page name, not used as an index: 2 means the page
				// called "2". With named pages such as "open" and "closed" a number therefore
				// fails. Values of another type become an empty name, which is looked up like any
				// other.
				std::string key = p.is_string() ? p.get<std::string>() : p.is_number_integer() ? std::to_string(p.get<int>()) : "";
				// For visibility it counts only that the page is listed, so a default value fills
				// its slot. With three pages and ["0", 2] slots 0 and 2 are filled and slot 1
				// stays as `resize` left it.
				gear.pages[pageOf(key)] = GearValue{};
			}
		} else {
			if (!gj.contains("values") || !gj["values"].is_object())
				fail(w, "a binding maps pages to \"values\"");
			for (const auto& [key, v] : gj["values"].items()) {
				// Starting from the target's present state lets a look name just what changes. If
				// the target has alpha 1 and rotation 30, {"alpha": 0.5} gives alpha 0.5 and still
				// rotation 30.
				GearValue value = gear.otherwise;
				std::string vw = w + ": values." + key;
				switch (gear.property) {
				case GearProperty::Position:
				case GearProperty::Size: value.vec = vecValue(v, vw, "value"); break;
				case GearProperty::Look:
					if (!v.is_object())
						fail(vw, "a look is {alpha, rotation, grayed, touchable}");
					allowKeys(v, vw, {{"alpha", "rotation", "grayed", "touchable"}});
					value.alpha = number(v, "alpha", value.alpha, vw);
					value.rotation = number(v, "rotation", value.rotation, vw);
					value.grayed = boolean(v, "grayed", value.grayed, vw);
					value.touchable = boolean(v, "touchable", value.touchable, vw);
					break;
				case GearProperty::Text:
					if (v.is_number_integer()) {
						value.textId = v.get<int32_t>();
						if (value.textId <= 0)
							fail(vw, "a text id is a whole number above 0");
						break;
					}
					// A text that is not an id is a plain string and takes the same path as an
					// icon address.
					[[fallthrough]];
				case GearProperty::Icon:
					if (!v.is_string())
						fail(vw, "must be a text");
					value.text = v.get<std::string>();
					// The gear outlives this Builder and does not know the package, so a bare icon
					// name is made into a full address now. An empty one is left alone and stands
					// for no icon.
					if (gear.property == GearProperty::Icon && !value.text.empty() && value.text.rfind("ui://", 0) != 0)
						value.text = UIPackages::url(package.name(), value.text);
					break;
				case GearProperty::Color: value.color = colorValue(v, vw, "value"); break;
				case GearProperty::Touchable:
					if (!v.is_boolean())
						fail(vw, "must be true or false");
					value.touchable = v.get<bool>();
					break;
				case GearProperty::Visible: break;
				}
				gear.pages[pageOf(key)] = value;
			}
		}
		if (gj.contains("tween")) {
			const json& t = gj["tween"];
			// With true or false the duration and the curve stay as Gear sets them. An object
			// switches the tween on even when it is empty, with 0.3 and QuadOut for what it leaves
			// out.
			if (t.is_boolean()) {
				gear.tween = t.get<bool>();
			} else if (t.is_object()) {
				allowKeys(t, w + ": tween", {{"duration", "ease"}});
				gear.tween = true;
				gear.duration = number(t, "duration", 0.3f, w);
				gear.ease = easeOf(t, w);
			} else {
				fail(w, "\"tween\" must be true or {duration, ease}");
			}
		}
		controller->addGear(std::move(gear));
	}
}

// Builds each transition apart from the owner and adds it once its items are read and its targets
// found. Items keep the order of the description; their times are not compared here.
void Builder::transitions(Component& owner, const json& desc, const std::string& where)
{
	if (!desc.contains("transitions"))
		return;
	const json& list = desc["transitions"];
	if (!list.is_array())
		fail(where, "\"transitions\" must be a list");
	for (std::size_t i = 0; i < list.size(); ++i) {
		const json& tj = list[i];
		std::string w = fmt::format("{0}: transitions[{1}]", where, i);
		allowKeys(tj, w, {{"name", "autoPlay", "times", "items"}});
		std::string name = string(tj, "name", "", w);
		if (name.empty())
			fail(w, "a transition needs a name");
		if (owner.transition(name))
			fail(w, fmt::format("a second transition named {0}", name));
		auto transition = std::make_unique<Transition>(name, &owner);
		transition->autoPlay = boolean(tj, "autoPlay", false, w);
		transition->autoPlayTimes = static_cast<int>(number(tj, "times", 1, w));
		if (!tj.contains("items") || !tj["items"].is_array())
			fail(w, "a transition needs \"items\"");
		for (std::size_t k = 0; k < tj["items"].size(); ++k) {
			const json& ij = tj["items"][k];
			std::string iw = fmt::format("{0}: items[{1}]", w, k);
			allowKeys(ij, iw,
				{{"time", "target", "prop", "value", "from", "to", "duration", "ease", "label", "endLabel"}});
			TransitionItem item;
			item.time = number(ij, "time", 0, iw);
			if (item.time < 0)
				fail(iw, "\"time\" must not be negative");
			item.targetPath = string(ij, "target", "", iw);
			item.label = string(ij, "label", "", iw);
			item.endLabel = string(ij, "endLabel", "", iw);
			item.property = choice(ij, "prop", TransitionProperty::None,
				{{"xy", TransitionProperty::Position}, {"size", TransitionProperty::Size},
					{"scale", TransitionProperty::Scale}, {"rotation", TransitionProperty::Rotation},
					{"alpha", TransitionProperty::Alpha}, {"color", TransitionProperty::Color},
					{"visible", TransitionProperty::Visible}},
				iw);
			// An item without "prop" marks a moment with its label and animates nothing. It goes
			// in as soon as its label is checked, and value fields on it are not read.
			if (item.property == TransitionProperty::None) {
				if (item.label.empty())
					fail(iw, "an item without \"prop\" is a label and needs \"label\"");
				transition->addItem(std::move(item));
				continue;
			}
			// Reads a value into the member that belongs to the item's property, which must
			// therefore be set first. The lambda refers to `item`, so it has to be used before the
			// item is moved into the transition.
			auto valueOf = [&](const json& v, const char* key) {
				TransitionValue out;
				switch (item.property) {
				case TransitionProperty::Position:
				case TransitionProperty::Size:
				case TransitionProperty::Scale: out.vec = vecValue(v, iw, key); break;
				case TransitionProperty::Rotation:
				case TransitionProperty::Alpha:
					if (!v.is_number())
						fail(iw, fmt::format("\"{0}\" must be a number", key));
					out.number = v.get<float>();
					break;
				case TransitionProperty::Color: out.color = colorValue(v, iw, key); break;
				case TransitionProperty::Visible:
					if (!v.is_boolean())
						fail(iw, fmt::format("\"{0}\" must be true or false", key));
					out.flag = v.get<bool>();
					break;
				case TransitionProperty::None: break;
				}
				return out;
			};
			// Either field makes the item a tween, and then both are needed: a start is not taken
			// from the target's current state. Visibility has nothing between on and off, so it is
			// refused here.
			if (ij.contains("from") || ij.contains("to")) {
				if (!ij.contains("from") || !ij.contains("to"))
					fail(iw, "a tween needs both \"from\" and \"to\"");
				if (item.property == TransitionProperty::Visible)
					fail(iw, "visibility cannot tween; use \"value\"");
				item.tween = true;
				item.start = valueOf(ij["from"], "from");
				item.end = valueOf(ij["to"], "to");
				item.duration = number(ij, "duration", 0, iw);
				if (item.duration <= 0)
					fail(iw, "a tween needs a \"duration\" above 0");
				item.ease = easeOf(ij, iw);
			} else if (ij.contains("value")) {
				// A plain value goes into `start`; `end` stays unset and the item is not marked as
				// a tween.
				item.start = valueOf(ij["value"], "value");
			} else {
				fail(iw, "an item needs \"value\", or \"from\" and \"to\"");
			}
			transition->addItem(std::move(item));
		}
		std::string missing;
		// Runs after the last item has been added, so that one call covers the paths of all of
		// them. On failure `missing` receives the path for the message.
		if (!transition->resolveTargets(&missing))
			fail(w, fmt::format("no child {0} to animate", missing));
		// From here on the owner holds the transition and the local pointer is empty, hence the
		// new pointer. An automatic one starts during the build, before the finished tree is
		// handed to the caller.
		Transition* t = owner.addTransition(std::move(transition));
		if (t->autoPlay)
			t->play(t->autoPlayTimes);
	}
}

} // namespace

// Returns the tree, which then belongs to the caller, or null with the reason in `error`. On
// success `error` is not touched, so go by the returned pointer and not by an empty text.
// Exceptions other than the two kinds caught here, such as a failed allocation, pass through.
std::unique_ptr<Component> ComponentBuilder::build(
	const UIPackages& packages, std::string_view packageName, std::string_view item, std::string& error)
{
	const Package* p = packages.package(packageName);
	if (!p) {
		error = fmt::format("package {0} is not loaded", packageName);
		return nullptr;
	}
	try {
		Builder builder(packages, *p, std::string(item), 0);
		return builder.buildRoot();
	} catch (const BuildFault& fault) {
		error = fault.message;
	} catch (const nlohmann::json::exception& e) {
		// Covers faults the JSON library finds itself, where the code reads a value without
		// testing its type first. The file named is the item asked for, even when the fault lies
		// in an item nested inside it.
		error = fmt::format("{0}/{1}.json: {2}", packageName, item, e.what());
	}
	return nullptr;
}

} // namespace toolkit
