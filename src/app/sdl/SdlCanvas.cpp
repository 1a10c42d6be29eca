/*
 * Draws fills, pictures, triangles and text through one SDL renderer and measures characters for
 * text layout. Draw calls map their coordinates through the current transform, while clips form a
 * separate stack already in screen coordinates. Decoded pictures, glyph textures and character
 * advances are cached on first use and kept until the canvas goes, so repeated frames mostly just
 * copy textures. The textures belong to the renderer, so the canvas must be destroyed before it.
 * beginFrame must run ahead of each frame's drawing to drop the previous clips and transform.
 */
#include "app/sdl/SdlCanvas.h"

#include <toolkit/TextLayout.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {

SDL_Color sdlColor(toolkit::Color c)
{
	return {c.r, c.g, c.b, c.a};
}

int ttfStyle(bool bold, bool italic)
{
	return (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
}

// Packs the three values into one cache key: code point in the low 24 bits, pixel size from bit
// 24, style from bit 40. Bold (1) 'A' at 20 pixels gives 0x10014000041. A size of 65536 or more
// would run into the style bits.
uint64_t glyphKey(int pixelSize, int style, char32_t cp)
{
	return (static_cast<uint64_t>(style) << 40) | (static_cast<uint64_t>(pixelSize) << 24) | cp;
}

// Asked only once the main font turned out to lack the character, so symbols the main font has
// keep the text's own look.
bool isEmojiRange(char32_t cp)
{
	return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) || cp == 0x2B50 || cp == 0x2B55;
}

} // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer(renderer)
{
}

SdlCanvas::~SdlCanvas()
{
	for (auto& [key, p] : pictures) {
		if (p.normal)
			SDL_DestroyTexture(p.normal);
		if (p.gray)
			SDL_DestroyTexture(p.gray);
		if (p.surface)
			SDL_FreeSurface(p.surface);
	}
	for (auto& [key, g] : glyphs) {
		if (g.texture)
			SDL_DestroyTexture(g.texture);
	}
}

bool SdlCanvas::loadFonts(std::string& error)
{
	return fonts.load(error);
}

// Clips left by an unbalanced push in the last frame end here and cannot hide parts of the new
// one.
void SdlCanvas::beginFrame()
{
	clips.clear();
	SDL_RenderSetClipRect(renderer, nullptr);
	transform = {};
}

void SdlCanvas::setTransform(const toolkit::Affine& t)
{
	transform = t;
}

void SdlCanvas::applyClip()
{
	if (clips.empty())
		SDL_RenderSetClipRect(renderer, nullptr);
	else
		SDL_RenderSetClipRect(renderer, &clips.back());
}

