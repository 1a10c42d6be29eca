#pragma once

// The seam for the window front end (src/app/sdl, the only SDL user). The
// program owns the loop and the clock; a front end opens its screen (a window,
// or an off-screen target for screenshots and scripted runs without a display)
// and registers its drawing as an engine draw hook, turns its device events
// into engine input each frame, and shows each finished frame.
//
// Touches reach engine.input() in design coordinates (640 wide, 1136 high),
// whatever the window's size: the engine's screen stays the design screen and
// the front end scales the drawing into its letterboxed viewport.
//
// src/app/sdl provides CreateWindowFrontEnd through a library named
// agency_app_sdl; a program built without it gets null and runs headless.

#include <memory>
#include <string>

namespace platform {
class Engine;
}

class WindowFrontEnd {
public:
	enum class Screen { Window, OffScreen };

	virtual ~WindowFrontEnd() = default;

	// Opens the screen; false with `error` set when it cannot.
	virtual bool open(platform::Engine& engine, Screen screen, std::string& error) = 0;
	bool open(platform::Engine& engine, std::string& error) { return open(engine, Screen::Window, error); }
	// Feeds this frame's device events to engine.input(); false once the player closed the window.
	virtual bool pumpEvents(platform::Engine& engine) = 0;
	// Shows what the frame drew.
	virtual void present(platform::Engine& engine) = 0;
	// Saves what the screen shows now as PNG (drawn again, nothing advanced).
	virtual bool screenshot(platform::Engine& engine, const std::string& path, std::string& error) = 0;
	// Whether frames are shown to a person, so scripted runs keep real time.
	virtual bool showsWindow() const = 0;
	// What the frames shown so far cost (count, rate, main-thread CPU per frame), or empty.
	virtual std::string frameReport() const { return {}; }
};

// The window front end of this build, or null.
std::unique_ptr<WindowFrontEnd> CreateWindowFrontEnd();
