// The game program in a real X window: the test starts its own Xvfb, starts the built program
// into the live room, and clicks on the danmaku lanes through xdotool, so every tap travels the
// player's way (X server, SDL's event queue, the front end's mapping, the UI's touch routing) to
// the battle rules. The program's debug lines say which taps hit, and the X server's own screen
// shows what the window drew. Skipped, saying why, where Xvfb or xdotool is not installed.
//
// The window is drawn once by the default renderer and once by --software-renderer, whose process
// must carry no OpenGL driver. AGENCY_XVFB_SHOT=DIR keeps each X screen as a PNG there, for a
// person to look at.

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::optional<fs::path> OnPath(const std::string& program)
{
	const char* path = std::getenv("PATH");
	std::stringstream folders(path ? path : "/usr/bin:/bin");
	for (std::string folder; std::getline(folders, folder, ':');) {
		fs::path candidate = fs::path(folder) / program;
		if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0)
			return candidate;
	}
	return std::nullopt;
}

std::string ReadAll(const fs::path& file)
{
	std::ifstream in(file, std::ios::binary);
	return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Count(const std::string& text, const std::string& what)
{
	int n = 0;
	for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
		++n;
	return n;
}

// A program the test started, its output in files; stopped by its own id.
class Child {
public:
	Child() = default;
	Child(const Child&) = delete;
	Child& operator=(const Child&) = delete;
	~Child() { Stop(SIGKILL, 2s); }

	// `extraEnv` entries ("NAME=value") are added to the test's environment.
	bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, const fs::path& out,
		const fs::path& err)
	{
		std::vector<std::string> env(extraEnv);
		for (char** e = environ; *e; ++e)
			env.emplace_back(*e);
		std::vector<char*> args;
		for (const std::string& a : argv)
			args.push_back(const_cast<char*>(a.c_str()));
		args.push_back(nullptr);
		std::vector<char*> envp;
		for (const std::string& e : env)
			envp.push_back(const_cast<char*>(e.c_str()));
		envp.push_back(nullptr);
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
		posix_spawn_file_actions_destroy(&actions);
		if (failed)
			pid = -1;
		return pid > 0;
	}
	// Waits for the end; the exit status, or nullopt when it did not end in time.
	std::optional<int> Wait(std::chrono::milliseconds limit)
	{
		if (pid <= 0)
			return status;
		const auto until = std::chrono::steady_clock::now() + limit;
		for (;;) {
			int raw = 0;
			if (::waitpid(pid, &raw, WNOHANG) == pid) {
				pid = -1;
				status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
				return status;
			}
			if (std::chrono::steady_clock::now() > until)
				return std::nullopt;
			std::this_thread::sleep_for(10ms);
		}
	}
	std::optional<int> Stop(int signal, std::chrono::milliseconds limit)
	{
		if (pid > 0)
			::kill(pid, signal);
		auto ended = Wait(limit);
		if (!ended && pid > 0) {
			::kill(pid, SIGKILL);
			Wait(2s);
		}
		return ended;
	}
	bool Running() { return pid > 0 && !Wait(0ms); }
	pid_t Pid() const { return pid; }

private:
	pid_t pid = -1;
	std::optional<int> status;
};

