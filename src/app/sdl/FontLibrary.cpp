/*
 * Keeps the font files' bytes in memory and opens SDL_ttf fonts over them on demand. load() has to
 * succeed before font() can give anything. The open fonts read from those byte buffers, so the
 * buffers must stay in place until the destructor has closed the fonts.
 */
#include "app/sdl/FontLibrary.h"

#include <fstream>
#include <iterator>

namespace sdl {

namespace {

std::vector<uint8_t> readFile(const char* path)
{
	std::ifstream in(path, std::ios::binary);
	if (!in)
		return {};
	return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary()
{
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
	mainBytes = readFile(kChineseFont);
	if (mainBytes.empty()) {
		error = std::string("font missing: ") + kChineseFont + " (install fonts-wqy-microhei)";
		return false;
	}
	// A missing emoji file is no error; the bytes stay empty and emoji() returns null.
	emojiBytes = readFile(kEmojiFont);
	return true;
}

TTF_Font* FontLibrary::font(int pixelSize, int style)
{
	if (mainBytes.empty())
		return nullptr;
	// Clamped before the key is made, so sizes 400 and 500 share one font.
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
	// A failed open is stored as null too, so it is not tried again.
	fonts[key] = f;
	return f;
}

TTF_Font* FontLibrary::emoji()
{
	// Tried once, whatever the outcome.
	if (!emojiTried) {
		emojiTried = true;
		if (!emojiBytes.empty()) {
			SDL_RWops* rw = SDL_RWFromConstMem(emojiBytes.data(), static_cast<int>(emojiBytes.size()));
			emojiFont = TTF_OpenFontRW(rw, 1, kEmojiSize);
		}
	}
	return emojiFont;
}

bool FontLibrary::hasGlyph(int pixelSize, int style, char32_t codepoint)
{
	TTF_Font* f = font(pixelSize, style);
	return f && TTF_GlyphIsProvided32(f, codepoint);
}

} // namespace sdl