// The rectangle is cut to the clip below it before it is stored, so a nested clip never reaches
// outside its parent, and popping only has to reinstate the entry beneath. With 0,0,100,100 on the
// stack, pushing 80,80,50,50 stores 80,80,20,20.
void SdlCanvas::pushClip(const toolkit::Rect& r)
{
	SDL_Rect rect{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
		static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
	if (!clips.empty()) {
		SDL_Rect out;
		// No overlap becomes a zero size, which the check below turns into the off-screen clip.
		if (!SDL_IntersectRect(&rect, &clips.back(), &out))
			out = {rect.x, rect.y, 0, 0};
		rect = out;
	}
	// SDL treats an empty clip as "no clip"; a 1x1 clip off screen hides instead.
	if (rect.w <= 0 || rect.h <= 0)
		rect = {-10, -10, 1, 1};
	clips.push_back(rect);
	applyClip();
}

void SdlCanvas::popClip()
{
	// A pop on an empty stack is ignored and leaves clipping off.
	if (!clips.empty())
		clips.pop_back();
	applyClip();
}

void SdlCanvas::fillRect(const toolkit::Rect& rect, toolkit::Color color)
{
	if (color.a == 0)
		return;
	SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
	if (!transform.rotated()) {
		toolkit::Rect r = transform.applyBounds(rect);
		SDL_FRect fr{r.x, r.y, r.width, r.height};
		SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
		SDL_RenderFillRectF(renderer, &fr);
		return;
	}
	// A rotated rectangle is no longer axis-aligned, so it is sent as two triangles sharing the
	// diagonal from top left to bottom right. The corners stay untransformed here because
	// drawTriangles applies the transform.
	std::vector<toolkit::Vertex> quad = {{{rect.x, rect.y}, {}}, {{rect.right(), rect.y}, {}},
		{{rect.right(), rect.bottom()}, {}}, {{rect.x, rect.y}, {}}, {{rect.right(), rect.bottom()}, {}},
		{{rect.x, rect.bottom()}, {}}};
	drawTriangles(nullptr, quad, color, false);
}

// Returns the cached texture, or null when the PNG is absent or fails to decode. The decoded
// surface is kept beside the textures so the grey variant can be made later without decoding
// again. A failed decode is retried on the next call.
SDL_Texture* SdlCanvas::texture(const toolkit::Picture& picture, bool gray)
{
	PictureTextures& p = pictures[picture.key];
	if (!p.surface) {
		if (!picture.png)
			return nullptr;
		SDL_RWops* rw = SDL_RWFromConstMem(picture.png->data(), static_cast<int>(picture.png->size()));
		// The 1 makes SDL_image close the stream, also on failure.
		SDL_Surface* loaded = IMG_Load_RW(rw, 1);
		if (!loaded)
			return nullptr;
		// RGBA32 fixes the byte order as r, g, b, a on any machine, which the grey loop below
		// relies on.
		p.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
		SDL_FreeSurface(loaded);
		if (!p.surface)
			return nullptr;
	}
	SDL_Texture*& slot = gray ? p.gray : p.normal;
	if (slot)
		return slot;
	// SDL reads this hint when a texture is created, so it has to be set first; "1" selects linear
	// filtering.
	SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
	if (!gray) {
		slot = SDL_CreateTextureFromSurface(renderer, p.surface);
	} else {
		SDL_Surface* copy = SDL_DuplicateSurface(p.surface);
		if (!copy)
			return nullptr;
		SDL_LockSurface(copy);
		for (int y = 0; y < copy->h; ++y) {
			auto* row = static_cast<uint8_t*>(copy->pixels) + y * copy->pitch;
			for (int x = 0; x < copy->w; ++x) {
				uint8_t* px = row + x * 4;
				// The weights add up to 100, so the result stays within 0 to 255: pure red gives
				// 255 * 30 / 100 = 76. The fourth byte, alpha, is left as it is.
				auto l = static_cast<uint8_t>((px[0] * 30 + px[1] * 59 + px[2] * 11) / 100);
				px[0] = px[1] = px[2] = l;
			}
		}
		SDL_UnlockSurface(copy);
		slot = SDL_CreateTextureFromSurface(renderer, copy);
		SDL_FreeSurface(copy);
	}
	if (slot)
		SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
	return slot;
}

void SdlCanvas::drawPicture(const toolkit::Picture& picture, const toolkit::Rect& source, const toolkit::Rect& dest,
	toolkit::Color tint, bool gray)
{
	SDL_Texture* tex = texture(picture, gray);
	if (!tex || tint.a == 0)
		return;
	// Tint and alpha stick to the cached texture, which other draws share, so both are set again
	// for each draw.
	SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
	SDL_SetTextureAlphaMod(tex, tint.a);
	SDL_Rect src{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
		static_cast<int>(std::lround(source.width)), static_cast<int>(std::lround(source.height))};
	if (src.w <= 0 || src.h <= 0)
		return;
	if (!transform.rotated()) {
		toolkit::Rect r = transform.applyBounds(dest);
		SDL_FRect dst{r.x, r.y, r.width, r.height};
		SDL_RenderCopyF(renderer, tex, &src, &dst);
		return;
	}
	// SDL turns a picture about the centre of its destination. The scaled but unturned rectangle
	// is therefore placed around the transformed centre, and SDL adds the angle.
	toolkit::Vec2 centre = transform.apply({dest.x + dest.width / 2, dest.y + dest.height / 2});
	float w = dest.width * transform.scaleX();
	float h = dest.height * transform.scaleY();
	SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
	SDL_RenderCopyExF(renderer, tex, &src, &dst, transform.rotationDegrees(), nullptr, SDL_FLIP_NONE);
}

void SdlCanvas::drawTriangles(const toolkit::Picture* picture, const std::vector<toolkit::Vertex>& vertices,
	toolkit::Color color, bool gray)
{
	if (vertices.empty() || color.a == 0)
		return;
	SDL_Texture* tex = picture ? texture(*picture, gray) : nullptr;
	if (tex) {
		SDL_SetTextureColorMod(tex, 255, 255, 255);
		SDL_SetTextureAlphaMod(tex, 255);
	}
	std::vector<SDL_Vertex> out;
	out.reserve(vertices.size());
	SDL_Color c = sdlColor(color);
	for (const toolkit::Vertex& v : vertices) {
		toolkit::Vec2 p = transform.apply(v.position);
		out.push_back({{p.x, p.y}, c, {v.uv.x, v.uv.y}});
	}
	SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
	// Without an index list, each run of three vertices is one triangle.
	SDL_RenderGeometry(renderer, tex, out.data(), static_cast<int>(out.size()), nullptr, 0);
}

// Glyphs are rendered white so the colour mod can tint one texture to any text colour. A character
// that could not be rendered is cached too, without a texture, and gives null from then on instead
// of being tried each frame. Returned pointers survive later insertions, since the map does not
// move its elements.
const SdlCanvas::Glyph* SdlCanvas::glyph(int pixelSize, int style, char32_t cp)
{
	uint64_t key = glyphKey(pixelSize, style, cp);
	auto it = glyphs.find(key);
	if (it != glyphs.end())
		return it->second.texture ? &it->second : nullptr;
	Glyph g;
	SDL_Surface* surface = nullptr;
	TTF_Font* main = fonts.font(pixelSize, style);
	bool inMain = main && TTF_GlyphIsProvided32(main, cp);
	if (!inMain && isEmojiRange(cp) && fonts.emoji()) {
		surface = TTF_RenderGlyph32_Blended(fonts.emoji(), cp, SDL_Color{255, 255, 255, 255});
		g.color = true;
	}
	if (!surface && main)
		surface = TTF_RenderGlyph32_Blended(main, cp, SDL_Color{255, 255, 255, 255});
	if (surface) {
		SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
		g.texture = SDL_CreateTextureFromSurface(renderer, surface);
		g.width = surface->w;
		g.height = surface->h;
		SDL_FreeSurface(surface);
		if (g.texture)
			SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
	}
	auto [slot, inserted] = glyphs.emplace(key, g);
	return slot->second.texture ? &slot->second : nullptr;
}

// The font name is ignored, and there is no italic input, so italic text is spaced like upright
// text. Without a usable font the result is half the size: 10 for size 20.
float SdlCanvas::advance(std::string_view, float size, char32_t cp, bool bold)
{
	int px = std::max(1, static_cast<int>(std::lround(size)));
	int style = ttfStyle(bold, false);
	uint64_t key = glyphKey(px, style, cp);
	auto it = advances.find(key);
	if (it != advances.end())
		return it->second;
	float result = static_cast<float>(px) / 2;
	TTF_Font* main = fonts.font(px, style);
	if (main && TTF_GlyphIsProvided32(main, cp)) {
		int minx, maxx, miny, maxy, adv;
		if (TTF_GlyphMetrics32(main, cp, &minx, &maxx, &miny, &maxy, &adv) == 0)
			result = static_cast<float>(adv);
	} else if (isEmojiRange(cp) && fonts.emoji()) {
		// Slightly wider than the 1.1 drawText uses for the emoji's height: at 20 pixels, a 22
		// pixel tall picture advances by 23.
		result = static_cast<float>(px) * 1.15f;
	} else if (main) {
		int minx, maxx, miny, maxy, adv;
		if (TTF_GlyphMetrics32(main, U'?', &minx, &maxx, &miny, &maxy, &adv) == 0)
			result = static_cast<float>(adv);
	}
	advances.emplace(key, result);
	return result;
}

// Glyphs are rendered at the scaled size, but advances are measured at the unscaled size and then
// multiplied, so the drawn width matches what layout measured. Size 20 at scale 1.5 uses 30 pixel
// glyphs spaced by the 20 pixel advances times 1.5.
void SdlCanvas::drawText(std::string_view text, toolkit::Vec2 topLeft, const toolkit::TextRunStyle& style)
{
	if (style.color.a == 0)
		return;
	float scale = transform.scaleY();
	int px = std::max(1, static_cast<int>(std::lround(style.size * scale)));
	int fontStyle = ttfStyle(style.bold, style.italic);
	TTF_Font* main = fonts.font(px, fontStyle);
	if (!main)
		return;
	toolkit::Vec2 origin = transform.apply(topLeft);
	float lineH = lineHeight(style.font, style.size) * scale;
	float fontH = static_cast<float>(TTF_FontHeight(main));
	// Centres the font's height in the line: a 30 pixel line with a 24 pixel font starts 3 pixels
	// down.
	float top = origin.y + (lineH - fontH) / 2;
	float x = origin.x;
	std::u32string chars = toolkit::TextLayout::decode(text);
	auto blit = [&](const Glyph& g, float gx, float gy, toolkit::Color c) {
		float w = static_cast<float>(g.width), h = static_cast<float>(g.height);
		if (g.color) {
			// The emoji bitmap is drawn square at the text's size.
			float k = static_cast<float>(px) * 1.1f / h;
			w *= k;
			h *= k;
			gy += (fontH - h) / 2;
			SDL_SetTextureColorMod(g.texture, 255, 255, 255);
		} else {
			SDL_SetTextureColorMod(g.texture, c.r, c.g, c.b);
		}
		SDL_SetTextureAlphaMod(g.texture, c.a);
		SDL_FRect dst{std::round(gx), std::round(gy), w, h};
		SDL_RenderCopyF(renderer, g.texture, nullptr, &dst);
	};
	for (char32_t cp : chars) {
		float adv = advance(style.font, style.size, cp, style.bold) * scale;
		if (cp != ' ' && cp != '\t') {
			if (const Glyph* g = glyph(px, fontStyle, cp)) {
				// Shadow, outline and face are painted in this order so that the face ends up on
				// top.
				if (style.shadow)
					blit(*g, x + style.shadowOffset.x * scale, top + style.shadowOffset.y * scale, style.shadowColor);
				if (style.outlineWidth > 0 && !g->color) {
					// At least one pixel, so a thin outline survives downscaling. Eight shifted
					// copies form it; emoji are left out because they keep their own colours.
					float o = std::max(1.0f, style.outlineWidth * scale);
					for (int dx = -1; dx <= 1; ++dx) {
						for (int dy = -1; dy <= 1; ++dy) {
							if (dx || dy)
								blit(*g, x + dx * o, top + dy * o, style.outlineColor);
						}
					}
				}
				blit(*g, x, top, style.color);
			}
		}
		x += adv;
	}
	if (style.underline) {
		SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
		SDL_SetRenderDrawColor(renderer, style.color.r, style.color.g, style.color.b, style.color.a);
		// Runs from the start to the final pen position, trailing spaces included, with its lower
		// edge at the font's bottom.
		SDL_FRect line{origin.x, top + fontH - std::max(1.0f, scale), x - origin.x, std::max(1.0f, scale)};
		SDL_RenderFillRectF(renderer, &line);
	}
}

} // namespace sdl
