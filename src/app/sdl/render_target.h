#pragma once

// Opening and closing what both front ends draw into: a resizable HiDPI window
// with a renderer, or, off-screen, the software renderer on a memory surface
// (no video driver needed). The program's front end and the authors' ui-shot
// tool share it so the two draw exactly alike.

#include <cstdint>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace sdl {

// Makes the window (or the surface, when `offScreen`) of the given size, its
// renderer, and starts PNG loading. On failure `error` says why and whatever
// was made is left in the out-parameters for closeRenderTarget.
bool openRenderTarget(bool offScreen, const std::string& title, int width, int height, SDL_Window*& window,
	SDL_Renderer*& renderer, SDL_Surface*& target, std::string& error);
// The pixel format the renderer draws into when it is SDL's software renderer
// (the window's surface, or the off-screen target), else 0.
uint32_t softwareTargetFormat(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* target);
void closeRenderTarget(SDL_Window*& window, SDL_Renderer*& renderer, SDL_Surface*& target);

} // namespace sdl
