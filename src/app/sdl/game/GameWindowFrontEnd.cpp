#include "app/sdl/game/GameWindowFrontEnd.h"

#include "app/sdl/SdlCanvas.h"
#include "app/sdl/SdlClipboard.h"
#include "app/sdl/render_target.h"
#include "app/sdl/game/SdlAudioOutput.h"

#include "ui/framework/UIStage.h"
#include "ui/audio/VoiceManager.h"

#include "time/TimeClock.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include <toolkit/Root.h>
#include <toolkit/UIConfig.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

std::unique_ptr<WindowFrontEnd> CreateWindowFrontEnd()
{
	return std::make_unique<GameWindowFrontEnd>();
}

namespace {

constexpr int kDesignWidth = static_cast<int>(toolkit::Root::kDesignWidth);
constexpr int kDesignHeight = static_cast<int>(toolkit::Root::kDesignHeight);

// Finger ids start above the mouse's finger 0.
int32_t fingerOf(SDL_FingerID id)
{
	// The remainder keeps a large 64-bit id within int32_t: id 0 gives 1, and id 2005 gives 5 + 1
	// = 6.
	return static_cast<int32_t>(id % 1000) + 1;
}

} // namespace

GameWindowFrontEnd::GameWindowFrontEnd() = default;

GameWindowFrontEnd::~GameWindowFrontEnd()
{
	close();
}

bool GameWindowFrontEnd::open(platform::Engine& host, Screen screen, std::string& error)
{
	close();
	// Off-screen draws at the design size; a window opens at half of it, which
	// fits ordinary desktop screens.
	const bool offScreen = screen == Screen::OffScreen;
	const int width = offScreen ? kDesignWidth : kDesignWidth / 2;
	const int height = offScreen ? kDesignHeight : kDesignHeight / 2;
	if (!sdl::openRenderTarget(offScreen, "Agency", width, height, window, renderer, target, error)) {
		close();
		return false;
	}
	canvas = std::make_unique<sdl::SdlCanvas>(renderer);
	canvas->setTargetFormat(sdl::softwareTargetFormat(window, renderer, target));
	if (!canvas->loadFonts(error)) {
		close();
		return false;
	}
	toolkit::UIConfig::setMeasurer(canvas.get());
	engine = &host;
	// The root stays the design screen; the drawing is scaled instead.
	host.setScreenSize(toolkit::Root::kDesignWidth, toolkit::Root::kDesignHeight);
	drawHook = host.addStageHook(platform::FrameStage::Draw, [this] { draw(); });
	if (window) {
		SDL_StartTextInput();
		// Copy and paste reach other programs only through a real window.
		host.setClipboard(std::make_unique<sdl::SdlClipboard>());
		audio = std::make_unique<SdlAudioOutput>();
		std::string soundError;
		if (audio->open(soundError)) {
			VoiceManager::SetOutput(audio.get());
		} else {
			platform::Log::warning("Voice", "no sound device, the game stays silent: {0}", soundError);
			audio.reset();
		}
	}
	layout();
	return true;
}

void GameWindowFrontEnd::close()
{
	// An engine that already went took its hooks with it.
	if (engine && platform::Engine::current() == engine) {
		engine->removeStageHook(drawHook);
		if (window)
			engine->setClipboard(nullptr);
	}
	engine = nullptr;
	if (audio) {
		VoiceManager::SetOutput(nullptr);
		audio.reset();
	}
	if (canvas) {
		if (&toolkit::UIConfig::measurer() == canvas.get())
			toolkit::UIConfig::setMeasurer(nullptr);
		canvas.reset();
	}
	sdl::closeRenderTarget(window, renderer, target);
}

