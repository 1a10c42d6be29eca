// ui-shot: renders UI package components headless to a PNG, for package
// authors checking a layout without the game.
//
//   ui-shot --packages content/ui --show ui://01_Public/GameEnter --out title.png
//           [--show URL@X,Y ...] [--page PATH:CONTROLLER=PAGE ...] [--text PATH=TEXT ...]
//           [--play PATH:TRANSITION ...] [--seconds S] [--script FILE] [--size WxH] [--window]
//
// Every folder under --packages is loaded as a package named after it. Each
// shown component is named after its item ("TopInfo"), so paths start there.

#include "app/sdl/SdlFrontEnd.h"

#include <platform/NumberText.h>
#include <toolkit/Controller.h>
#include <toolkit/ResourceSource.h>
#include <toolkit/Root.h>
#include <toolkit/Transition.h>
#include <toolkit/UIPackages.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Returns 2 so that main can tell the shell about bad arguments; failures while running exit with
// 1.
int usage()
{
	std::cerr << "usage: ui-shot --packages DIR --show ui://Package/Item[@X,Y] ... --out FILE.png\n"
				 "               [--page PATH:CONTROLLER=PAGE] [--text PATH=TEXT] [--play PATH:TRANSITION]\n"
				 "               [--seconds S] [--script FILE] [--size WxH] [--window]\n";
	return 2;
}

} // namespace

