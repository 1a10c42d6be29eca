#include "app/AppMain.h"

#include "app/DebugPanelKeys.h"
#include "app/GameScript.h"
#include "app/StartupReport.h"
#include "app/TextAudit.h"
#include "app/WindowFrontEnd.h"

#include "ads/AdManager.h"
#include "ads/ServiceSettings.h"

#include "battle/BattleManager.h"
#include "bot/AutoPlay.h"
#include "bot/SoakRun.h"
#include "game/GameBoot.h"
#include "assets/ContentCatalog.h"
#include "data/ContentCheck.h"
#include "core/StartupError.h"
#include "save/SaveCenter.h"

#include "time/TimeClock.h"
#include "game/OpenAtStart.h"
#include "ui/ads/AdPage.h"

#include "platform/AppPaths.h"
#include "platform/Engine.h"
#include "platform/FolderLock.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::string_view kGameName = "agency";
// A frame of the bot's play in a window: the display's pace.
constexpr double kWindowAutoplayFrameSeconds = 1.0 / 60.0;

// A Linux machine with no render node has no graphics card: the accelerated path would only
// run a GPU emulation there, so the window draws in software as with --software-renderer.
bool HasGraphicsDevice()
{
	std::error_code ignored;
	return std::filesystem::exists("/dev/dri", ignored);
}

} // namespace

