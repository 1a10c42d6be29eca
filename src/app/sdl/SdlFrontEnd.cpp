/*
 * Runs the toolkit's root on an SDL window or a headless target. Opening creates the render
 * target, then the canvas on it, which also becomes the toolkit's text measurer; closing undoes
 * this in reverse. A frame lays out the viewport, turns SDL events into touches and keys for the
 * root, updates it, draws and presents. Drawing and pointer conversion share the viewport
 * rectangle, so layout must run before either. Screenshots and scripts go through the same layout
 * and drawing steps.
 */
#include "app/sdl/SdlFrontEnd.h"

#include "app/sdl/SdlCanvas.h"
#include "app/sdl/render_target.h"

#include <toolkit/Root.h>
#include <toolkit/UIConfig.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace sdl {

namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;

} // namespace

SdlFrontEnd::SdlFrontEnd() = default;

SdlFrontEnd::~SdlFrontEnd()
{
	close();
}

// Anything already open is closed first, so opening again starts afresh. Each failure after the
// size check closes what was made so far and leaves the reason in `error`. A side of 8192 is
// accepted, 8193 refused.
bool SdlFrontEnd::open(const Options& options, std::string& error)
{
	close();
	settings = options;
	currentMode = options.mode;
	if (options.width <= 0 || options.height <= 0 || options.width > 8192 || options.height > 8192) {
		error = "the screen size must be 1 to 8192 pixels each way";
		return false;
	}
	if (!openRenderTarget(currentMode == Mode::Headless, options.title, options.width, options.height, window, renderer,
			target, error)) {
		close();
		return false;
	}
	canvasPtr = std::make_unique<SdlCanvas>(renderer);
	canvasPtr->setTargetFormat(softwareTargetFormat(window, renderer, target));
	if (!canvasPtr->loadFonts(error)) {
		close();
		return false;
	}
	// Registered only once the fonts have loaded, so a failed open never leaves the toolkit
	// measuring with a destroyed canvas.
	toolkit::UIConfig::setMeasurer(canvasPtr.get());
	// SDL sends typed characters as SDL_TEXTINPUT only while text input is started.
	if (window)
		SDL_StartTextInput();
	return true;
}

// May be called repeatedly or when nothing is open. The canvas goes before the renderer it draws
// with.
void SdlFrontEnd::close()
{
	if (canvasPtr) {
		// The measurer is shared by the whole toolkit, so it is cleared only if it is still this
		// canvas.
		if (&toolkit::UIConfig::measurer() == canvasPtr.get())
			toolkit::UIConfig::setMeasurer(nullptr);
		canvasPtr.reset();
	}
	closeRenderTarget(window, renderer, target);
}

void SdlFrontEnd::layout(toolkit::Root& root)
{
	int w = 0, h = 0;
	SDL_GetRendererOutputSize(renderer, &w, &h);
	if (w <= 0 || h <= 0)
		return;
	// Letterbox: the largest 640:1136 rectangle that fits, centred.
	float scale = std::min(static_cast<float>(w) / toolkit::Root::kDesignWidth,
		static_cast<float>(h) / toolkit::Root::kDesignHeight);
	// Kept unrounded, so the root stays exactly 1136 high at any window size.
	float vw = toolkit::Root::kDesignWidth * scale;
	float vh = toolkit::Root::kDesignHeight * scale;
	// A 1280 by 1136 output gives scale min(2, 1) = 1, so the view is 640 by 1136 at x 320, y 0.
	// The origin is floored to start on a whole pixel.
	view = {std::floor((static_cast<float>(w) - vw) / 2), std::floor((static_cast<float>(h) - vh) / 2), vw, vh};
	// A resize that only widens the bars keeps the scale, so the root is left alone.
	if (root.contentScale() != scale || root.height() != toolkit::Root::kDesignHeight)
		root.setScreenSize(vw, vh);
}