// The X server's screen as Xvfb keeps it in its frame-buffer file (the XWD format).
class XScreen {
public:
	explicit XScreen(const fs::path& file) : bytes(ReadAll(file)) { Parse(); }
	bool ok() const { return width > 0; }
	int Width() const { return width; }
	int Height() const { return height; }
	// Red, green, blue of one pixel.
	std::array<int, 3> At(int x, int y) const
	{
		const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + pixels + static_cast<std::size_t>(y) * pitch +
			static_cast<std::size_t>(x) * 4;
		const uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
		return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
	}
	bool SavePng(const std::string& path) const
	{
		SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
		if (!shot)
			return false;
		for (int y = 0; y < height; ++y)
			for (int x = 0; x < width; ++x) {
				auto c = At(x, y);
				auto* q = static_cast<uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
				q[0] = static_cast<uint8_t>(c[0]);
				q[1] = static_cast<uint8_t>(c[1]);
				q[2] = static_cast<uint8_t>(c[2]);
				q[3] = 255;
			}
		const bool saved = IMG_SavePNG(shot, path.c_str()) == 0;
		SDL_FreeSurface(shot);
		return saved;
	}

private:
	uint32_t Field(int index) const
	{
		const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + index * 4;
		return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
	}
	void Parse()
	{
		if (bytes.size() < 100)
			return;
		const uint32_t headerSize = Field(0), depth = Field(3), byteOrder = Field(7), bitsPerPixel = Field(11);
		const uint32_t colours = Field(19);
		// The one layout Xvfb writes at depth 24: 32-bit pixels, lowest byte first.
		if (depth != 24 || bitsPerPixel != 32 || byteOrder != 0)
			return;
		pitch = Field(12);
		pixels = headerSize + colours * 12;
		const int w = static_cast<int>(Field(4)), h = static_cast<int>(Field(5));
		if (pixels + static_cast<std::size_t>(h) * pitch > bytes.size())
			return;
		width = w;
		height = h;
	}

	std::string bytes;
	std::size_t pixels = 0;
	std::size_t pitch = 0;
	int width = 0;
	int height = 0;
};

class LiveRoomInXvfb : public ::testing::Test {
protected:
	void SetUp() override
	{
		xvfb = OnPath("Xvfb");
		xdotool = OnPath("xdotool");
		folder = fs::temp_directory_path() / ("agency-xvfb-" + std::to_string(::getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder / "fb");
	}
	void TearDown() override
	{
		game.Stop(SIGKILL, 2s);
		server.Stop(SIGTERM, 5s);
		fs::remove_all(folder);
	}

	// Starts Xvfb on a display it picks itself (it writes the number to the pipe it inherits);
	// the display's name, or empty.
	std::string StartServer()
	{
		int fds[2];
		if (::pipe(fds) != 0)
			return {};
		const bool started = server.Start({xvfb->string(), "-displayfd", std::to_string(fds[1]), "-screen", "0",
											  "640x1136x24", "-fbdir", (folder / "fb").string(), "-nolisten", "tcp"},
			{}, folder / "xvfb.out", folder / "xvfb.err");
		::close(fds[1]);
		std::string number;
		pollfd wait{fds[0], POLLIN, 0};
		while (started && ::poll(&wait, 1, 10000) > 0) {
			char c = 0;
			if (::read(fds[0], &c, 1) != 1 || c == '\n')
				break;
			number += c;
		}
		::close(fds[0]);
		return number.empty() ? std::string() : ":" + number;
	}

	// Runs xdotool to its end; what it printed.
	std::string XDo(const std::vector<std::string>& arguments)
	{
		std::vector<std::string> argv{xdotool->string()};
		argv.insert(argv.end(), arguments.begin(), arguments.end());
		Child tool;
		tool.Start(argv, {"DISPLAY=" + display}, folder / "xdotool.out", folder / "xdotool.err");
		tool.Wait(30s);
		return ReadAll(folder / "xdotool.out");
	}

	template <class Ready>
	bool WaitFor(Ready ready, std::chrono::seconds limit)
	{
		const auto until = std::chrono::steady_clock::now() + limit;
		while (!ready()) {
			if (std::chrono::steady_clock::now() > until || !game.Running())
				return false;
			std::this_thread::sleep_for(50ms);
		}
		return true;
	}

	std::optional<fs::path> xvfb;
	std::optional<fs::path> xdotool;
	fs::path folder;
	std::string display;
	Child server;
	Child game;
};

} // namespace

