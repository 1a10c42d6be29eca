// The real SDL back end, headless (software renderer into a surface, no
// display needed), drawing the authored title screen; pixels are read back
// from the saved PNG at chosen points.

#include <app/sdl/SdlFrontEnd.h>

#include <toolkit/Button.h>
#include <toolkit/Controller.h>
#include <toolkit/Graph.h>
#include <toolkit/ResourceSource.h>
#include <toolkit/Root.h>
#include <toolkit/Text.h>
#include <toolkit/Transition.h>
#include <toolkit/TextMeasurer.h>
#include <toolkit/UIConfig.h>
#include <toolkit/UIPackages.h>

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

using namespace toolkit;

namespace {

struct Pixel {
	int r, g, b;
};

// Decoded screenshot held as RGBA bytes, so the tests can probe single points or count matching
// pixels in a rectangle. It owns its surface and frees it in the destructor.
class Shot {
public:
	explicit Shot(const std::string& path) : surface(IMG_Load(path.c_str()))
	{
		if (surface) {
			// RGBA32 fixes the byte order in memory to R, G, B, A on any machine, which at()
			// relies on. The conversion returns a new surface, so the loaded one has to be freed
			// separately; if the conversion fails, the member becomes null and ok() reports it.
			SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
			SDL_FreeSurface(surface);
			surface = rgba;
		}
	}
	~Shot()
	{
		if (surface)
			SDL_FreeSurface(surface);
	}
	// Must hold before width(), height(), at() or count() is used, because they dereference the
	// surface.
	bool ok() const { return surface != nullptr; }
	int width() const { return surface->w; }
	int height() const { return surface->h; }
	Pixel at(int x, int y) const
	{
		// The pitch is the row length in bytes and can exceed width * 4, so rows are stepped by
		// pitch and columns by 4. Coordinates are not range-checked; the caller keeps them inside
		// the image.
		auto* p = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
		return {p[0], p[1], p[2]};
	}
	// How many pixels of a rectangle satisfy `test`.
	template <class F>
	int count(int x0, int y0, int x1, int y1, F test) const
	{
		// The right and bottom edges are excluded, so a rectangle from 10 to 12 covers columns 10
		// and 11, and an empty one counts 0.
		int n = 0;
		for (int y = y0; y < y1; ++y)
			for (int x = x0; x < x1; ++x)
				n += test(at(x, y)) ? 1 : 0;
		return n;
	}

private:
	SDL_Surface* surface;
};

bool whiteish(Pixel p)
{
	return p.r > 235 && p.g > 235 && p.b > 235;
}

// Opens a headless front end, loads the UI package and puts the title screen under the root before
// each test. Members are destroyed in reverse order, so the root goes before the packages and the
// front end.
struct Title : ::testing::Test {
	sdl::SdlFrontEnd front;
	UIPackages packages;
	Root root;
	// Borrowed pointer into the tree; the component is handed over to root in SetUp().
	Component* screen = nullptr;
	std::filesystem::path dir;

	void SetUp() override
	{
		dir = std::filesystem::path(AGENCY_BINARY_DIR) / "window-test";
		std::filesystem::create_directories(dir);
		std::string error;
		sdl::SdlFrontEnd::Options options;
		options.mode = sdl::SdlFrontEnd::Mode::Headless;
		// A fatal failure here or below skips the test body, though TearDown() still runs.
		ASSERT_TRUE(front.open(options, error)) << error;
		ASSERT_TRUE(packages.addPackage(
			"01_Public", DirectorySource(std::string(AGENCY_SOURCE_DIR) + "/content/ui/01_Public"), &error))
			<< error;
		PackageResolver::setGlobal(&packages);
		auto title = packages.create("ui://01_Public/GameEnter");
		ASSERT_NE(title, nullptr);
		// The script test addresses the screen by this name, in the path @GameEnter/start.
		title->setName("GameEnter");
		screen = root.addChild(std::move(title));
		front.frame(root, 0);
	}
	// The global resolver points at the fixture's own packages member, so it is cleared before
	// that member is destroyed.
	void TearDown() override { PackageResolver::setGlobal(nullptr); }

