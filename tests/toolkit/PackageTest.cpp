#include "Helpers.h"

#include <toolkit/Button.h>
#include <toolkit/Controller.h>
#include <toolkit/Image.h>
#include <toolkit/List.h>
#include <toolkit/Loader.h>
#include <toolkit/Text.h>
#include <toolkit/Transition.h>
#include <toolkit/UIPackages.h>

#include <gtest/gtest.h>

#include <filesystem>

using namespace toolkit;
using testing_toolkit::pngHeader;

namespace {

// Loads a small package around one description and returns the error text, which is empty when
// both loading and building succeed. The description is stored under the item's name, so messages
// refer to it as, for example, P/Screen.json.
std::string loadOne(UIPackages& packages, const std::string& name, const std::string& json,
	const std::string& item = "Screen")
{
	MemorySource source;
	source.add("icon.png", pngHeader(64, 64));
	source.add("frame.png", pngHeader(48, 48));
	source.add("package.json", R"({"pictures": {"frame": {"nineSlice": [16, 16, 16, 16]}}})");
	source.add("Cell.json", R"({"type": "button", "size": [100, 50],
		"children": [{"type": "text", "name": "title", "size": [100, 50]}]})");
	source.add(item + ".json", json);
	std::string error;
	if (!packages.addPackage(name, source, &error))
		return error;
	// The built component is dropped at once; callers only want the message.
	packages.createObject(name, item, &error);
	return error;
}

} // namespace

