// The game program drawing itself off-screen through its window front end:
// `agency --screenshot` and `agency --script` run in-process on the built
// content, and the saved PNGs are read back at chosen points.

#include "app/AppMain.h"
#include "app/WindowFrontEnd.h"

#include "ui/framework/UIStage.h"

#include "platform/Engine.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Pixel {
	int r, g, b;
};

class Shot {
public:
	explicit Shot(const fs::path& path) : surface(IMG_Load(path.string().c_str()))
	{
		if (surface) {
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
	Shot(const Shot&) = delete;
	Shot& operator=(const Shot&) = delete;
	bool ok() const { return surface != nullptr; }
	int width() const { return surface->w; }
	int height() const { return surface->h; }
	Pixel at(int x, int y) const
	{
		auto* p = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
		return {p[0], p[1], p[2]};
	}

private:
	SDL_Surface* surface;
};

// The main window's old placeholder blue and the studio backdrop around the office.
constexpr Pixel kMainBlue{0x2E, 0x6F, 0xA8};
constexpr Pixel kMainBackdrop{0xFF, 0xEC, 0xDE};
// The default office floor where the tests look at it.
constexpr Pixel kOfficeFloor{0xC2, 0xC4, 0xCA};
// The bag window's list background, between two columns of cells.
constexpr Pixel kBagBackground{0xF1, 0xE9, 0xF1};

bool near(Pixel p, Pixel q, int tolerance = 12)
{
	return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}

// The default office floor: a light, nearly neutral grey.
bool officeFloor(Pixel p)
{
	return p.r > 150 && p.r < 230 && std::abs(p.r - p.g) <= 12 && std::abs(p.b - p.g) <= 12;
}

bool orange(Pixel p)
{
	return p.r > 220 && p.g > 110 && p.b < 90;
}

class GameScreen : public ::testing::Test {
protected:
	void SetUp() override
	{
		folder = fs::temp_directory_path() / ("agency-appwindow-" + std::to_string(::getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder);
	}
	void TearDown() override { fs::remove_all(folder); }

	int run(std::vector<std::string> arguments)
	{
		out.str("");
		err.str("");
		arguments.insert(arguments.end(), {"--data-dir", (folder / "data").string(), "--content",
											  std::string(AGENCY_BINARY_DIR) + "/content", "--seed", "1"});
		return AppMain::Run(arguments, out, err);
	}
	fs::path script(const std::string& text)
	{
		fs::path path = folder / "script.txt";
		std::ofstream(path) << text;
		return path;
	}

	fs::path folder;
	std::ostringstream out;
	std::ostringstream err;
};

} // namespace

TEST_F(GameScreen, ScreenshotShowsTheTitleAfterOneSecond)
{
	fs::path png = folder / "title.png";
	ASSERT_EQ(run({"--screenshot", png.string()}), AppMain::kExitOk) << err.str();
	EXPECT_NE(out.str().find("after 1.00 game seconds"), std::string::npos) << out.str();
	Shot shot(png);
	ASSERT_TRUE(shot.ok());
	EXPECT_EQ(shot.width(), 640);
	EXPECT_EQ(shot.height(), 1136);
	// Deep purple at the top, pink at the bottom, the orange start button.
	Pixel top = shot.at(320, 4);
	EXPECT_LT(top.r, 110);
	EXPECT_GT(top.b, top.g + 40);
	EXPECT_GT(shot.at(20, 1125).r, 200);
	EXPECT_TRUE(orange(shot.at(200, 868)));
	// The main window is already shown underneath, hidden by the title.
	EXPECT_FALSE(near(shot.at(320, 600), kMainBlue));
}

TEST_F(GameScreen, ScriptedTapOnStartShowsTheMainWindow)
{
	fs::path before = folder / "before.png";
	fs::path after = folder / "after.png";
	auto file = script("wait 3\nscreenshot " + before.string() + "\ntap 320 868\nwait 0.5\nscreenshot " +
		after.string() + "\n");
	ASSERT_EQ(run({"--script", file.string(), "--headless", "--no-tutorial"}), AppMain::kExitOk) << err.str();
	// 3 s, the tap (press, its short hold, release), 0.5 s: the game's clock
	// ran with the script, frame for frame.
	EXPECT_NE(out.str().find("3.60 game seconds, 180 frames"), std::string::npos) << out.str();
	Shot title(before);
	Shot main(after);
	ASSERT_TRUE(title.ok() && main.ok());
	EXPECT_TRUE(orange(title.at(200, 868)));
	EXPECT_TRUE(officeFloor(main.at(320, 600)));
	EXPECT_TRUE(near(main.at(200, 868), kMainBackdrop));
}

// The debug switch's digit keys switch panels; halfway through the window's
// fade both windows show through.
TEST_F(GameScreen, PanelSwitchIsCaughtMidFade)
{
	fs::path mid = folder / "mid.png";
	fs::path done = folder / "done.png";
	auto file = script("wait 3\ntap 320 868\nwait 1\nkey 2\nwait 0.1\nscreenshot " + mid.string() +
		"\nwait 1\nscreenshot " + done.string() + "\n");
	ASSERT_EQ(run({"--script", file.string(), "--headless", "--debug", "--no-tutorial"}), AppMain::kExitOk) << err.str();
	Shot between(mid);
	Shot bag(done);
	ASSERT_TRUE(between.ok() && bag.ok());
	Pixel p = between.at(320, 600);
	// Halfway between the office floor and the bag's light background.
	EXPECT_FALSE(near(p, kOfficeFloor, 6));
	EXPECT_FALSE(near(p, kBagBackground, 6));
	EXPECT_GT(p.r, kOfficeFloor.r + 6);
	EXPECT_LT(p.r, kBagBackground.r - 6);
	EXPECT_TRUE(near(bag.at(320, 600), kBagBackground));
}

TEST_F(GameScreen, FailuresAreReportedWithExitOne)
{
	struct Case {
		std::string script;
		std::string said;
	};
	const Case cases[] = {
		{"wait 1\ntap @NoSuchWindow/Btn_x\n", "line 2: no component NoSuchWindow/Btn_x"},
		{"wait 1\njump 3\n", "line 2"},
		{"wait 0.1\nkey f13\n", "no key f13"},
		{"screenshot " + (folder / "no-folder" / "x.png").string() + "\n", "could not save"},
	};
	for (const Case& c : cases) {
		auto file = script(c.script);
		EXPECT_EQ(run({"--script", file.string(), "--headless"}), AppMain::kExitStartupError) << c.script;
		EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
	}
	EXPECT_EQ(run({"--script", (folder / "missing.txt").string(), "--headless"}), AppMain::kExitStartupError);
	EXPECT_NE(err.str().find("cannot read the script"), std::string::npos) << err.str();
	EXPECT_EQ(run({"--screenshot", (folder / "no-folder" / "x.png").string()}), AppMain::kExitStartupError);
	EXPECT_NE(err.str().find("the screenshot failed"), std::string::npos) << err.str();
}

// The engine's frame updates the UI once; drawing (and screenshots) must not
// advance it again, or every fade would run at twice its speed in a window.
TEST_F(GameScreen, DrawingDoesNotAdvanceTheUi)
{
	platform::Engine engine;
	auto front = CreateWindowFrontEnd();
	ASSERT_NE(front, nullptr);
	std::string error;
	ASSERT_TRUE(front->open(engine, WindowFrontEnd::Screen::OffScreen, error)) << error;
	UIStage* stage = UIStage::Instance();
	ASSERT_NE(stage, nullptr);
	for (int i = 0; i < 50; ++i) {
		engine.step(0.02);
		front->present(engine);
	}
	ASSERT_TRUE(front->screenshot(engine, (folder / "x.png").string(), error)) << error;
	EXPECT_NEAR(stage->root().time(), 1.0f, 1e-4f);
	EXPECT_FALSE(front->showsWindow());
	EXPECT_EQ(engine.screenWidth(), 640.0f);
	EXPECT_EQ(engine.screenHeight(), 1136.0f);
}

// SDL's off-screen video driver gives a real (hidden) window at half the
// design size: mouse and finger events arrive in engine input in design
// coordinates, the mouse as finger 0, and letter keys as lower-case ASCII.
TEST_F(GameScreen, WindowInputReachesTheEngineInDesignCoordinates)
{
	SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
	SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
	platform::Engine engine;
	auto front = CreateWindowFrontEnd();
	std::string error;
	ASSERT_TRUE(front->open(engine, WindowFrontEnd::Screen::Window, error)) << error;
	EXPECT_TRUE(front->showsWindow());
	std::vector<platform::TouchEvent> seen;
	engine.input().addTouchListener([&](const platform::TouchEvent& e) { seen.push_back(e); });

	auto mouse = [](Uint32 type, int x, int y) {
		SDL_Event e{};
		e.type = type;
		if (type == SDL_MOUSEMOTION) {
			e.motion.x = x;
			e.motion.y = y;
		} else {
			e.button.button = SDL_BUTTON_LEFT;
			e.button.x = x;
			e.button.y = y;
		}
		SDL_PushEvent(&e);
	};
	mouse(SDL_MOUSEBUTTONDOWN, 160, 434);
	mouse(SDL_MOUSEMOTION, 80, 100);
	mouse(SDL_MOUSEBUTTONUP, 80, 100);
	SDL_Event finger{};
	finger.type = SDL_FINGERDOWN;
	finger.tfinger.fingerId = 3;
	finger.tfinger.x = 0.25f;
	finger.tfinger.y = 0.5f;
	SDL_PushEvent(&finger);
	SDL_Event key{};
	key.type = SDL_KEYDOWN;
	key.key.keysym.sym = SDLK_p;
	SDL_PushEvent(&key);

	ASSERT_TRUE(front->pumpEvents(engine));
	engine.step(0.02);
	EXPECT_TRUE(engine.input().keyPressed('p'));
	ASSERT_EQ(seen.size(), 4u);
	struct Expected {
		platform::TouchPhase phase;
		int32_t finger;
		float x, y;
	};
	const Expected expected[] = {{platform::TouchPhase::Begin, 0, 320, 868}, {platform::TouchPhase::Move, 0, 160, 200},
		{platform::TouchPhase::End, 0, 160, 200}, {platform::TouchPhase::Begin, 4, 160, 568}};
	for (std::size_t i = 0; i < seen.size(); ++i) {
		EXPECT_EQ(seen[i].phase, expected[i].phase) << i;
		EXPECT_EQ(seen[i].finger, expected[i].finger) << i;
		EXPECT_NEAR(seen[i].x, expected[i].x, 0.5f) << i;
		EXPECT_NEAR(seen[i].y, expected[i].y, 0.5f) << i;
	}

	SDL_Event quit{};
	quit.type = SDL_QUIT;
	SDL_PushEvent(&quit);
	EXPECT_FALSE(front->pumpEvents(engine));
}
