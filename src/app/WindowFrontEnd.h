#pragma once

// The seam for the window front end (src/app/sdl, the only SDL user). The
// program owns the loop and the clock; a front end opens the window and
// registers its drawing as an engine draw hook, turns its device events into
// engine input each frame, and shows each finished frame.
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
	virtual ~WindowFrontEnd() = default;

	// Opens the window; false with `error` set when it cannot.
	virtual bool open(platform::Engine& engine, std::string& error) = 0;
	// Feeds this frame's device events to engine.input(); false once the player closed the window.
	virtual bool pumpEvents(platform::Engine& engine) = 0;
	// Shows what the frame drew.
	virtual void present(platform::Engine& engine) = 0;
};

// The window front end of this build, or null.
std::unique_ptr<WindowFrontEnd> CreateWindowFrontEnd();