// Works in a fixed order: arguments, front end, packages, components, then pages, texts and
// transitions, then the script, the timed frames and the final picture. Later stages look
// components up by name in the root, so they need the earlier ones. The locals are destroyed in
// reverse, so the root goes before the packages and the front end.
int main(int argc, char** argv)
{
	std::string packagesDir, out, script;
	std::vector<std::string> shows, pages, texts, plays;
	float seconds = 0;
	int width = 640, height = 1136;
	bool windowed = false;
	for (int i = 1; i < argc; ++i) {
		std::string a = argv[i];
		// Takes the following argument and moves i past it, so the loop does not read it as an
		// option. At the end of the line it yields an empty string, which the checks for required
		// values then see.
		auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
		if (a == "--packages")
			packagesDir = next();
		else if (a == "--show")
			shows.push_back(next());
		else if (a == "--page")
			pages.push_back(next());
		else if (a == "--text")
			texts.push_back(next());
		else if (a == "--play")
			plays.push_back(next());
		else if (a == "--out")
			out = next();
		else if (a == "--script")
			script = next();
		else if (a == "--window")
			windowed = true;
		else if (a == "--seconds") {
			auto s = platform::NumberText::parseFloat(next());
			// The upper limit of an hour keeps the run to 216000 steps.
			if (!s || *s < 0 || *s > 3600)
				return usage();
			seconds = *s;
		} else if (a == "--size") {
			std::string s = next();
			// "640x1136" splits into 640 and 1136. Without an x the height is empty and usage is
			// shown; the permitted range is checked later by open.
			auto x = s.find('x');
			auto w = platform::NumberText::parseInt32(s.substr(0, x));
			auto h = x == std::string::npos ? std::nullopt : platform::NumberText::parseInt32(s.substr(x + 1));
			if (!w || !h)
				return usage();
			width = *w;
			height = *h;
		} else
			return usage();
	}
	// Besides packages and something to show, a run needs a purpose: an output file, a script or a
	// window.
	if (packagesDir.empty() || shows.empty() || (out.empty() && script.empty() && !windowed))
		return usage();

	sdl::SdlFrontEnd front;
	std::string error;
	sdl::SdlFrontEnd::Options options;
	options.mode = windowed ? sdl::SdlFrontEnd::Mode::Windowed : sdl::SdlFrontEnd::Mode::Headless;
	options.width = width;
	options.height = height;
	if (!front.open(options, error)) {
		std::cerr << "ui-shot: " << error << "\n";
		return 1;
	}
	toolkit::UIPackages packages;
	// Set before any component is built, so lookups through the global resolver find these
	// packages.
	toolkit::PackageResolver::setGlobal(&packages);
	std::vector<std::filesystem::path> folders;
	for (const auto& entry : std::filesystem::directory_iterator(packagesDir)) {
		if (entry.is_directory())
			folders.push_back(entry.path());
	}
	// Directory iteration has no defined order; sorting makes packages load in the same order on
	// every machine.
	std::sort(folders.begin(), folders.end());
	for (const auto& folder : folders) {
		toolkit::DirectorySource source(folder);
		if (!packages.addPackage(folder.filename().string(), source, &error)) {
			std::cerr << "ui-shot: " << error << "\n";
			return 1;
		}
	}
	toolkit::Root root;
	for (const std::string& show : shows) {
		std::string url = show;
		float x = 0, y = 0;
		if (auto at = show.find('@'); at != std::string::npos) {
			url = show.substr(0, at);
			std::string xy = show.substr(at + 1);
			auto comma = xy.find(',');
			auto px = platform::NumberText::parseFloat(xy.substr(0, comma));
			auto py = comma == std::string::npos ? std::nullopt : platform::NumberText::parseFloat(xy.substr(comma + 1));
			if (!px || !py)
				return usage();
			x = *px;
			y = *py;
		}
		auto component = packages.create(url);
		if (!component) {
			std::cerr << "ui-shot: cannot build " << url << "\n";
			return 1;
		}
		component->setPosition(x, y);
		// Keeps what follows the last slash, "GameEnter" in the usual form. With no slash, npos +
		// 1 wraps to 0 and the whole string is the name.
		component->setName(url.substr(url.rfind('/') + 1));
		root.addChild(std::move(component));
	}
	for (const std::string& p : pages) {
		// Splits at the last colon and last equals sign: "TopInfo:tab=1" selects page "1" of
		// controller "tab" in TopInfo. The equals sign must come after the colon, or the length
		// computed below would wrap.
		auto colon = p.rfind(':'), eq = p.rfind('=');
		toolkit::Component* c = colon == std::string::npos ? nullptr : root.find(p.substr(0, colon));
		toolkit::Controller* ctrl =
			c && eq != std::string::npos && eq > colon ? c->controller(p.substr(colon + 1, eq - colon - 1)) : nullptr;
		if (!ctrl || !ctrl->setSelectedPage(p.substr(eq + 1))) {
			std::cerr << "ui-shot: no such controller page: " << p << "\n";
			return 1;
		}
	}
	for (const std::string& t : texts) {
		// Splits at the first equals sign, so the text may contain more of them: "Title=a=b" sets
		// "a=b".
		auto eq = t.find('=');
		toolkit::Component* c = eq == std::string::npos ? nullptr : root.find(t.substr(0, eq));
		if (!c) {
			std::cerr << "ui-shot: no component for " << t << "\n";
			return 1;
		}
		c->setText(t.substr(eq + 1));
	}
	for (const std::string& p : plays) {
		auto colon = p.rfind(':');
		toolkit::Component* c = colon == std::string::npos ? nullptr : root.find(p.substr(0, colon));
		toolkit::Transition* tr = c ? c->transition(p.substr(colon + 1)) : nullptr;
		if (!tr) {
			std::cerr << "ui-shot: no transition " << p << "\n";
			return 1;
		}
		// Only starts the transition; time passes in the script's frames or the loop below.
		tr->play();
	}
	const float step = 1.0f / 60.0f;
	// Runs ahead of the --seconds frames, so those add time after the script's last command.
	if (!script.empty() && !front.runScript(root, script, error)) {
		std::cerr << "ui-shot: " << error << "\n";
		return 1;
	}
	// Headless: exactly S seconds of fixed frames. In a window: until it is
	// closed, or for S seconds of real time when given.
	int frames = static_cast<int>(seconds / step + 0.5f);
	// The added 0.5 rounds to the nearest frame, so 0.5 s gives 30 even if the division lands just
	// under it. Headless without --seconds runs no frames at all, and the screenshot below does
	// its own layout and drawing.
	for (int i = 0; windowed ? (seconds <= 0 || i < frames) : i < frames; ++i) {
		// Closing the window ends only the loop; a requested picture is still saved afterwards.
		if (!front.frame(root, step))
			break;
		if (windowed)
			SDL_Delay(16);
	}
	if (!out.empty() && !front.screenshot(root, out, error)) {
		std::cerr << "ui-shot: " << error << "\n";
		return 1;
	}
	return 0;
}
