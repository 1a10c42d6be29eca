// The page's entry: the browser has already read the persistent folder from
// IndexedDB (the page script holds main back until it has), so the save and
// the preferences are there. The page passes "--time-url ADDRESS" when the
// player's address names a time service.

#include "app/web/WebGame.h"

#include "platform/Log.h"

#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

extern "C" void agency_web_sound_ready();

namespace {

WebGame* game = nullptr;
std::string statusText;

void Frame()
{
	if (!game->frame(emscripten_get_now())) {
		emscripten_cancel_main_loop();
		EM_ASM({
			if (Module.agencyFailed)
				Module.agencyFailed(UTF8ToString($0));
		}, game->failure().c_str());
	}
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void agency_web_hidden()
{
	if (game)
		game->hidden();
}

EMSCRIPTEN_KEEPALIVE void agency_web_shown()
{
	if (game)
		game->shown(emscripten_get_now());
}

EMSCRIPTEN_KEEPALIVE const char* agency_web_status()
{
	statusText = game ? game->status() : std::string("{}");
	return statusText.c_str();
}

} // extern "C"

int main(int argc, char** argv)
{
	WebSettings settings;
	for (int i = 1; i + 1 < argc; ++i) {
		if (std::string_view(argv[i]) == "--time-url")
			settings.timeURL = argv[++i];
	}
	agency_web_sound_ready();
	game = new WebGame();
	std::string error;
	if (!game->start(settings, error)) {
		platform::Log::always(platform::LogLevel::Error, "Boot", "the game cannot start: " + error);
		EM_ASM({
			if (Module.agencyFailed)
				Module.agencyFailed(UTF8ToString($0));
		}, error.c_str());
		return 1;
	}
	// The browser's frame callback paces the loop; main returns and the page lives on.
	emscripten_set_main_loop(Frame, 0, 0);
	return 0;
}