void GameWindowFrontEnd::layout()
{
	int w = 0, h = 0;
	SDL_GetRendererOutputSize(renderer, &w, &h);
	if (w <= 0 || h <= 0)
		return;
	// A window taller than the design screen gives the game its extra height (the screen stays
	// 640 wide, its windows anchored to the edges, the office and the live room showing more);
	// a wider one is letterboxed at the sides, as the portrait layout cannot use the width.
	// Off-screen pictures are always drawn at the design size.
	float designHeight = toolkit::Root::kDesignHeight;
	if (window && static_cast<float>(h) * toolkit::Root::kDesignWidth > static_cast<float>(w) * toolkit::Root::kDesignHeight)
		designHeight = std::round(toolkit::Root::kDesignWidth * static_cast<float>(h) / static_cast<float>(w));
	if (engine && engine->screenHeight() != designHeight)
		engine->setScreenSize(toolkit::Root::kDesignWidth, designHeight);
	scale = std::min(static_cast<float>(w) / toolkit::Root::kDesignWidth, static_cast<float>(h) / designHeight);
	float vw = toolkit::Root::kDesignWidth * scale;
	float vh = designHeight * scale;
	view = {std::floor((static_cast<float>(w) - vw) / 2), std::floor((static_cast<float>(h) - vh) / 2), vw, vh};
}

// Example: a window of 640 x 568 points with 1280 x 1136 pixels has kx = ky = 2 and a view at x =
// 320. The point (320, 284) becomes pixel (640, 568) and then design (320, 568), the centre.
// Points over the bars are not clamped, so they come out negative or beyond the design size.
toolkit::Vec2 GameWindowFrontEnd::toDesign(float windowX, float windowY) const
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
	return {(windowX * kx - view.x) / scale, (windowY * ky - view.y) / scale};
}

void GameWindowFrontEnd::draw()
{
	if (!renderer)
		return;
	layout();
	canvas->beginFrame(toolkit::Color::black());
	if (UIStage* stage = UIStage::Existing()) {
		canvas->pushClip(view);
		stage->root().drawAll(*canvas, toolkit::Affine::translation(view.x, view.y) * toolkit::Affine::scaling(scale, scale));
		canvas->popClip();
	}
	canvas->endFrame();
}