TEST(Package, BuildsAComponentWithChildrenControllersBindingsAndTransitions)
{
	UIPackages packages;
	MemorySource source;
	source.add("icon.png", pngHeader(64, 64));
	source.add("frame.png", pngHeader(48, 48));
	// Cuts of 16 on each side take 32 of the frame's 48 px, so the nine-slice fits.
	source.add("package.json", R"({"pictures": {"frame": {"nineSlice": [16, 16, 16, 16]}}})");
	source.add("Cell.json", R"({"type": "button", "size": [100, 50],
		"children": [{"type": "text", "name": "title", "size": [100, 50]}]})");
	source.add("Screen.json", R"({
		"size": [640, 1136],
		"controllers": [{"name": "tab", "pages": ["bag", "shop"], "selected": "shop"}],
		"children": [
			{"type": "image", "name": "bg", "src": "frame", "size": [640, 1136], "anchor": "stretch"},
			{"type": "loader", "name": "Loader_item", "url": "icon", "xy": [10, 10], "size": [128, 128]},
			{"type": "text", "name": "Txt_name", "text": "星光", "color": "#FF8800", "fontSize": 30,
			 "gears": [{"prop": "text", "controller": "tab", "values": {"bag": "背包"}}]},
			{"type": "component", "name": "Btn_ok", "src": "Cell", "title": "确定", "xy": [200, 900],
			 "gears": [{"prop": "visible", "controller": "tab", "pages": ["bag"]}]},
			{"type": "list", "name": "List_type", "defaultItem": "Cell", "size": [300, 50], "layout": "row",
			 "items": [{"title": "0"}, {"title": "1"}, {"title": "2"}]}
		],
		"transitions": [{"name": "show", "items": [
			{"time": 0, "target": "Btn_ok", "prop": "alpha", "from": 0, "to": 1, "duration": 0.5},
			{"time": 0.5, "label": "shown"}]}]
	})");
	ASSERT_TRUE(packages.addPackage("02_Main", source));
	// The global resolver is a plain pointer to a local object, so it is set back to null before
	// the test ends.
	PackageResolver::setGlobal(&packages);
	std::unique_ptr<Component> screen = packages.create("ui://02_Main/Screen");
	ASSERT_NE(screen, nullptr);
	EXPECT_EQ(screen->size(), (Vec2{640, 1136}));
	EXPECT_EQ(screen->get<Image>("bg")->picture()->nineSlice->left, 16);
	// Comparing pointers shows that the short name icon in the description and the full address
	// lead to the same picture, not to a copy.
	EXPECT_EQ(screen->get<Loader>("Loader_item")->picture(), packages.picture("ui://02_Main/icon"));
	EXPECT_EQ(screen->get<Text>("Txt_name")->color(), (Color{255, 136, 0, 255}));
	auto* ok = screen->get<Button>("Btn_ok");
	ASSERT_NE(ok, nullptr);
	EXPECT_EQ(ok->text(), "确定");
	EXPECT_EQ(ok->position(), (Vec2{200, 900}));
	Controller* tab = screen->controller("tab");
	ASSERT_NE(tab, nullptr);
	// The description selects shop. The button's gear lists only bag, so the button is hidden, and
	// the text gear has no value for shop, so the text keeps its own content.
	EXPECT_EQ(tab->selectedPage(), "shop");
	EXPECT_FALSE(ok->shown());
	EXPECT_EQ(screen->get<Text>("Txt_name")->text(), "星光");
	// Page 0 is bag, which satisfies both gears: the button appears and the text changes to the
	// gear's value.
	tab->setSelectedIndex(0);
	EXPECT_TRUE(ok->shown());
	EXPECT_EQ(screen->get<Text>("Txt_name")->text(), "背包");
	auto* tabs = screen->get<List>("List_type");
	ASSERT_EQ(tabs->numItems(), 3);
	EXPECT_EQ(tabs->find("2")->text(), "2");
	// The row places 100 px cells side by side without a gap, so the third starts at 200.
	EXPECT_EQ(tabs->childAt(2)->x(), 200);
	ASSERT_NE(screen->transition("show"), nullptr);
	EXPECT_NE(screen->transition("show")->item("shown"), nullptr);

	// Growing the screen moves what is anchored.
	screen->setSize(640, 1336);
	// The stretch anchor passes on the 200 px of added height, from 1136 to 1336.
	EXPECT_EQ(screen->get<Image>("bg")->size(), (Vec2{640, 1336}));

	// Missing items: an empty loader, a null component, no throw.
	auto* loader = screen->get<Loader>("Loader_item");
	loader->setUrl("ui://02_Main/nothing");
	EXPECT_TRUE(loader->empty());
	// Three ways to miss: an unknown item in a loaded package, a package that was not loaded, and
	// text that is no address at all.
	EXPECT_EQ(packages.create("ui://02_Main/Nothing"), nullptr);
	EXPECT_EQ(packages.create("ui://03_Bag/Screen"), nullptr);
	EXPECT_EQ(packages.create("not an address"), nullptr);
	PackageResolver::setGlobal(nullptr);
}

