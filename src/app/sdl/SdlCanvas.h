#pragma once

// The toolkit's canvas and text measurer on an SDL2 renderer (a window's or a
// software renderer's). Pictures become textures on first use (PNG bytes
// through SDL2_image) with a greyed copy made on demand; shapes go through
// SDL_RenderGeometry; text is drawn glyph by glyph from a glyph cache, at the
// screen's pixel size so scaled text stays sharp, with the emoji fallback.
// Rotated pictures use the renderer's rotation; text is not rotated.

#include "app/sdl/FontLibrary.h"

#include <toolkit/Canvas.h>
#include <toolkit/TextMeasurer.h>

#include <SDL.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace sdl {

class SdlCanvas : public toolkit::Canvas, public toolkit::TextMeasurer {
public:
	explicit SdlCanvas(SDL_Renderer* renderer);
	~SdlCanvas() override;
	SdlCanvas(const SdlCanvas&) = delete;
	SdlCanvas& operator=(const SdlCanvas&) = delete;

	bool loadFonts(std::string& error);

	// Canvas.
	void setTransform(const toolkit::Affine& transform) override;
	void pushClip(const toolkit::Rect& screenRect) override;
	void popClip() override;
	void fillRect(const toolkit::Rect& rect, toolkit::Color color) override;
	void drawPicture(const toolkit::Picture& picture, const toolkit::Rect& source, const toolkit::Rect& dest,
		toolkit::Color tint, bool gray) override;
	void drawTriangles(const toolkit::Picture* picture, const std::vector<toolkit::Vertex>& vertices,
		toolkit::Color color, bool gray) override;
	void drawText(std::string_view text, toolkit::Vec2 topLeft, const toolkit::TextRunStyle& style) override;

	// TextMeasurer.
	float advance(std::string_view font, float size, char32_t codepoint, bool bold) override;

	// Frame upkeep.
	void beginFrame();

private:
	struct Glyph {
		SDL_Texture* texture = nullptr;
		int width = 0;
		int height = 0;
		bool color = false;
	};
	struct PictureTextures {
		SDL_Texture* normal = nullptr;
		SDL_Texture* gray = nullptr;
		SDL_Surface* surface = nullptr;
	};

	SDL_Texture* texture(const toolkit::Picture& picture, bool gray);
	const Glyph* glyph(int pixelSize, int style, char32_t codepoint);
	void applyClip();

private:
	SDL_Renderer* renderer;
	FontLibrary fonts;
	toolkit::Affine transform;
	std::vector<SDL_Rect> clips;
	std::unordered_map<std::string, PictureTextures> pictures;
	std::unordered_map<uint64_t, Glyph> glyphs;
	std::unordered_map<uint64_t, float> advances;
};

} // namespace sdl
