#include "app/sdl/render_target.h"

#include <SDL.h>
#include <SDL_image.h>

namespace sdl {

bool openRenderTarget(bool offScreen, const std::string& title, int width, int height, SDL_Window*& window,
	SDL_Renderer*& renderer, SDL_Surface*& target, std::string& error)
{
	// Drawing calls are queued and run together at the present (or before anything reads or
	// changes what they use), the same work in the same order without a flush per call.
	SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
	if (offScreen) {
		if (SDL_Init(0) != 0) {
			error = SDL_GetError();
			return false;
		}
		target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
		if (!target) {
			error = SDL_GetError();
			return false;
		}
		renderer = SDL_CreateSoftwareRenderer(target);
	} else {
		if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
			error = SDL_GetError();
			return false;
		}
		// Each device speaks for itself: no synthetic mouse from touches or back.
		SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
		SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
		window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
			SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
		if (!window) {
			error = SDL_GetError();
			return false;
		}
		SDL_SetWindowMinimumSize(window, 160, 284);
		renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
		if (!renderer)
			renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
	}
	if (!renderer) {
		error = SDL_GetError();
		return false;
	}
	if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
		error = IMG_GetError();
		return false;
	}
	return true;
}

uint32_t softwareTargetFormat(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* target)
{
	SDL_RendererInfo info{};
	if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || SDL_strcmp(info.name, "software") != 0)
		return 0;
	if (target)
		return target->format->format;
	// The software renderer of a window draws into the window's own surface.
	SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
	return surface ? surface->format->format : 0;
}

// The renderer goes first because it draws into the surface or window. Handles are set to null, so
// a second call does nothing.
void closeRenderTarget(SDL_Window*& window, SDL_Renderer*& renderer, SDL_Surface*& target)
{
	if (renderer) {
		SDL_DestroyRenderer(renderer);
		renderer = nullptr;
	}
	if (target) {
		SDL_FreeSurface(target);
		target = nullptr;
	}
	if (window) {
		SDL_DestroyWindow(window);
		window = nullptr;
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
	}
}

} // namespace sdl