	std::string shoot(const std::string& name)
	{
		std::string path = (dir / name).string();
		std::string error;
		// A fatal ASSERT cannot be used in a function that returns a value, so a failed screenshot
		// is recorded and the path is still returned.
		EXPECT_TRUE(front.screenshot(root, path, error)) << error;
		return path;
	}
};

} // namespace

TEST_F(Title, DrawsBackgroundLogoAndStartButton)
{
	Shot shot(shoot("title.png"));
	ASSERT_TRUE(shot.ok());
	// At this size one UI unit is one pixel, which is why the fixture's tests use rootBounds()
	// directly as image coordinates.
	EXPECT_EQ(shot.width(), 640);
	EXPECT_EQ(shot.height(), 1136);
	// The background runs from deep purple at the top to pink at the bottom.
	Pixel top = shot.at(320, 4);
	EXPECT_LT(top.r, 110);
	EXPECT_GT(top.b, top.g + 40);
	Pixel bottom = shot.at(20, 1125);
	EXPECT_GT(bottom.r, 200);
	// The start button is orange at its centre, with its white title on it.
	Rect start = screen->find("start")->rootBounds();
	Pixel button = shot.at(static_cast<int>(start.x + 20), static_cast<int>(start.y + start.height / 2));
	EXPECT_GT(button.r, 220);
	EXPECT_GT(button.g, 110);
	EXPECT_LT(button.b, 90);
	EXPECT_GT(shot.count(static_cast<int>(start.x), static_cast<int>(start.y), static_cast<int>(start.right()),
				  static_cast<int>(start.bottom()), whiteish),
		300);
	// The logo's white strokes.
	Rect logo = screen->find("logo")->rootBounds();
	int logoWhite = shot.count(static_cast<int>(logo.x), static_cast<int>(logo.y), static_cast<int>(logo.right()),
		static_cast<int>(logo.bottom()), whiteish);
	EXPECT_GT(logoWhite, 2000);
}

TEST_F(Title, LogoFadesOutAndTheButtonShowsItsPressedLook)
{
	// Taken before the transition plays, so the faded picture is counted over the logo's original
	// rectangle.
	Rect logo = screen->find("logo")->rootBounds();
	screen->transition("logoFade")->play();
	for (int i = 0; i < 95; ++i)
		front.frame(root, 1.0f / 60);  // about 1.6 s: half faded
	Shot half(shoot("title-half.png"));
	int halfWhite = half.count(static_cast<int>(logo.x), static_cast<int>(logo.y), static_cast<int>(logo.right()),
		static_cast<int>(logo.bottom()), whiteish);
	// Half-transparent white blended with the coloured background drops below the whiteish
	// threshold, so nearly all of the 2000 or more bright pixels seen at full opacity must be
	// gone.
	EXPECT_LT(halfWhite, 200);
	// 95 + 140 = 235 frames, about 3.9 s in all, by which time the fade must have ended and hidden
	// the logo.
	for (int i = 0; i < 140; ++i)
		front.frame(root, 1.0f / 60);
	EXPECT_FALSE(screen->find("logo")->visible());
	Shot gone(shoot("title-faded.png"));
	// The splash leaves no empty circle: where its glow stood the background runs on unbroken...
	Pixel centre = gone.at(320, 560);
	Pixel side = gone.at(24, 560);
	// Both points lie on row 560 because the background changes from top to bottom. The limit
	// covers the three channel differences added together.
	EXPECT_LE(std::abs(centre.r - side.r) + std::abs(centre.g - side.g) + std::abs(centre.b - side.b), 12);
	// ...and the game's name stays above, drawn whole.
	Rect name = screen->find("name")->rootBounds();
	EXPECT_GT(gone.count(static_cast<int>(name.x), static_cast<int>(name.y), static_cast<int>(name.right()),
				  static_cast<int>(name.bottom()), whiteish),
		2000);

	Rect start = screen->find("start")->rootBounds();
	int x = static_cast<int>(start.x + 20), y = static_cast<int>(start.y + start.height / 2);
	Pixel up = gone.at(x, y);
	bool clicked = false;
	screen->get<Button>("start")->onClick.add([&](Event&) { clicked = true; });
	// The finger stays down while the picture is taken, and no frame() runs in between, so the
	// screenshot itself must show the pressed state.
	root.touchBegin(0, {start.x + 20, start.y + start.height / 2});
	Shot pressed(shoot("title-pressed.png"));
	Pixel down = pressed.at(x, y);
	// The pressed look must be clearly darker: if the channels summed to 420 before, they must now
	// be under 380.
	EXPECT_LT(down.r + down.g + down.b, up.r + up.g + up.b - 40);
	root.touchEnd(0, {start.x + 20, start.y + start.height / 2});
	EXPECT_TRUE(clicked);
}