TEST(Package, MistakesInADescriptionAreRefusedWithTheFileAndPlace)
{
	struct Case {
		const char* json;
		const char* message;
	};
	// Each message is a fragment to be found in the error, and the first also fixes the file,
	// child index and child name. Screen placed inside itself would build without end, so the
	// nesting limit has to stop it. With pages given as the number 2, page 5 is out of range.
	const Case cases[] = {
		{R"({"children": [{"type": "text", "name": "t", "colour": "#FFFFFF"}]})",
			"P/Screen.json: children[0] \"t\": unknown field \"colour\""},
		{R"({"children": [{"type": "text", "name": "t", "color": "white"}]})", "is not a colour"},
		{R"({"children": [{"type": "image", "name": "i", "src": "missing"}]})", "no picture missing"},
		{R"({"children": [{"type": "component", "name": "c", "src": "Nope"}]})", "no component Nope in P"},
		{R"({"children": [{"type": "component", "name": "c", "src": "Screen"}]})", "nest more than"},
		{R"({"children": [{"type": "graph", "name": "g", "gears": [{"prop": "visible", "controller": "x", "pages": ["0"]}]}]})",
			"no controller named x"},
		{R"({"controllers": [{"name": "c", "pages": 2}], "children": [{"type": "graph", "name": "g",
			"gears": [{"prop": "visible", "controller": "c", "pages": ["5"]}]}]})",
			"controller c has no page 5"},
		{R"({"transitions": [{"name": "t", "items": [{"time": 0, "target": "ghost", "prop": "alpha", "value": 1}]}]})",
			"no child ghost to animate"},
		{R"({"children": [{"type": "graph", "name": "a"}, {"type": "graph", "name": "a"}]})", "a second child"},
		{R"({"children": [{"type": "text", "name": "t", "fontSize": "big"}]})", "\"fontSize\" must be a number"},
		{R"({"children": [{"type": "widget"}]})", "is not one of"},
		{R"({"type": "window"})", "is not a component type"},
		{R"([1, 2])", "not a JSON object"},
		{R"({"children": [)", "not a JSON object"},
	};
	for (const Case& c : cases) {
		UIPackages packages;
		// A new UIPackages for each case lets all of them use the name P without meeting an
		// earlier package.
		std::string error = loadOne(packages, "P", c.json);
		EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\n  gave: " << error;
	}

	// Pictures that are not PNG and nine-slices that do not fit stop the package.
	UIPackages packages;
	MemorySource bad;
	bad.add("broken.png", std::string_view("not a png"));
	std::string error;
	EXPECT_FALSE(packages.addPackage("Bad", bad, &error));
	EXPECT_NE(error.find("Bad/broken.png: not a readable PNG"), std::string::npos);
	MemorySource slices;
	// The left and right cuts need 16 + 16 = 32 px, but the picture is 20 px wide.
	slices.add("frame.png", pngHeader(20, 20));
	slices.add("package.json", R"({"pictures": {"frame": {"nineSlice": [16, 16, 16, 16]}}})");
	EXPECT_FALSE(packages.addPackage("Slices", slices, &error));
	EXPECT_NE(error.find("does not fit"), std::string::npos);
	// A refused package must not stay registered in part.
	EXPECT_EQ(packages.package("Slices"), nullptr);
}

TEST(ResourceSource, NamesThatCouldLeaveThePackageAreRefused)
{
	// The names cover an absolute path, climbing out at the start and from inside a folder, a
	// backslash, a drive colon, an empty name, a leading dot folder and an empty path segment.
	for (const char* bad : {"/etc/passwd", "../secret.json", "a/../../b.png", "a\\b.png", "C:x.png", "", "./a.png",
			 "a//b.png"})
		EXPECT_FALSE(ResourceSource::safeName(bad)) << bad;
	// Subfolders and extra dots inside a file name stay allowed.
	for (const char* good : {"TopInfo.json", "icons/icon_views.png", "a.b.png"})
		EXPECT_TRUE(ResourceSource::safeName(good)) << good;
	// The length of 7 keeps the zero byte and the text after it; without it the string would end
	// after the first letter.
	std::string withNul("a\0b.png", 7);
	EXPECT_FALSE(ResourceSource::safeName(withNul));
	DirectorySource source(std::string(AGENCY_SOURCE_DIR) + "/content/ui/01_Public");
	EXPECT_FALSE(source.read("../README.md").has_value());
	// This read succeeding shows that the folder is right, so the read above did not fail merely
	// because of a wrong root.
	EXPECT_TRUE(source.read("GameEnter.json").has_value());
}

