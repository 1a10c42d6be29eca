#pragma once

// The command line of the game program. Each option is one row of a table
// (name, value placeholder, help text, how it sets the options), so a new
// option is one more row; --help prints the table.
//
// Values are parsed strictly: "--seconds 12abc" is an error, not 12.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
	bool help = false;
	bool headless = false;
	bool debug = false;
	bool checkContent = false;
	bool listAssets = false;
	// Headless, with the autoplay bot, checking the game's rules as it plays.
	bool soak = false;
	// Print the seconds from the program's start to its first interactive frame.
	bool reportStartup = false;
	// Open every panel and window off-screen and list the texts that do not fit or stay untranslated.
	bool auditTexts = false;
	// Print what the shown frames cost at the end of a run in a window.
	bool reportFrames = false;
	// Draw the window with SDL's own software renderer, paced to 60 frames a second.
	bool softwareRenderer = false;
	std::optional<double> seconds;
	std::optional<uint64_t> seed;
	// Opens the live room headless and taps its newest danmaku this often (debug runs).
	std::optional<double> autoTap;
	std::optional<std::filesystem::path> dataDir;
	std::optional<std::filesystem::path> content;
	// Overrides the settings file's time-service address.
	std::optional<std::string> timeURL;
	// Boot off-screen, run --seconds (default 1) and save the screen as PNG.
	std::optional<std::filesystem::path> screenshot;
	// Play an input script in a window (off-screen with --headless or no display).
	std::optional<std::filesystem::path> script;
	// After the normal start, go to this panel and open this window of it.
	std::optional<std::string> openPanel;
	std::optional<std::string> openWindow;
	// Headless play by the bot for --seconds, tapping this often, writing a row a game minute.
	bool autoplay = false;
	std::optional<double> tapsPerSecond;
	std::optional<std::filesystem::path> csv;

	// Fills the options from the arguments after the program name; nullopt and
	// `error` set on an unknown option, a missing value or a bad value.
	static std::optional<AppOptions> Parse(const std::vector<std::string>& arguments, std::string& error);
	// The usage text listing every option.
	static std::string Usage();
};
