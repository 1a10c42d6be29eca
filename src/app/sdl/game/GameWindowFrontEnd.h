#pragma once

// The game's SDL screen: a resizable window in the 640 x 1136 portrait shape
// (HiDPI aware, letterboxed when the window has another shape), or an
// off-screen software target of exactly that size for screenshots and
// scripted runs without a display. The UI stage's root is drawn from the
// engine's draw hook, after the frame has updated it, so nothing advances
// twice; screenshots draw it again as it stands and read the pixels back.
//
// Device input becomes engine input in design coordinates: the left mouse
// button acts as finger 0, touch fingers count from 1; the wheel, hovering
// and typed text go to the root directly (the game has no use for them); Esc
// is the phone's back key; F11 toggles full screen; F12 saves a screenshot in
// the working folder; letter and digit keys reach engine.input() as
// lower-case ASCII.
//
// A window also opens the sound device and gives the voice manager the mixer
// as its output; without a device the game stays silent.

#include "app/WindowFrontEnd.h"
#include "app/sdl/game/FrameStats.h"

#include <toolkit/Rect.h>

#include <memory>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace sdl {
class SdlCanvas;
}

class SdlAudioOutput;

class GameWindowFrontEnd : public WindowFrontEnd {
public:
	GameWindowFrontEnd();
	~GameWindowFrontEnd() override;
	GameWindowFrontEnd(const GameWindowFrontEnd&) = delete;
	GameWindowFrontEnd& operator=(const GameWindowFrontEnd&) = delete;

	bool open(platform::Engine& engine, Screen screen, std::string& error) override;
	bool pumpEvents(platform::Engine& engine) override;
	void present(platform::Engine& engine) override;
	bool screenshot(platform::Engine& engine, const std::string& path, std::string& error) override;
	bool showsWindow() const override { return window != nullptr; }
	std::string frameReport() const override;
	const FrameStats& frames() const { return frameStats; }

	// Window points to design coordinates (for tests of the mapping).
	toolkit::Vec2 toDesign(float windowX, float windowY) const;
	toolkit::Rect viewport() const { return view; }

private:
	void close();
	void layout();
	void draw();
	void handle(const SDL_Event& event, platform::Engine& engine);
	bool savePng(const std::string& path, std::string& error);

private:
	platform::Engine* engine = nullptr;
	SDL_Window* window = nullptr;
	SDL_Renderer* renderer = nullptr;
	SDL_Surface* target = nullptr;
	std::unique_ptr<sdl::SdlCanvas> canvas;
	std::unique_ptr<SdlAudioOutput> audio;
	FrameStats frameStats;
	toolkit::Rect view;
	float scale = 1;
	int drawHook = 0;
	int screenshotCount = 0;
	bool mouseDown = false;
	bool closed = false;
};