TEST(Package, TheAuthoredPackagesBuildAndCarryTheNamesTheWindowsLookUp)
{
	UIPackages packages;
	std::filesystem::path root = std::string(AGENCY_SOURCE_DIR) + "/content/ui";
	for (const auto& entry : std::filesystem::directory_iterator(root)) {
		if (!entry.is_directory())
			continue;
		std::string error;
		ASSERT_TRUE(packages.addPackage(entry.path().filename().string(), DirectorySource(entry.path()), &error))
			<< error;
	}
	std::vector<std::string> errors = packages.check();
	// The message after << is evaluated only when the check fails, so front() is not called on an
	// empty list.
	EXPECT_TRUE(errors.empty()) << errors.front();

	auto top = packages.create("ui://01_Public/TopInfo");
	ASSERT_NE(top, nullptr);
	for (const char* name : {"Txt_watches", "Txt_diamond", "Txt_attention", "Txt_watchesRatio", "mask", "mask_diamond",
			 "mask_views", "mask_attention"})
		EXPECT_NE(top->find(name), nullptr) << name;
	ASSERT_NE(top->controller("liveRwardType"), nullptr);
	EXPECT_EQ(top->controller("liveRwardType")->pageCount(), 4);

	auto bar = packages.create("ui://01_Public/SystemBar");
	ASSERT_NE(bar, nullptr);
	// Child number s is the button of SystemType s.
	const char* bySystemType[] = {nullptr, "Btn_battle", "Btn_shop", "Btn_training", "Btn_bag", "Btn_achivement"};
	for (int s = 1; s <= 5; ++s) {
		// The buttons are fetched by position, so reordering the bar's children in its description
		// breaks this even if all names remain.
		auto* b = dynamic_cast<Button*>(bar->childAt(static_cast<std::size_t>(s)));
		ASSERT_NE(b, nullptr) << s;
		EXPECT_EQ(b->name(), bySystemType[s]);
		EXPECT_NE(b->controller("curSelect"), nullptr);
		ASSERT_NE(b->controller("redPoint"), nullptr);
		// A controller and a child share the name redPoint: page 0 of the controller hides the
		// child and page 1 shows it.
		EXPECT_FALSE(b->find("redPoint")->shown());
		b->controller("redPoint")->setSelectedIndex(1);
		EXPECT_TRUE(b->find("redPoint")->shown());
	}

	auto tips = packages.create("ui://01_Public/WaveTips");
	ASSERT_NE(tips, nullptr);
	Transition* wave = tips->transition("wave");
	ASSERT_NE(wave, nullptr);
	EXPECT_TRUE(wave->setHook("delay", [] {}));
	EXPECT_TRUE(wave->setHook("revert", [] {}));
	EXPECT_EQ(tips->color(), Color::yellow());

	auto title = packages.create("ui://01_Public/GameEnter");
	ASSERT_NE(title, nullptr);
	EXPECT_NE(title->get<Image>("logo/logo"), nullptr);
	EXPECT_NE(title->get<Button>("start"), nullptr);
	EXPECT_NE(title->transition("logoFade"), nullptr);
	EXPECT_NE(packages.create("ui://01_Public/MainButton"), nullptr);
}

TEST(Package, DamagedDescriptionsGiveAnErrorNeverACrash)
{
	// Every authored description, cut and bit-flipped in many places: each
	// either builds or is refused with a message naming its file.
	std::filesystem::path folder = std::string(AGENCY_SOURCE_DIR) + "/content/ui/01_Public";
	DirectorySource real(folder);
	// A fixed seed makes the same damage on each run, so a failure can be repeated.
	uint32_t seed = 12345;
	auto next = [&seed] {
		// Unsigned arithmetic wraps by definition. The shift drops the low bits, which repeat
		// after short periods in this kind of generator and would make the small remainders taken
		// below too regular.
		seed = seed * 1664525u + 1013904223u;
		return seed >> 8;
	};
	// All files are read once up front, pictures included, so each round can assemble a complete
	// package with a single damaged member.
	std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
	for (const std::string& name : real.list())
		files.emplace_back(name, *real.read(name));
	int refused = 0, built = 0;
	for (const auto& [file, original] : files) {
		// Only descriptions of components are damaged; package.json and the pictures go in
		// unchanged.
		if (file.size() < 5 || file.substr(file.size() - 5) != ".json" || file == "package.json")
			continue;
		for (int round = 0; round < 60; ++round) {
			std::vector<uint8_t> bytes = original;
			int edits = 1 + static_cast<int>(next() % 4);
			for (int e = 0; e < edits; ++e) {
				std::size_t at = next() % bytes.size();
				// One edit overwrites a byte, removes a byte or cuts off everything after the
				// chosen position. Up to four of them are applied one after another to the same
				// copy.
				switch (next() % 3) {
				case 0: bytes[at] = static_cast<uint8_t>(next()); break;
				case 1: bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at)); break;
				case 2: bytes.resize(at + 1); break;
				}
			}
			MemorySource source;
			for (const auto& [other, content] : files)
				source.add(other, other == file ? bytes : content);
			UIPackages packages;
			std::string error;
			if (!packages.addPackage("01_Public", source, &error)) {
				// A refusal while loading must at least name the package in front of the file.
				EXPECT_NE(error.find("01_Public/"), std::string::npos) << error;
				++refused;
				continue;
			}
			std::string item = file.substr(0, file.size() - 5);
			// Some damage shows up only when the component is built, and some, such as a changed
			// letter in a title, leaves a valid description. Both results are therefore accepted
			// here.
			if (packages.createObject("01_Public", item, &error))
				++built;
			else {
				EXPECT_FALSE(error.empty());
				++refused;
			}
		}
	}
	// Guards against a test that passes without doing its work: enough of the damage must be
	// noticed, and at 60 rounds per file a total above 400 needs at least seven descriptions.
	EXPECT_GT(refused, 100);
	EXPECT_GT(built + refused, 400);
}

