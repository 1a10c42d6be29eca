#pragma once

// The fonts behind the game's font names. The game asks for
// "ZhanKuWenYiTi-2"; on Debian that is served by WenQuanYi Micro Hei, which
// covers Chinese; characters it lacks (emoji) come from Noto Color Emoji, a
// bitmap font opened at its one size (109) and scaled. Font files are read
// once into memory; a font object is opened per pixel size and style and
// kept.

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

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
	// The emoji font at its native size, or null when it is not installed.
	TTF_Font* emoji();
	bool hasGlyph(int pixelSize, int style, char32_t codepoint);

private:
	std::vector<uint8_t> mainBytes;
	std::vector<uint8_t> emojiBytes;
	std::map<std::pair<int, int>, TTF_Font*> fonts;
	TTF_Font* emojiFont = nullptr;
	bool emojiTried = false;
};

} // namespace sdl