int AppMain::Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
	const auto programStart = StartupReport::Clock::now();
	std::string error;
	auto options = AppOptions::Parse(arguments, error);
	if (!options) {
		err << "agency: " << error << "\n";
		return kExitUsage;
	}
	if (options->help) {
		out << AppOptions::Usage();
		return kExitOk;
	}
	if (options->listAssets) {
		auto entries = ContentCatalog::Scan(platform::AppPaths::contentRoot(options->content).string());
		if (entries.empty()) {
			err << "agency: no built content at " << platform::AppPaths::contentRoot(options->content).string() << "\n";
			return kExitStartupError;
		}
		ContentCatalog::Print(entries, out);
		return kExitOk;
	}
	if (options->checkContent) {
		// A designer's check: it reads the tables only and never touches the
		// player's data folder.
		int status = ContentCheck::Run(platform::AppPaths::contentRoot(options->content), out);
		return status == 0 ? kExitOk : kExitStartupError;
	}

	if (options->openPanel) {
		const std::string refused = OpenAtStart::Check(*options->openPanel, options->openWindow.value_or(""));
		if (!refused.empty()) {
			err << "agency: --open: " << refused << "\n";
			return kExitUsage;
		}
	}

	// The bot plays a new game on a folder of its own unless told which one to continue.
	std::optional<std::filesystem::path> botFolder;
	if (options->autoplay && !options->dataDir) {
		botFolder = std::filesystem::temp_directory_path() / fmt::format("agency-autoplay-{0}", ::getpid());
		std::error_code ignored;
		std::filesystem::remove_all(*botFolder, ignored);
		options->dataDir = *botFolder;
	}
	auto dataFolder = platform::AppPaths::dataFolder(kGameName, options->dataDir, error);
	if (!dataFolder) {
		err << "agency: " << error << "\n";
		return kExitStartupError;
	}
	// Held to the end of the run: a second copy on this folder would save over this one.
	std::optional<platform::FolderLock> folderLock = platform::FolderLock::Take(*dataFolder, error);
	if (!folderLock) {
		err << "agency: " << error << "\n";
		return kExitStartupError;
	}

	// The engine outlives the front end, which takes its draw hook back.
	platform::Engine engine;
	// A screenshot always draws off-screen; a script shows its window when
	// there is a display to show it on.
	std::unique_ptr<WindowFrontEnd> frontEnd;
	WindowFrontEnd::Screen screen = WindowFrontEnd::Screen::Window;
	if (options->screenshot || options->auditTexts || (options->script && (options->headless || !DisplayPresent()))) {
		screen = WindowFrontEnd::Screen::OffScreen;
		if (!(frontEnd = CreateWindowFrontEnd())) {
			err << "agency: this build has no drawing front end for screenshots and scripts\n";
			return kExitStartupError;
		}
	} else if (!options->headless) {
		if (!DisplayPresent()) {
			out << "agency: no display found, running headless\n";
		} else if (!(frontEnd = CreateWindowFrontEnd())) {
			out << "agency: this build has no window front end, running headless\n";
		}
	}

	if (options->seed)
		engine.random().seed(*options->seed);
	GameBoot::Reset();
	BootSettings settings;
	settings.init.isDebug = options->debug;
	settings.init.isGuide = options->tutorial;
	settings.dataFolder = *dataFolder;
	settings.contentRoot = platform::AppPaths::contentRoot(options->content);

	const bool software = options->softwareRenderer || !HasGraphicsDevice();
	if (frontEnd && software && screen == WindowFrontEnd::Screen::Window) {
		// Without a graphics card the accelerated path runs a GPU emulation (its compiler alone
		// keeps tens of MB resident); SDL's software renderer and the window system's own
		// frame buffer draw this 2D game with none of that.
		::setenv("SDL_RENDER_DRIVER", "software", 1);
		::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
	}
	if (frontEnd && !frontEnd->open(engine, screen, error)) {
		if (screen == WindowFrontEnd::Screen::OffScreen) {
			err << "agency: cannot open the off-screen target: " << error << "\n";
			return kExitStartupError;
		}
		out << "agency: cannot open a window (" << error << "), running headless\n";
		frontEnd.reset();
	}
	// Its draw hook comes after the front end's, so the frame it counts has been drawn.
	std::unique_ptr<StartupReport> startupReport;
	if (options->reportStartup)
		startupReport = std::make_unique<StartupReport>(engine, out, programStart);
	ConfigureServices(*options, *dataFolder);
	std::unique_ptr<AutoPlay> autoplay;
	if (options->autoplay) {
		BotSettings bot;
		bot.tapsPerSecond = options->tapsPerSecond.value_or(bot.tapsPerSecond);
		if (frontEnd) {
			// In a window the bot plays what is drawn, with touches, at the display's pace.
			bot.throughWindow = true;
			bot.frameSeconds = kWindowAutoplayFrameSeconds;
		}
		autoplay = std::make_unique<AutoPlay>(engine, bot);
		autoplay->Connect();
		if (frontEnd) {
			WindowFrontEnd* shown = frontEnd.get();
			auto next = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
			AutoPlay* play = autoplay.get();
			auto lastShot = std::make_shared<std::string>();
			const std::optional<std::filesystem::path> shots = options->tutorialShots;
			autoplay->onFrameShown = [shown, &engine, next, play, lastShot, shots] {
				if (!shown->pumpEvents(engine))
					return false;
				shown->present(engine);
				if (shots && play->player()) {
					// One picture when a step's talk shows and one when its highlight does.
					const std::string name = play->player()->TutorialMoment();
					if (!name.empty() && name != *lastShot) {
						*lastShot = name;
						std::error_code ignored;
						std::filesystem::create_directories(*shots, ignored);
						std::string error;
						if (!shown->screenshot(engine, (*shots / (name + ".png")).string(), error))
							platform::Log::warning("App", "tutorial picture {0}: {1}", name, error);
					}
				}
				*next += std::chrono::microseconds(static_cast<int64_t>(kWindowAutoplayFrameSeconds * 1e6));
				std::this_thread::sleep_until(*next);
				return true;
			};
		}
	}
	BattleManager::debugAutoTap = options->autoTap.value_or(0.0);
	GameBoot::Start(engine, settings);
	// The ad manager starts with the game, not on the first request: its
	// first frame loads the first video and starts the analytics.
	AdManager::Instance();
	// Where the game is drawn, the built-in ad plays on its own full-screen page; headless it
	// runs unwatched and pays at its end.
	if (frontEnd)
		AdPage::Attach();
	platform::SceneObject* debugKeys = engine.create("DebugPanelKeys");
	debugKeys->setPersistent(true);
	debugKeys->add<DebugPanelKeys>();
	if (options->openPanel) {
		platform::SceneObject* opener = engine.create(std::string(OpenAtStart::kName));
		opener->setPersistent(true);
		opener->add<OpenAtStart>()->Configure(*options->openPanel, options->openWindow.value_or(""));
	}
	// Further ways to run (the autoplay bot) take their option row in
	// AppOptions and branch here, after the boot and before the loops.
	// Whichever way the run ends, a window's frame figures close it when asked for.
	struct FrameReport {
		WindowFrontEnd* frontEnd;
		std::ostream& out;
		~FrameReport()
		{
			if (frontEnd && frontEnd->showsWindow() && !frontEnd->frameReport().empty())
				out << frontEnd->frameReport() << "\n";
		}
	} frameReport{options->reportFrames ? frontEnd.get() : nullptr, out};
	int status = kExitOk;
	if (autoplay) {
		SoakRun* soak = options->soak ? SoakRun::Install(engine, err) : nullptr;
		status = RunAutoPlay(engine, *autoplay, options->seconds.value_or(kDefaultHeadlessSeconds), options->csv, out,
			err, soak);
		if (botFolder) {
			std::error_code ignored;
			std::filesystem::remove_all(*botFolder, ignored);
		}
	} else if (options->auditTexts) {
		status = TextAudit::Run(engine, frontEnd.get(), out);
	} else if (options->screenshot) {
		status = RunScreenshot(engine, *frontEnd, options->seconds.value_or(kDefaultScreenshotSeconds),
			options->screenshot->string(), out, err);
	} else if (options->script) {
		status = RunScript(engine, frontEnd.get(), options->script->string(), out, err);
	} else if (frontEnd) {
		status = RunWindow(engine, *frontEnd, software ? kSoftwareFrameSeconds : 0.0, err);
	} else {
		status = RunHeadless(engine, options->seconds.value_or(kDefaultHeadlessSeconds), out, err);
	}
	if (status == kExitOk && SavesFailed(err))
		status = kExitSaveFailed;
	return status;
}

