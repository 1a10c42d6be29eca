#pragma once

// The SDL2 front end: a resizable window (or a headless software target)
// that shows the UI root letterboxed in the 640 x 1136 portrait shape, HiDPI
// aware; mouse and touch input mapped to the root (the mouse acts as a
// finger, the wheel scrolls), typed text to the focused input; F11 toggles
// full screen, Esc is the phone's back key, F12 saves a screenshot; PNG
// screenshots of exactly what is shown; and the input-script player.
//
// The host (main) owns the root and calls `frame` once per frame with the
// frame's delta; headless runs step at a fixed 1/60 s so runs repeat exactly.
// Touches the UI did not take are offered to `onUnhandledTouch` (the office
// view).

#include <toolkit/InputScript.h>
#include <toolkit/Rect.h>

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace toolkit {
class Root;
}

namespace sdl {

class SdlCanvas;

class SdlFrontEnd {
public:
	enum class Mode { Windowed, Headless };
	enum class TouchPhase { Begin, Move, End };

	struct Options {
		Mode mode = Mode::Windowed;
		// The window's first size, or the headless target's size, in pixels.
		int width = 640;
		int height = 1136;
		std::string title = "Agency";
		// Where F12 screenshots go.
		std::string screenshotFolder = ".";
	};

	SdlFrontEnd();
	~SdlFrontEnd();
	SdlFrontEnd(const SdlFrontEnd&) = delete;
	SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

	// Opening: false with a reason when SDL, the renderer or the font fail.
	bool open(const Options& options, std::string& error);
	void close();
	bool isOpen() const { return renderer != nullptr; }
	Mode mode() const { return currentMode; }

	// One frame: events (windowed), `root.update(dt)`, draw, present. False
	// once the window was closed.
	bool frame(toolkit::Root& root, float dt);
	// The same in parts, for a host whose own loop updates the root between
	// reading input and drawing.
	bool pollEvents(toolkit::Root& root);
	void render(toolkit::Root& root);
	// Draws the root as it stands (no update) and saves it as PNG.
	bool screenshot(toolkit::Root& root, const std::string& path, std::string& error);
	// Plays an input script file against the root (fixed 1/60 s steps).
	bool runScript(toolkit::Root& root, const std::string& path, std::string& error);
	bool runScriptText(toolkit::Root& root, std::string_view script, std::string& error);

	// The letterboxed viewport in renderer pixels.
	toolkit::Rect viewport() const { return view; }
	SdlCanvas& canvas() { return *canvasPtr; }
	bool quitRequested() const { return quit; }

	// Hooks for the host.
	std::function<void(TouchPhase phase, toolkit::Vec2 rootPoint)> onUnhandledTouch;
	std::function<void(const std::string& keyName)> onKey;

private:
	void layout(toolkit::Root& root);
	void handle(const SDL_Event& event, toolkit::Root& root);
	void draw(toolkit::Root& root);
	toolkit::Vec2 toViewport(float windowX, float windowY) const;
	bool savePng(const std::string& path, std::string& error);

private:
	Mode currentMode = Mode::Windowed;
	Options settings;
	SDL_Window* window = nullptr;
	SDL_Renderer* renderer = nullptr;
	SDL_Surface* target = nullptr;
	std::unique_ptr<SdlCanvas> canvasPtr;
	toolkit::Rect view;
	bool quit = false;
	bool mouseDown = false;
	bool mouseTaken = false;
	int screenshotCount = 0;
};

} // namespace sdl
