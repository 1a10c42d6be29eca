/*
 * A table of rows drives the command line: each row holds an option's name, the placeholder of its
 * value, its help text and a function that checks the value and stores it. Parsing looks every
 * argument up in that table, lets the matching row write into one options object, and after the
 * last argument checks which options go together. The first failure ends parsing with a message
 * and no options at all. The usage text is built from the same rows, so an added row is both
 * accepted and listed.
 */
#include "app/AppOptions.h"

#include "net/HttpAddress.h"

#include "platform/NumberText.h"

#include <cmath>
#include <functional>
#include <string_view>

namespace {

// The texts are views that own nothing, so a row needs string literals or other text that lives as
// long as the table. Any text returned by the row's function, even a mere hint, ends parsing as a
// failure.
struct OptionRow {
	std::string_view name;
	std::string_view value; // empty: a switch
	std::string_view help;
	// Sets the option from its value; returns an error text or an empty string.
	std::function<std::string(AppOptions& options, const std::string& value)> apply;
};

// Built on the first call and kept for the whole run, which lets the parser hold a pointer to a
// row. The order of the rows is the order in the help list.
const std::vector<OptionRow>& Rows()
{
	static const std::vector<OptionRow> rows = {
		{"--help", "", "print this list and exit",
			[](AppOptions& o, const std::string&) { o.help = true; return std::string(); }},
		{"--headless", "", "run without a window, on the manual clock, as fast as possible",
			[](AppOptions& o, const std::string&) { o.headless = true; return std::string(); }},
		{"--seconds", "S", "game seconds to run headless (default 60; 1 with --screenshot)",
			[](AppOptions& o, const std::string& v) {
				auto seconds = platform::NumberText::parseDouble(v);
				// The upper limit also keeps the microsecond targets of the run loops in range:
				// 10000000 s times 1e6 is 1e13, far inside an int64_t.
				if (!seconds || *seconds < 0 || *seconds > 1e7)
					return std::string("--seconds wants a number of seconds from 0 to 10000000, not \"") + v + "\"";
				o.seconds = *seconds;
				return std::string();
			}},
		{"--auto-tap", "S", "open the live room and tap its newest danmaku every S game seconds (0.05 to 3600)",
			[](AppOptions& o, const std::string& v) {
				auto seconds = platform::NumberText::parseDouble(v);
				// Zero is refused because the program passes 0.0 on when this option is absent.
				if (!seconds || *seconds < 0.05 || *seconds > 3600)
					return std::string("--auto-tap wants a number of seconds from 0.05 to 3600, not \"") + v + "\"";
				o.autoTap = *seconds;
				return std::string();
			}},
		{"--seed", "N", "seed of the random source (a whole number >= 0)",
			[](AppOptions& o, const std::string& v) {
				auto seed = platform::NumberText::parseInt64(v);
				// The sign must be checked before the cast below, which would turn -1 into
				// 18446744073709551615.
				if (!seed || *seed < 0)
					return std::string("--seed wants a whole number >= 0, not \"") + v + "\"";
				o.seed = static_cast<uint64_t>(*seed);
				return std::string();
			}},
		{"--data-dir", "DIR", "folder for the save file and preferences (default $XDG_DATA_HOME/agency)",
			[](AppOptions& o, const std::string& v) {
				// Both "--data-dir=" and an empty argument after the name arrive here as an empty
				// value; stored, it would count as a chosen folder.
				if (v.empty())
					return std::string("--data-dir wants a folder");
				o.dataDir = v;
				return std::string();
			}},
		{"--content", "DIR", "built content folder (default: \"content\" next to the program)",
			[](AppOptions& o, const std::string& v) {
				if (v.empty())
					return std::string("--content wants a folder");
				o.content = v;
				return std::string();
			}},
		{"--time-url", "URL", "network-time address (https, or http to this machine; overrides settings.json)",
			[](AppOptions& o, const std::string& v) {
				std::string refused;
				// Checked here so that a refused address is a usage error before anything starts.
				// The parsed address is dropped and the text itself is kept.
				if (!net::HttpAddress::parse(v, refused))
					return std::string("--time-url is refused: ") + refused;
				o.timeURL = v;
				return std::string();
			}},
		{"--check-content", "", "check the design tables of the content folder (--content) and exit",
			[](AppOptions& o, const std::string&) { o.checkContent = true; return std::string(); }},
		{"--list-assets", "", "print every asset in the built bundles (--content) with its kind and size, and exit",
			[](AppOptions& o, const std::string&) { o.listAssets = true; return std::string(); }},
		{"--audit-texts", "",
			"boot off-screen, open every panel and window and list each text that overflows its box or is "
			"still Chinese in English; exit 1 when there is one",
			[](AppOptions& o, const std::string&) { o.auditTexts = true; return std::string(); }},
		{"--screenshot", "FILE", "boot off-screen, run --seconds S (default 1) and save the screen as a PNG file",
			[](AppOptions& o, const std::string& v) {
				if (v.empty())
					return std::string("--screenshot wants a file name");
				o.screenshot = v;
				return std::string();
			}},
		{"--script", "FILE",
			"play an input script (wait, tap, drag, longpress, key, text, screenshot) in a window, or off-screen "
			"with --headless or without a display",
			[](AppOptions& o, const std::string& v) {
				if (v.empty())
					return std::string("--script wants a file name");
				o.script = v;
				return std::string();
			}},
		{"--open", "PANEL",
			"after the normal start go straight to a panel (MainPanel, BattlePanel, ...), for screenshots and scripts",
			[](AppOptions& o, const std::string& v) {
				// Just emptiness is checked here; whether the panel and window can be opened is
				// asked of OpenAtStart::Check before the data folder is looked up.
				if (v.empty())
					return std::string("--open wants a panel name");
				o.openPanel = v;
				return std::string();
			}},
		{"--window", "NAME", "with --open: also open this window (BossWin, TeamWin, ...)",
			[](AppOptions& o, const std::string& v) {
				if (v.empty())
					return std::string("--window wants a window name");
				o.openWindow = v;
				return std::string();
			}},
		{"--report-startup", "", "print when the first interactive frame (title up, start button live) was drawn",
			[](AppOptions& o, const std::string&) { o.reportStartup = true; return std::string(); }},
		{"--report-frames", "",
			"at the end of a run in a window print the frames shown, frames per second and the main-thread CPU "
			"per frame (median, 99th percentile)",
			[](AppOptions& o, const std::string&) { o.reportFrames = true; return std::string(); }},
		{"--software-renderer", "",
			"draw the window in software (the default when the machine has no /dev/dri graphics device): "
			"no GPU emulation in memory",
			[](AppOptions& o, const std::string&) { o.softwareRenderer = true; return std::string(); }},
		{"--autoplay", "",
			"the bot plays --seconds S of game time (default 60) on a fresh data folder unless --data-dir; "
			"with --headless (or no display) through the game's operations as fast as it can, in a window "
			"by tapping the drawn live room's danmaku",
			[](AppOptions& o, const std::string&) { o.autoplay = true; return std::string(); }},
		{"--taps-per-second", "R", "with --autoplay: danmaku taps a second (default 3, 0 to 30)",
			[](AppOptions& o, const std::string& v) {
				auto rate = platform::NumberText::parseDouble(v);
				// 0 is a real choice, a bot without danmaku taps, and differs from leaving the
				// option out, which keeps the bot's own rate.
				if (!rate || *rate < 0 || *rate > 30)
					return std::string("--taps-per-second wants a number from 0 to 30, not \"") + v + "\"";
				o.tapsPerSecond = *rate;
				return std::string();
			}},
		{"--csv", "FILE", "with --autoplay: write the figures of every game minute to this CSV file",
			[](AppOptions& o, const std::string& v) {
				if (v.empty())
					return std::string("--csv wants a file name");
				o.csv = v;
				return std::string();
			}},
		{"--soak", "",
			"headless with the autoplay bot for --seconds S, checking the game's rules every game minute and "
			"the save round trip every game hour; exits 1 at the first broken rule",
			[](AppOptions& o, const std::string&) {
				o.soak = true;
				// Setting this here makes the checks after the loop treat a soak as autoplay:
				// --soak with --csv passes, --soak with --script is refused.
				o.autoplay = true;
				o.headless = true;
				return std::string();
			}},
		{"--debug", "",
			"turn the debug switch on: log lines, the main screen's test panel, rewarded ads paid at once with no ad "
			"shown, keys 1-6 go to the six panels, P on the title screen wipes the preferences",
			[](AppOptions& o, const std::string&) { o.debug = true; return std::string(); }},
	};
	return rows;
}

} // namespace

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& arguments, std::string& error)
{
	AppOptions options;
	for (std::size_t i = 0; i < arguments.size(); ++i) {
		std::string argument = arguments[i];
		std::string value;
		bool inlineValue = false;
		if (auto equals = argument.find('='); argument.rfind("--", 0) == 0 && equals != std::string::npos) {
			value = argument.substr(equals + 1);
			argument = argument.substr(0, equals);
			inlineValue = true;
		}
		const OptionRow* row = nullptr;
		// Runs through the whole table without stopping, so of two rows with the same name the
		// later would win.
		for (const OptionRow& candidate : Rows()) {
			if (candidate.name == argument)
				row = &candidate;
		}
		if (!row) {
			error = "unknown option \"" + arguments[i] + "\" (see --help)";
			return std::nullopt;
		}
		if (row->value.empty()) {
			// The flag is needed besides the value: "--debug=" has an empty value but is still
			// refused.
			if (inlineValue) {
				error = std::string(row->name) + " takes no value";
				return std::nullopt;
			}
		} else if (!inlineValue) {
			if (i + 1 >= arguments.size()) {
				error = std::string(row->name) + " needs a value " + std::string(row->value);
				return std::nullopt;
			}
			// The next argument is taken whatever it looks like: "--data-dir --headless" names a
			// folder "--headless" and sets no switch.
			value = arguments[++i];
		}
		// Success clears the caller's error text. An option given twice is applied twice, so the
		// last value stays.
		error = row->apply(options, value);
		if (!error.empty())
			return std::nullopt;
	}
	// These checks wait until all arguments are read, so the order on the command line does not
	// matter. Alone, the window name would be silently ignored, since it is used only along with a
	// panel.
	if (options.openWindow && !options.openPanel) {
		error = "--window goes with --open PANEL";
		return std::nullopt;
	}
	if (options.screenshot && options.script) {
		error = "--screenshot and --script do not go together (a script saves its own screenshots)";
		return std::nullopt;
	}
	if ((options.tapsPerSecond || options.csv) && !options.autoplay) {
		error = "--taps-per-second and --csv go with --autoplay";
		return std::nullopt;
	}
	// The run takes the autoplay branch first, so a script or screenshot given with it would never
	// be played or saved.
	if (options.autoplay && (options.screenshot || options.script || options.autoTap)) {
		error = "--autoplay plays alone (not with --screenshot, --script or --auto-tap)";
		return std::nullopt;
	}
	return options;
}

std::string AppOptions::Usage()
{
	std::string text = "usage: agency [options]\n\noptions:\n";
	for (const OptionRow& row : Rows()) {
		std::string left = "  " + std::string(row.name);
		if (!row.value.empty())
			left += " " + std::string(row.value);
		// Help starts at column 20 where the option fits: "  --seed N" is 10 characters and gets
		// 10 spaces. "  --taps-per-second R" is 21, so it gets two spaces instead and its help
		// starts further right.
		if (left.size() < 20)
			left.resize(20, ' ');
		else
			left += "  ";
		text += left + std::string(row.help) + "\n";
	}
	return text;
}
