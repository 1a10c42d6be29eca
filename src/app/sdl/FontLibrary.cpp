/*
 * Opens SDL_ttf fonts over file bytes held in memory and keeps them by size and style. load() has
 * to succeed first, as it starts SDL_ttf and fills the bytes font() reads. emoji() and hasEmoji()
 * each keep their first answer.
 */
#include "app/sdl/FontLibrary.h"

#include <algorithm>
#include <filesystem>

namespace sdl {

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary()
{
	// Open fonts still read from mainBytes and emojiBytes, so they close here, before those
	// members are destroyed.
	for (auto& [key, f] : fonts)
		TTF_CloseFont(f);
	if (emojiFont)
		TTF_CloseFont(emojiFont);
}

bool FontLibrary::load(std::string& error)
{
	if (!TTF_WasInit() && TTF_Init() != 0) {
		error = TTF_GetError();
		return false;
	}
	if (!mainBytes.open(kChineseFont)) {
		error = std::string("font missing: ") + kChineseFont + " (install fonts-wqy-microhei)";
		return false;
	}
	return true;
}

TTF_Font* FontLibrary::font(int pixelSize, int style)
{
	if (!mainBytes.data())
		return nullptr;
	// Clamped before the key is built, so sizes 500 and 400 share one entry.
	pixelSize = std::max(1, std::min(pixelSize, 400));
	auto key = std::make_pair(pixelSize, style);
	auto it = fonts.find(key);
	if (it != fonts.end())
		return it->second;
	SDL_RWops* rw = SDL_RWFromConstMem(mainBytes.data(), static_cast<int>(mainBytes.size()));
	TTF_Font* f = TTF_OpenFontRW(rw, 1, pixelSize);
	if (f) {
		TTF_SetFontStyle(f, style);
		TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
	}
	// A failed open is stored as null too, so that size and style is not tried again.
	fonts[key] = f;
	return f;
}

TTF_Font* FontLibrary::emoji()
{
	if (!emojiTried) {
		emojiTried = true;
		if (emojiBytes.open(kEmojiFont)) {
			SDL_RWops* rw = SDL_RWFromConstMem(emojiBytes.data(), static_cast<int>(emojiBytes.size()));
			emojiFont = TTF_OpenFontRW(rw, 1, kEmojiSize);
		}
	}
	return emojiFont;
}

bool FontLibrary::hasEmoji()
{
	if (emojiInstalled < 0) {
		std::error_code ignored;
		emojiInstalled = std::filesystem::is_regular_file(kEmojiFont, ignored) ? 1 : 0;
	}
	return emojiInstalled == 1;
}

bool FontLibrary::hasGlyph(int pixelSize, int style, char32_t codepoint)
{
	TTF_Font* f = font(pixelSize, style);
	return f && TTF_GlyphIsProvided32(f, codepoint);
}

} // namespace sdl
