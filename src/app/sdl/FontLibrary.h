#pragma once

// The fonts behind the game's font names. The game asks for
// "ZhanKuWenYiTi-2"; on Debian that is served by WenQuanYi Micro Hei, which
// covers Chinese; characters it lacks (emoji) come from Noto Color Emoji, a
// bitmap font opened at its one size (109) and scaled. Font files are mapped
// into memory (read in one go where they cannot be), the emoji font only when
// the first emoji is drawn; a font object is opened per pixel size and style
// and kept.

#include "app/sdl/MappedFile.h"

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace sdl {

class FontLibrary {
public:
	static constexpr const char* kChineseFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
	static constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
	static constexpr int kEmojiSize = 109;

	FontLibrary();
	~FontLibrary();
	FontLibrary(const FontLibrary&) = delete;
	FontLibrary& operator=(const FontLibrary&) = delete;

	// Loads the font files; false (with the path in `error`) when the main one is missing.
	bool load(std::string& error);
	// The main font at a pixel size and TTF style, or null.
	TTF_Font* font(int pixelSize, int style);
	// The emoji font at its native size (opened on the first call), or null when it is not installed.
	TTF_Font* emoji();
	// Whether the emoji font is installed, without opening it.
	bool hasEmoji();
	bool emojiOpened() const { return emojiFont != nullptr; }
	bool hasGlyph(int pixelSize, int style, char32_t codepoint);

private:
	MappedFile mainBytes;
	MappedFile emojiBytes;
	std::map<std::pair<int, int>, TTF_Font*> fonts;
	TTF_Font* emojiFont = nullptr;
	bool emojiTried = false;
	int emojiInstalled = -1;
};

} // namespace sdl
