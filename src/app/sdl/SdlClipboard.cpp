/*
 * Passes text to and from the system clipboard through SDL.
 */
#include "app/sdl/SdlClipboard.h"

#include <SDL.h>

namespace sdl {

bool SdlClipboard::setText(const std::string& text)
{
	return SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> SdlClipboard::text() const
{
	if (!SDL_HasClipboardText())
		return std::nullopt;
	char* held = SDL_GetClipboardText();
	if (!held)
		return std::nullopt;
	// Copied first, because SDL's buffer must be freed with SDL_free.
	std::string copy(held);
	SDL_free(held);
	return copy;
}

} // namespace sdl