// A run whose progress did not reach the disk did not succeed, whatever else it did.
bool AppMain::SavesFailed(std::ostream& err)
{
	SaveCenter* save = SaveCenter::Existing();
	if (!save)
		return false;
	save->WaitForWriter(5.0);
	if (save->Notice() && save->Notice()->savingOff) {
		err << "agency: nothing was saved: " << save->Notice()->damaged.string()
			<< " could not be loaded nor moved aside\n";
		return true;
	}
	if (save->WritesFailed() == 0)
		return false;
	const std::string last = save->LastWriteError();
	err << fmt::format("agency: {0} save(s) could not be written; {1}\n", save->WritesFailed(),
		last.empty() ? "the last one was" : "the last one failed too: " + last);
	return true;
}

// The loop counts manual-clock time rather than game time, so a run always
// ends even if the game sets its time scale to 0.
int AppMain::RunHeadless(platform::Engine& engine, double seconds, std::ostream& out, std::ostream& err)
{
	auto wallStart = std::chrono::steady_clock::now();
	int64_t target = static_cast<int64_t>(std::llround(seconds * 1e6));
	do {
		engine.step(kHeadlessFrameSeconds);
		if (StartupFailed(err))
			return kExitStartupError;
	} while (engine.realMicros() < target);
	engine.quit();
	double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
	out << fmt::format("headless: {0:.2f} game seconds, {1} frames, {2:.3f} s wall time\n", engine.time(),
		engine.frameCount(), wall);
	return kExitOk;
}

int AppMain::RunAutoPlay(platform::Engine& engine, AutoPlay& autoplay, double seconds,
	const std::optional<std::filesystem::path>& csvPath, std::ostream& out, std::ostream& err, SoakRun* soak)
{
	std::ofstream csv;
	if (csvPath) {
		csv.open(*csvPath, std::ios::binary | std::ios::trunc);
		if (!csv) {
			err << "agency: cannot write the CSV file " << csvPath->string() << "\n";
			return kExitStartupError;
		}
	}
	AutoPlay::Result result = autoplay.Run(seconds, csvPath ? &csv : nullptr,
		[&err, soak] { return StartupFailed(err) || (soak && soak->Failed()); });
	engine.quit();
	if (SaveCenter* save = SaveCenter::Existing())
		save->WaitForWriter(5.0);
	// The soak has printed the broken rule; its figures close the run either way.
	if (soak) {
		out << soak->Summary() << "\n";
		if (soak->Failed())
			return kExitStartupError;
	}
	if (!result.ok) {
		err << "agency: autoplay stopped: " << result.error << "\n";
		return kExitStartupError;
	}
	csv.flush();
	if (csvPath && !csv) {
		err << "agency: the CSV file " << csvPath->string() << " could not be written whole\n";
		return kExitStartupError;
	}
	out << AutoPlay::Summary(result) << "\n";
	return kExitOk;
}