TEST_F(Title, ScriptTapsTheStartButtonByPathAndSavesAScreenshot)
{
	bool clicked = false;
	screen->get<Button>("start")->onClick.add([&](Event&) { clicked = true; });
	std::string file = (dir / "script-shot.png").string();
	std::string error;
	ASSERT_TRUE(front.runScriptText(root, "wait 0.5\ntap @GameEnter/start\nscreenshot " + file, error))
		<< error;
	EXPECT_TRUE(clicked);
	EXPECT_TRUE(std::filesystem::exists(file));
	// An unknown path must stop the script, and the message gives the script line and the name
	// without its @.
	EXPECT_FALSE(front.runScriptText(root, "tap @nowhere", error));
	EXPECT_EQ(error, "line 1: no component nowhere");
}

TEST(FrontEnd, LetterboxesTheScreenAndDrawsChineseAndColourEmoji)
{
	sdl::SdlFrontEnd front;
	std::string error;
	sdl::SdlFrontEnd::Options options;
	options.mode = sdl::SdlFrontEnd::Mode::Headless;
	// A square window forces bars: the 640 x 1136 screen is scaled by 800 / 1136, about 0.704,
	// giving a view 450.7 pixels wide and leaving 349.3 for the bars.
	options.width = 800;
	options.height = 800;
	ASSERT_TRUE(front.open(options, error)) << error;
	Root root;
	auto bg = std::make_unique<Graph>();
	bg->setSize(640, 1136);
	bg->setColor({40, 40, 40, 255});
	root.addChild(std::move(bg));
	auto text = std::make_unique<Text>();
	text->setSize(640, 200);
	text->setPosition(0, 400);
	text->setFontSize(120);
	text->setColor(Color::white());
	text->setText("主播💎");
	Text* t = static_cast<Text*>(root.addChild(std::move(text)));
	front.frame(root, 0);
	Rect view = front.viewport();
	EXPECT_FLOAT_EQ(view.height, 800);
	EXPECT_NEAR(view.width, 640 * 800 / 1136.0f, 1e-3);
	// Layout keeps its own units; only the drawing is scaled down to 800 pixels.
	EXPECT_FLOAT_EQ(root.height(), 1136);
	std::string path = std::string(AGENCY_BINARY_DIR) + "/window-test/letterbox.png";
	std::filesystem::create_directories(std::string(AGENCY_BINARY_DIR) + "/window-test");
	ASSERT_TRUE(front.screenshot(root, path, error)) << error;
	Shot shot(path);
	ASSERT_TRUE(shot.ok());
	Pixel bar = shot.at(10, 400);
	EXPECT_EQ(bar.r + bar.g + bar.b, 0);  // the letterbox bars are black
	// Inside the view and well above the text, which starts near pixel row 281, so only the
	// background is here.
	Pixel inside = shot.at(400, 20);
	EXPECT_EQ(inside.b, 40);
	// Chinese glyphs drew white pixels; the emoji drew colours that are neither
	// the background nor white nor grey.
	float scale = view.width / 640;
	// Converts layout units to window pixels: 400 becomes 281 and 560 becomes 394.
	int textTop = static_cast<int>(400 * scale), textBottom = static_cast<int>(560 * scale);
	int left = static_cast<int>(view.x);
	int chinese = shot.count(left, textTop, left + static_cast<int>(240 * scale), textBottom, whiteish);
	EXPECT_GT(chinese, 200);
	// The emoji follows two full-width characters of equal advance, so twice the advance of the
	// first gives its left edge in layout units.
	float emojiX = UIConfig::measurer().advance(t->font(), 120, U'主', false) * 2;
	EXPECT_GT(emojiX, 200);
	int emojiLeft = left + static_cast<int>(emojiX * scale);
	int coloured = shot.count(emojiLeft, textTop, emojiLeft + static_cast<int>(140 * scale), textBottom, [](Pixel p) {
		bool background = p.r == 40 && p.g == 40 && p.b == 40;
		// Greys, including the blended edges of white text on the grey background, have a spread
		// near 0, while a pixel such as (90, 200, 240) has 150 and counts.
		int spread = std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
		return !background && spread > 60;
	});
	EXPECT_GT(coloured, 100);
}