// With 800 points across 1600 pixels kx is 2, so window x 100 becomes 200 less the view's left
// edge. Points over the bars come out negative or beyond the view's size.
toolkit::Vec2 SdlFrontEnd::toViewport(float windowX, float windowY) const
{
	// Window points to renderer pixels (HiDPI), then into the viewport.
	float kx = 1, ky = 1;
	if (window) {
		int ww = 0, wh = 0, pw = 0, ph = 0;
		SDL_GetWindowSize(window, &ww, &wh);
		SDL_GetRendererOutputSize(renderer, &pw, &ph);
		if (ww > 0 && wh > 0) {
			kx = static_cast<float>(pw) / static_cast<float>(ww);
			ky = static_cast<float>(ph) / static_cast<float>(wh);
		}
	}
	return {windowX * kx - view.x, windowY * ky - view.y};
}

void SdlFrontEnd::handle(const SDL_Event& e, toolkit::Root& root)
{
	// Touches the root does not take go to the callback in root coordinates.
	auto unhandled = [&](TouchPhase phase, toolkit::Vec2 p) {
		if (onUnhandledTouch)
			onUnhandledTouch(phase, root.screenToRoot(p));
	};
	switch (e.type) {
	case SDL_QUIT: quit = true; break;
	// The canvas may skip drawing a frame equal to the last, so after a window event it must not
	// rely on the old pixels.
	case SDL_WINDOWEVENT: canvasPtr->targetChanged(); break;
	case SDL_MOUSEBUTTONDOWN:
		if (e.button.button == SDL_BUTTON_LEFT) {
			toolkit::Vec2 p = toViewport(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
			mouseDown = true;
			mouseTaken = root.touchBegin(0, p);
			if (!mouseTaken)
				unhandled(TouchPhase::Begin, p);
		}
		break;
	case SDL_MOUSEMOTION: {
		toolkit::Vec2 p = toViewport(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
		if (mouseDown) {
			if (!root.touchMove(0, p))
				unhandled(TouchPhase::Move, p);
		} else {
			root.hover(p);
		}
		break;
	}
	case SDL_MOUSEBUTTONUP:
		// A release counts only after a press seen here, so touch 0 never ends without having
		// begun.
		if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
			toolkit::Vec2 p = toViewport(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
			mouseDown = false;
			if (!root.touchEnd(0, p))
				unhandled(TouchPhase::End, p);
		}
		break;
	case SDL_MOUSEWHEEL: {
		// The wheel is sent to whatever lies under the pointer, whose position is asked of SDL
		// here.
		int mx = 0, my = 0;
		SDL_GetMouseState(&mx, &my);
		root.wheel(toViewport(static_cast<float>(mx), static_cast<float>(my)), e.wheel.preciseY);
		break;
	}
	case SDL_FINGERDOWN:
	case SDL_FINGERMOTION:
	case SDL_FINGERUP: {
		int pw = 0, ph = 0;
		SDL_GetRendererOutputSize(renderer, &pw, &ph);
		// SDL gives finger positions as fractions of the window, so they scale by the output size
		// and need no HiDPI factor.
		toolkit::Vec2 p{e.tfinger.x * static_cast<float>(pw) - view.x, e.tfinger.y * static_cast<float>(ph) - view.y};
		// Finger ids start above the mouse's touch 0.
		int id = static_cast<int>(e.tfinger.fingerId % 1000) + 1;
		bool taken = e.type == SDL_FINGERDOWN ? root.touchBegin(id, p)
			: e.type == SDL_FINGERMOTION      ? root.touchMove(id, p)
											  : root.touchEnd(id, p);
		if (!taken)
			unhandled(e.type == SDL_FINGERDOWN ? TouchPhase::Begin
					: e.type == SDL_FINGERMOTION ? TouchPhase::Move
												 : TouchPhase::End,
				p);
		break;
	}
	case SDL_TEXTINPUT: root.textInput(e.text.text); break;
	case SDL_KEYDOWN:
		switch (e.key.keysym.sym) {
		case SDLK_ESCAPE:
		case SDLK_AC_BACK: root.key(toolkit::Root::Key::Back); break;
		case SDLK_RETURN:
		case SDLK_KP_ENTER: root.key(toolkit::Root::Key::Enter); break;
		case SDLK_BACKSPACE: root.key(toolkit::Root::Key::Backspace); break;
		case SDLK_F11:
			if (window) {
				bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
				SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
			}
			break;
		case SDLK_F12: {
			std::string path =
				fmt::format("{0}/screenshot-{1:03}.png", settings.screenshotFolder, ++screenshotCount);
			std::string error;
			screenshot(root, path, error);
			break;
		}
		default:
			if (onKey) {
				const char* name = SDL_GetKeyName(e.key.keysym.sym);
				if (name && *name)
					onKey(name);
			}
			break;
		}
		break;
	default: break;
	}
}

void SdlFrontEnd::draw(toolkit::Root& root)
{
	canvasPtr->beginFrame(toolkit::Color::black());
	// Clipping to the view keeps the bars in the clear colour.
	canvasPtr->pushClip(view);
	root.drawAll(*canvasPtr, toolkit::Affine::translation(view.x, view.y));
	canvasPtr->popClip();
	canvasPtr->endFrame();
}

bool SdlFrontEnd::pollEvents(toolkit::Root& root)
{
	if (!renderer)
		return false;
	// Events are converted with the current view; render lays out again in case one of them
	// resized the window.
	layout(root);
	if (window) {
		SDL_Event e;
		while (SDL_PollEvent(&e))
			handle(e, root);
	}
	return !quit;
}

void SdlFrontEnd::render(toolkit::Root& root)
{
	if (!renderer)
		return;
	layout(root);
	draw(root);
	SDL_RenderPresent(renderer);
}

bool SdlFrontEnd::frame(toolkit::Root& root, float dt)
{
	if (!pollEvents(root))
		return false;
	root.update(dt);
	render(root);
	return !quit;
}

bool SdlFrontEnd::savePng(const std::string& path, std::string& error)
{
	int w = 0, h = 0;
	SDL_GetRendererOutputSize(renderer, &w, &h);
	SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
	if (!shot) {
		error = SDL_GetError();
		return false;
	}
	// The surface and the read use the same pixel format, so rows land in it unchanged.
	bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
	if (!ok)
		error = SDL_GetError();
	if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
		error = fmt::format("cannot write {0}: {1}", path, IMG_GetError());
		ok = false;
	}
	SDL_FreeSurface(shot);
	return ok;
}

bool SdlFrontEnd::screenshot(toolkit::Root& root, const std::string& path, std::string& error)
{
	if (!renderer) {
		error = "the front end is not open";
		return false;
	}
	// A NUL inside the name would cut the path short when passed as a C string.
	if (path.empty() || path.find('\0') != std::string::npos) {
		error = "no screenshot file name";
		return false;
	}
	layout(root);
	// Drawn again and read before presenting: after a present the back
	// buffer's contents are undefined on most drivers.
	draw(root);
	bool ok = savePng(path, error);
	SDL_RenderPresent(renderer);
	return ok;
}

bool SdlFrontEnd::runScriptText(toolkit::Root& root, std::string_view script, std::string& error)
{
	auto commands = toolkit::InputScript::parse(script, error);
	if (!commands)
		return false;
	toolkit::InputScript::Host host;
	host.frame = [this, &root](float dt) {
		frame(root, dt);
		// Windowed runs are paced to be watchable, a 1/60 step waiting 16 ms; headless ones run
		// without waiting.
		if (currentMode == Mode::Windowed)
			SDL_Delay(static_cast<Uint32>(dt * 1000));
	};
	host.screenshot = [this, &root](const std::string& file) {
		std::string e;
		return screenshot(root, file, e);
	};
	host.key = [this](const std::string& name) {
		if (onKey)
			onKey(name);
	};
	// Sets the view and root size before the first command runs.
	layout(root);
	return toolkit::InputScript::run(*commands, root, host, kHeadlessStep, error);
}

bool SdlFrontEnd::runScript(toolkit::Root& root, const std::string& path, std::string& error)
{
	std::ifstream in(path, std::ios::binary);
	if (!in) {
		error = fmt::format("cannot read {0}", path);
		return false;
	}
	std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	return runScriptText(root, text, error);
}

} // namespace sdl