namespace {

// A source that can read its files again, as the game's bundles can; it counts the reads and
// can be made to fail them (a bundle damaged on disk after the start).
class RereadableSource : public MemorySource {
public:
	// The returned function keeps its own copy of the name, since the view may not outlive this
	// call, but only a pointer to the source. The source must therefore exist for as long as the
	// function may be called.
	Reader reader(std::string_view name) const override
	{
		return [this, entry = std::string(name)]() -> std::optional<std::vector<uint8_t>> {
			// Counted before the failure check, so a failed attempt counts as a read too.
			++reads;
			if (failing)
				return std::nullopt;
			return read(entry);
		};
	}
	mutable int reads = 0;
	bool failing = false;
};

} // namespace

TEST(Package, APictureOfASourceThatReadsAgainHoldsNoBytesAndReadsThemWhenDecoded)
{
	// Declared before packages and so destroyed after it, which keeps the source alive behind the
	// picture's reader.
	RereadableSource source;
	source.add("icon.png", pngHeader(64, 32));
	UIPackages packages;
	std::string error;
	ASSERT_TRUE(packages.addPackage("Again", source, &error)) << error;
	const Picture* icon = packages.package("Again")->picture("icon");
	ASSERT_NE(icon, nullptr);
	EXPECT_EQ(icon->width, 64);
	EXPECT_EQ(icon->height, 32);
	EXPECT_EQ(icon->png, nullptr) << "the bytes are not kept beside the texture made from them";
	EXPECT_TRUE(icon->hasBytes());
	std::shared_ptr<const std::vector<uint8_t>> bytes = icon->bytes();
	ASSERT_NE(bytes, nullptr);
	EXPECT_EQ(*bytes, pngHeader(64, 32));
	// One call of bytes() gives one read, so neither loading the package nor asking hasBytes()
	// went through the reader.
	EXPECT_EQ(source.reads, 1);
	// A read that fails later gives nothing to decode (the picture is not drawn), never garbage.
	source.failing = true;
	EXPECT_EQ(icon->bytes(), nullptr);

	// A source that cannot read again leaves the bytes with the picture.
	MemorySource held;
	// This source is destroyed before packages, which does no harm because the picture holds the
	// bytes itself.
	held.add("icon.png", pngHeader(8, 8));
	ASSERT_TRUE(packages.addPackage("Held", held, &error)) << error;
	const Picture* kept = packages.package("Held")->picture("icon");
	ASSERT_NE(kept, nullptr);
	ASSERT_NE(kept->png, nullptr);
	// The same pointer comes back, so no second copy is made.
	EXPECT_EQ(kept->bytes(), kept->png);
}
