#pragma once

// The program: parses the command line, finds the data folder and the content
// root, reads the services' settings file there (settings.json: the network
// time, ads and analytics; --time-url overrides its address), boots the game
// and runs it in a window or headless.
//
// Headless (--headless, or no display): the manual clock steps frames of
// 0.02 s until S seconds have passed, the game quits through its normal quit
// path, and one summary line is printed. A start-up error (a bad table, an
// unknown manager) is printed and the exit status is 1; a bad command line
// exits with 2.
//
// --autoplay: the bot (AutoPlay) plays --seconds of game time headless, on a
// simulated wall clock, writes the --csv rows and prints one summary line.
//
// --screenshot FILE boots on the manual clock onto the front end's off-screen
// target (the window's own drawing code), runs --seconds (default 1) of
// frames and saves what the screen shows. --script FILE plays an input
// script through the engine's frames, in a window or off-screen; a script
// that fails (a bad line, a missing component, a screenshot that cannot be
// saved) is printed and exits with 1. --report-startup prints, in any of these
// ways to run, when the first interactive frame was drawn.

#include "app/AppOptions.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

class AppMain {
public:
	static constexpr int kExitOk = 0;
	static constexpr int kExitStartupError = 1;
	static constexpr int kExitUsage = 2;
	// The run ended, but a save could not be written.
	static constexpr int kExitSaveFailed = 3;
	static constexpr double kHeadlessFrameSeconds = 0.02;
	static constexpr double kDefaultHeadlessSeconds = 60.0;
	static constexpr double kDefaultScreenshotSeconds = 1.0;
	static constexpr double kSoftwareFrameSeconds = 1.0 / 60;

	static int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

	// The loops, after the boot.
	static int RunHeadless(platform::Engine& engine, double seconds, std::ostream& out, std::ostream& err);
	// With `soak`, the soak's rules are judged as the bot plays and end the run when broken.
	static int RunAutoPlay(platform::Engine& engine, class AutoPlay& autoplay, double seconds,
		const std::optional<std::filesystem::path>& csvPath, std::ostream& out, std::ostream& err,
		class SoakRun* soak = nullptr);
	// `minFrameSeconds` paces a screen that does not wait for the display's refresh itself.
	static int RunWindow(platform::Engine& engine, class WindowFrontEnd& frontEnd, double minFrameSeconds,
		std::ostream& err);
	static int RunScreenshot(platform::Engine& engine, WindowFrontEnd& frontEnd, double seconds,
		const std::string& path, std::ostream& out, std::ostream& err);
	static int RunScript(platform::Engine& engine, WindowFrontEnd* frontEnd, const std::string& path,
		std::ostream& out, std::ostream& err);

private:
	static void ConfigureServices(const AppOptions& options, const std::filesystem::path& dataFolder);
	static bool StartupFailed(std::ostream& err);
	static bool SavesFailed(std::ostream& err);
	static bool DisplayPresent();
};