TEST_F(Title, SharedBarsShowRedDotsTheSelectedScreenAndTheTopBarFigures)
{
	std::string error;
	auto bar = packages.create("ui://01_Public/SystemBar");
	auto top = packages.create("ui://01_Public/TopInfo");
	ASSERT_NE(bar, nullptr);
	ASSERT_NE(top, nullptr);
	bar->setName("Lable_system");
	bar->setPosition(0, 1012);
	top->setName("Lable_topInfo");
	Component* system = root.addChild(std::move(bar));
	Component* info = root.addChild(std::move(top));
	info->find("Txt_watches")->setText("12.35K");
	// Child 5 gets the red dot and child 4 the selection; child 3 is left alone as the comparison
	// for both.
	system->childAt(5)->controller("redPoint")->setSelectedIndex(1);
	system->childAt(4)->controller("curSelect")->setSelectedIndex(1);
	Shot shot(shoot("bars.png"));
	ASSERT_TRUE(shot.ok());

	// Turns a component's bounds into left, top, right and bottom pixels, in the order count()
	// takes them.
	auto boxOf = [](Component* c) {
		Rect r = c->rootBounds();
		return std::array<int, 4>{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.right()),
			static_cast<int>(r.bottom())};
	};
	auto red = [](Pixel p) { return p.r > 200 && p.g < 80 && p.b < 80; };
	auto dot = boxOf(system->childAt(5)->find("redPoint"));
	EXPECT_GT(shot.count(dot[0], dot[1], dot[2], dot[3], red), 100);
	auto noDot = boxOf(system->childAt(3)->find("redPoint"));
	EXPECT_EQ(shot.count(noDot[0], noDot[1], noDot[2], noDot[3], red), 0);
	// The selected screen's button sits on the warm highlight.
	auto bag = boxOf(system->childAt(4));
	Pixel highlight = shot.at(bag[0] + 10, bag[1] + 60);
	EXPECT_GT(highlight.r, 230);
	EXPECT_GT(highlight.g, 190);
	EXPECT_LT(highlight.b, 150);
	// Same row and same inset as the highlight sample, so the difference in blue comes from the
	// selection.
	Pixel plain = shot.at(boxOf(system->childAt(3))[0] + 10, bag[1] + 60);
	EXPECT_GT(plain.b, 220);
	// The figures are drawn white inside their pill.
	auto views = boxOf(info->find("Txt_watches"));
	EXPECT_GT(shot.count(views[0], views[1], views[2], views[3], whiteish), 80);
}