int AppMain::RunScreenshot(platform::Engine& engine, WindowFrontEnd& frontEnd, double seconds,
	const std::string& path, std::ostream& out, std::ostream& err)
{
	int64_t target = static_cast<int64_t>(std::llround(seconds * 1e6));
	while (engine.realMicros() < target) {
		engine.step(kHeadlessFrameSeconds);
		if (StartupFailed(err))
			return kExitStartupError;
		frontEnd.present(engine);
	}
	std::string error;
	bool saved = frontEnd.screenshot(engine, path, error);
	engine.quit();
	if (!saved) {
		err << "agency: the screenshot failed: " << error << "\n";
		return kExitStartupError;
	}
	out << fmt::format("screenshot: {0} after {1:.2f} game seconds\n", path, engine.time());
	return kExitOk;
}

int AppMain::RunScript(platform::Engine& engine, WindowFrontEnd* frontEnd, const std::string& path,
	std::ostream& out, std::ostream& err)
{
	std::string error;
	bool played = GameScript::RunFile(path, engine, frontEnd, [&err] { return StartupFailed(err); }, error);
	engine.quit();
	if (!played) {
		err << "agency: the script " << path << " stopped: " << error << "\n";
		return kExitStartupError;
	}
	out << fmt::format("script: {0} played, {1:.2f} game seconds, {2} frames\n", path, engine.time(),
		engine.frameCount());
	return kExitOk;
}

int AppMain::RunWindow(platform::Engine& engine, WindowFrontEnd& frontEnd, double minFrameSeconds, std::ostream& err)
{
	auto last = std::chrono::steady_clock::now();
	const auto minFrame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
		std::chrono::duration<double>(minFrameSeconds));
	// Until the title takes taps every frame is start-up work the player waits for: none waits
	// for the display's pace.
	bool started = false;
	while (frontEnd.pumpEvents(engine)) {
		auto now = std::chrono::steady_clock::now();
		double delta = std::chrono::duration<double>(now - last).count();
		last = now;
		engine.step(delta);
		if (StartupFailed(err))
			return kExitStartupError;
		frontEnd.present(engine);
		started = started || StartupReport::Interactive(engine);
		// A present that does not wait for the refresh would spin a core drawing unseen frames.
		if (minFrameSeconds > 0 && started)
			std::this_thread::sleep_until(now + minFrame);
	}
	engine.quit();
	return kExitOk;
}

// The services read their settings from the data folder; a bad file is
// reported (whatever the debug switch says) and the game runs on the defaults.
// The file's ids and key go to the services only.
void AppMain::ConfigureServices(const AppOptions& options, const std::filesystem::path& dataFolder)
{
	std::string warning;
	ServiceSettings services = ServiceSettings::Load(dataFolder / ServiceSettings::kFileName, warning);
	if (!warning.empty())
		platform::Log::always(platform::LogLevel::Warning, "Settings", warning);
	if (options.timeURL)
		services.timeURL = *options.timeURL;
	TimeClock::Configure(services.timeURL);
	AdManagerSettings ads;
	ads.ads = services.ads;
	ads.analytics = services.analytics;
	ads.dataFolder = dataFolder;
	AdManager::Configure(std::move(ads));
}

bool AppMain::StartupFailed(std::ostream& err)
{
	const auto& message = StartupError::Message();
	if (!message)
		return false;
	platform::Log::always(platform::LogLevel::Error, "Boot", *message);
	err << "agency: start-up failed: " << *message << "\n";
	return true;
}

bool AppMain::DisplayPresent()
{
	const char* x11 = std::getenv("DISPLAY");
	const char* wayland = std::getenv("WAYLAND_DISPLAY");
	return (x11 && *x11) || (wayland && *wayland);
}