void GameWindowFrontEnd::handle(const SDL_Event& e, platform::Engine& host)
{
	platform::Input& input = host.input();
	toolkit::Root* root = UIStage::Existing() ? &UIStage::Existing()->root() : nullptr;
	auto push = [&](platform::TouchPhase phase, int32_t finger, toolkit::Vec2 p) {
		input.pushTouch({phase, finger, p.x, p.y});
	};
	switch (e.type) {
	case SDL_QUIT: closed = true; break;
	// Minimised, or sent to the background on a phone: the player leaves as at a quit (the time
	// and a save); back again, the time away is paid as at a start, with its summary.
	case SDL_APP_WILLENTERBACKGROUND: leave(); break;
	case SDL_APP_DIDENTERFOREGROUND: comeBack(); break;
	case SDL_WINDOWEVENT:
		// A resize gives the software renderer a new surface; an exposure may want the pixels again.
		canvas->targetChanged();
		if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
			leave();
		else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
			comeBack();
		break;
	case SDL_MOUSEBUTTONDOWN:
		if (e.button.button == SDL_BUTTON_LEFT) {
			mouseDown = true;
			push(platform::TouchPhase::Begin, 0,
				toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
		}
		break;
	case SDL_MOUSEMOTION: {
		toolkit::Vec2 p = toDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
		if (mouseDown)
			push(platform::TouchPhase::Move, 0, p);
		else if (root)
			root->hover(p);
		break;
	}
	case SDL_MOUSEBUTTONUP:
		if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
			mouseDown = false;
			push(platform::TouchPhase::End, 0, toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
		}
		break;
	case SDL_MOUSEWHEEL:
		if (root) {
			int mx = 0, my = 0;
			SDL_GetMouseState(&mx, &my);
			root->wheel(toDesign(static_cast<float>(mx), static_cast<float>(my)), e.wheel.preciseY);
		}
		break;
	case SDL_FINGERDOWN:
	case SDL_FINGERMOTION:
	case SDL_FINGERUP: {
		int pw = 0, ph = 0;
		SDL_GetRendererOutputSize(renderer, &pw, &ph);
		toolkit::Vec2 p{(e.tfinger.x * static_cast<float>(pw) - view.x) / scale,
			(e.tfinger.y * static_cast<float>(ph) - view.y) / scale};
		platform::TouchPhase phase = e.type == SDL_FINGERDOWN ? platform::TouchPhase::Begin
			: e.type == SDL_FINGERMOTION                      ? platform::TouchPhase::Move
															  : platform::TouchPhase::End;
		push(phase, fingerOf(e.tfinger.fingerId), p);
		break;
	}
	case SDL_TEXTINPUT:
		if (root)
			root->textInput(e.text.text);
		break;
	case SDL_KEYDOWN: {
		SDL_Keycode key = e.key.keysym.sym;
		switch (key) {
		case SDLK_ESCAPE:
		case SDLK_AC_BACK:
			if (root)
				root->key(toolkit::Root::Key::Back);
			break;
		case SDLK_RETURN:
		case SDLK_KP_ENTER:
			if (root)
				root->key(toolkit::Root::Key::Enter);
			break;
		case SDLK_BACKSPACE:
			if (root)
				root->key(toolkit::Root::Key::Backspace);
			break;
		case SDLK_F11:
			if (window) {
				bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
				SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
			}
			break;
		case SDLK_F12: {
			std::string error;
			std::string path = fmt::format("screenshot-{0:03}.png", ++screenshotCount);
			if (!screenshot(host, path, error))
				platform::Log::warning("Window", "screenshot failed: {0}", error);
			break;
		}
		default:
			if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
				input.pushKey(static_cast<int32_t>(key));
			break;
		}
		break;
	}
	default: break;
	}
}

bool GameWindowFrontEnd::pumpEvents(platform::Engine& host)
{
	if (!renderer)
		return false;
	// Runs before the events so that pointer positions are mapped with the current window size.
	layout();
	if (window) {
		SDL_Event e;
		while (SDL_PollEvent(&e))
			handle(e, host);
	}
	return !closed;
}

void GameWindowFrontEnd::present(platform::Engine&)
{
	if (!renderer)
		return;
	SDL_RenderPresent(renderer);
	frameStats.FrameShown();
}

std::string GameWindowFrontEnd::frameReport() const
{
	std::string report = frameStats.Summary();
	if (canvas) {
		const sdl::SdlCanvas::Figures f = canvas->figures();
		report += fmt::format("\ntextures: {0} kept ({1:.1f} MB; {2} glyphs on {3} atlas pages, {4} scaled pictures, "
							  "{5} shapes, {6} cached layers), {7} released; the emoji font {8}\n"
							  "drawing: {9} frames left as they were, {10} cached layers copied back",
			f.textures, static_cast<double>(f.textureBytes) / (1024.0 * 1024.0), f.glyphs, f.atlasPages,
			f.scaledPictures, f.shapes, f.layers, f.released, f.emojiFont ? "open" : "never opened", f.framesSkipped,
			f.layersReused);
	}
	return report;
}

// The picture has the renderer's output size, so a window's screenshot includes its letterbox
// bars. Surface and read-back share one pixel format, so the rows can be saved as they are.
bool GameWindowFrontEnd::savePng(const std::string& path, std::string& error)
{
	int w = 0, h = 0;
	SDL_GetRendererOutputSize(renderer, &w, &h);
	SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
	if (!shot) {
		error = SDL_GetError();
		return false;
	}
	bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
	if (!ok)
		error = SDL_GetError();
	if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
		error = fmt::format("cannot write {0}: {1}", path, IMG_GetError());
		ok = false;
	}
	// Reached whether reading or writing failed or not, so the surface is freed on each path.
	SDL_FreeSurface(shot);
	return ok;
}

bool GameWindowFrontEnd::screenshot(platform::Engine&, const std::string& path, std::string& error)
{
	if (!renderer) {
		error = "the screen is not open";
		return false;
	}
	if (path.empty()) {
		error = "no screenshot file name";
		return false;
	}
	// Drawn again and read before presenting: after a present the back
	// buffer's contents are undefined on most drivers.
	draw();
	return savePng(path, error);
}

void GameWindowFrontEnd::leave()
{
	if (away)
		return;
	TimeClock* clock = TimeClock::Existing();
	if (!clock || !clock->OfflineDone())
		return;
	away = true;
	clock->RecordGameOut();
}

void GameWindowFrontEnd::comeBack()
{
	if (!away)
		return;
	away = false;
	if (TimeClock* clock = TimeClock::Existing())
		clock->ComeBack();
}