TEST_F(LiveRoomInXvfb, ClicksOnTheDanmakuLanesHitTheRoomsDanmakuWithEitherRenderer)
{
	if (!xvfb)
		GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the live room's X window test is skipped";
	if (!xdotool)
		GTEST_SKIP() << "xdotool is not installed (Debian package xdotool): the live room's X window test is skipped";
	const fs::path program = fs::path(AGENCY_BINARY_DIR) / "bin" / "agency";
	ASSERT_TRUE(fs::exists(program)) << program;
	display = StartServer();
	ASSERT_FALSE(display.empty()) << ReadAll(folder / "xvfb.err");

	struct Renderer {
		std::string name;
		std::vector<std::string> options;
	};
	const Renderer renderers[] = {{"default", {}}, {"software", {"--software-renderer"}}};
	for (const Renderer& renderer : renderers) {
		SCOPED_TRACE(renderer.name + " renderer");
		const fs::path out = folder / (renderer.name + ".out");
		const fs::path err = folder / (renderer.name + ".err");
		// The debug auto-tap opens the room and gives a new game's empty team its stand-in attack,
		// so clicks deal damage; its own first tap would come an hour later, so every hit is a click's.
		std::vector<std::string> argv{program.string(), "--open", "BattlePanel", "--auto-tap", "3600", "--debug",
			"--no-tutorial", "--seed", "1", "--data-dir", (folder / ("data-" + renderer.name)).string(), "--content",
			std::string(AGENCY_BINARY_DIR) + "/content"};
		argv.insert(argv.end(), renderer.options.begin(), renderer.options.end());
		ASSERT_TRUE(game.Start(argv, {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}, out, err));

		std::string window;
		ASSERT_TRUE(WaitFor(
			[&] {
				window = XDo({"search", "--name", "^Agency$"});
				return !window.empty();
			},
			30s))
			<< ReadAll(err);
		window = window.substr(0, window.find('\n'));
		// The window at the screen's corner and at the design size: X points are design points.
		XDo({"windowmove", window, "0", "0", "windowsize", window, "640", "1136"});
		// The room deals its first danmaku once the live room is shown.
		ASSERT_TRUE(WaitFor([&] { return Count(ReadAll(err), "spawn ") >= 3; }, 30s)) << ReadAll(err);

		// Five seconds of clicks over the lanes' middle band, clear of the buttons and the slots.
		std::vector<std::string> clicks;
		int sent = 0;
		for (int row = 0; row < 5; ++row)
			for (int column = 0; column < 10; ++column) {
				const int x = 130 + column * 40 + (row % 2) * 20;
				const int y = 360 + ((column * 3 + row * 7) % 10) * 36;
				clicks.insert(clicks.end(), {"mousemove", std::to_string(x), std::to_string(y), "click", "1", "sleep", "0.1"});
				++sent;
			}
		XDo(clicks);
		const std::string lines = ReadAll(err);
		const int hits = Count(lines, "Attack::");
		RecordProperty("hits_" + renderer.name, hits);
		EXPECT_GE(hits, 2) << "of " << sent << " clicks; the program said:\n"
						   << lines.substr(lines.size() > 4000 ? lines.size() - 4000 : 0);
		EXPECT_LE(hits, sent) << "every hit came from a click";

		XScreen screen(folder / "fb" / "Xvfb_screen0");
		ASSERT_TRUE(screen.ok());
		if (const char* keep = std::getenv("AGENCY_XVFB_SHOT")) {
			const std::string shot = (fs::path(keep) / ("live-room-" + renderer.name + ".png")).string();
			EXPECT_TRUE(screen.SavePng(shot)) << shot;
		}
		// The live room fills the window: few pixels of the screen are left black.
		int black = 0;
		for (int y = 0; y < screen.Height(); y += 8)
			for (int x = 0; x < screen.Width(); x += 8) {
				auto c = screen.At(x, y);
				black += c[0] + c[1] + c[2] < 20;
			}
		EXPECT_LT(black, (screen.Width() / 8) * (screen.Height() / 8) / 10);
		if (!renderer.options.empty()) {
			const std::string maps = ReadAll("/proc/" + std::to_string(game.Pid()) + "/maps");
			EXPECT_EQ(maps.find("_dri.so"), std::string::npos) << "no OpenGL driver in the software renderer's process";
		}

		// Asked to end as a session ends it, the program leaves through its normal quit.
		auto status = game.Stop(SIGTERM, 20s);
		ASSERT_TRUE(status.has_value()) << "the program did not end";
		EXPECT_EQ(*status, 0) << ReadAll(err).substr(0, 2000);
	}
}
