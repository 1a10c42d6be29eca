#include "app/sdl/SdlCanvas.h"

#include "app/sdl/TriangleCoverage.h"

#include <toolkit/TextLayout.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sdl {

namespace {

// A glyph atlas page's side, and the side for sizes whose glyphs would crowd it.
constexpr int kAtlasPage = 256;
constexpr int kLargeAtlasPage = 512;
// Scaled copies kept per picture, and shapes kept under one hash.
constexpr std::size_t kScaledPerPicture = 8;
// Kept work nobody drew for this long is forgotten even within the budget.
constexpr int64_t kForgetFrames = 600;
// A shape or size is kept from its second drawing on: one-off sizes of a tween stay SDL's.
constexpr int kUsesBeforeKept = 2;
constexpr int64_t kLargeScaledPixels = 160 * 160;

SDL_Color sdlColor(toolkit::Color c)
{
	return {c.r, c.g, c.b, c.a};
}

int ttfStyle(bool bold, bool italic)
{
	return (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
}

uint64_t glyphKey(int pixelSize, int style, char32_t cp)
{
	return (static_cast<uint64_t>(style) << 40) | (static_cast<uint64_t>(pixelSize) << 24) | cp;
}

bool isEmojiRange(char32_t cp)
{
	return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) || cp == 0x2B50 || cp == 0x2B55;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b)
{
	return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

uint64_t mix(uint64_t h, uint64_t v)
{
	h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
	return h;
}

// Two triangles in a row that SDL's software renderer might take for one
// axis-aligned rectangle (it fills such a pair as a rectangle, not as
// triangles): they share a corner and each has two corners on one vertical
// and two on one horizontal. Judged loosely, so SDL never takes a pair this
// does not.
bool mayBeRectanglePair(const SDL_Vertex* a, const SDL_Vertex* b)
{
	auto square = [](const SDL_Vertex* t) {
		bool sameX = false, sameY = false;
		for (int i = 0; i < 3; ++i) {
			for (int j = i + 1; j < 3; ++j) {
				sameX = sameX || t[i].position.x == t[j].position.x;
				sameY = sameY || t[i].position.y == t[j].position.y;
			}
		}
		return sameX && sameY;
	};
	bool shared = false;
	for (int i = 0; i < 3 && !shared; ++i)
		for (int j = 0; j < 3 && !shared; ++j)
			shared = a[i].position.x == b[j].position.x && a[i].position.y == b[j].position.y;
	return shared && square(a) && square(b);
}

} // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer(renderer)
{
	SDL_RendererInfo info{};
	software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
		std::strcmp(info.name, "software") == 0;
}

SdlCanvas::~SdlCanvas()
{
	for (auto& [key, p] : pictures) {
		release(p.normal);
		release(p.gray);
		for (Scaled& s : p.scaled)
			release(s.texture);
	}
	for (auto& [key, g] : glyphs) {
		if (g.own)
			release(g.texture);
	}
	for (auto& [key, atlas] : atlases) {
		for (AtlasPage& page : atlas.pages)
			release(page.texture);
	}
	for (auto& [key, list] : shapes) {
		for (Shape& s : list)
			release(s.texture);
	}
}

bool SdlCanvas::loadFonts(std::string& error)
{
	return fonts.load(error);
}

void SdlCanvas::setTargetFormat(uint32_t format)
{
	targetFormat = format;
	keep = software && format != 0;
}

SdlCanvas::Figures SdlCanvas::figures() const
{
	Figures f;
	f.emojiFont = fonts.emojiOpened();
	f.textureBytes = textureBytes;
	f.textures = textureCount;
	f.glyphs = static_cast<int>(glyphs.size());
	f.released = releasedCount;
	for (const auto& [key, atlas] : atlases)
		f.atlasPages += static_cast<int>(atlas.pages.size());
	for (const auto& [key, p] : pictures)
		for (const Scaled& s : p.scaled)
			f.scaledPictures += s.texture != nullptr;
	for (const auto& [key, list] : shapes)
		for (const Shape& s : list)
			f.shapes += s.texture != nullptr;
	return f;
}

void SdlCanvas::track(SDL_Texture* tex, int64_t sign)
{
	if (!tex)
		return;
	int w = 0, h = 0;
	SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
	textureBytes += sign * static_cast<int64_t>(w) * h * 4;
	textureCount += static_cast<int>(sign);
}

void SdlCanvas::release(SDL_Texture*& tex)
{
	if (!tex)
		return;
	track(tex, -1);
	SDL_DestroyTexture(tex);
	tex = nullptr;
}

void SdlCanvas::beginFrame()
{
	++frame;
	clips.clear();
	SDL_RenderSetClipRect(renderer, nullptr);
	SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
	transform = {};
	if (frame % 30 == 0)
		trim();
}

// Past the budget, the textures undrawn for longest go first; kept work
// nobody asked for in a long while goes whatever the budget says.
void SdlCanvas::trim()
{
	const int64_t releasedBefore = releasedCount;
	trimTextures();
	// Released pixels go back to the system rather than waiting in the allocator's free lists.
#if defined(__GLIBC__)
	if (releasedCount != releasedBefore)
		malloc_trim(0);
#endif
}

void SdlCanvas::trimTextures()
{
	const int64_t idleBefore = frame - kIdleFrames;
	const int64_t forgetBefore = frame - kForgetFrames;
	for (auto& [key, p] : pictures) {
		auto gone = std::remove_if(p.scaled.begin(), p.scaled.end(), [&](Scaled& s) {
			if (s.lastUsed >= forgetBefore)
				return false;
			release(s.texture);
			++releasedCount;
			return true;
		});
		p.scaled.erase(gone, p.scaled.end());
	}
	for (auto it = shapes.begin(); it != shapes.end();) {
		auto& list = it->second;
		auto gone = std::remove_if(list.begin(), list.end(), [&](Shape& s) {
			// A shape seen once and not kept (a moving one's passing place) is not remembered long.
			if (s.lastUsed >= (s.texture ? forgetBefore : idleBefore))
				return false;
			if (s.texture)
				++releasedCount;
			release(s.texture);
			return true;
		});
		list.erase(gone, list.end());
		it = list.empty() ? shapes.erase(it) : std::next(it);
	}
	if (textureBytes <= kTextureBudgetBytes)
		return;
	// What may go, the longest unused first: a texture, or a whole atlas (its glyphs with it).
	struct Candidate {
		int64_t lastUsed;
		SDL_Texture** texture;
		std::pair<int, int> atlas;
	};
	std::vector<Candidate> candidates;
	for (auto& [key, p] : pictures) {
		if (p.normal && p.normalUsed < idleBefore)
			candidates.push_back({p.normalUsed, &p.normal, {}});
		if (p.gray && p.grayUsed < idleBefore)
			candidates.push_back({p.grayUsed, &p.gray, {}});
		for (Scaled& s : p.scaled)
			if (s.texture && s.lastUsed < idleBefore)
				candidates.push_back({s.lastUsed, &s.texture, {}});
	}
	for (auto& [key, list] : shapes)
		for (Shape& s : list)
			if (s.texture && s.lastUsed < idleBefore)
				candidates.push_back({s.lastUsed, &s.texture, {}});
	for (auto& [key, atlas] : atlases)
		if (atlas.lastUsed < idleBefore && !atlas.pages.empty())
			candidates.push_back({atlas.lastUsed, nullptr, key});
	std::sort(candidates.begin(), candidates.end(),
		[](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
	std::vector<std::pair<int, int>> atlasesGone;
	for (const Candidate& c : candidates) {
		if (textureBytes <= kTextureBudgetBytes)
			break;
		++releasedCount;
		if (c.texture) {
			release(*c.texture);
			continue;
		}
		for (AtlasPage& page : atlases[c.atlas].pages)
			release(page.texture);
		atlasesGone.push_back(c.atlas);
	}
	for (const auto& key : atlasesGone) {
		atlases.erase(key);
		for (auto it = glyphs.begin(); it != glyphs.end();) {
			const auto size = static_cast<int>((it->first >> 24) & 0xFFFF);
			const auto style = static_cast<int>(it->first >> 40);
			const bool onPage = !it->second.own && it->second.texture && size == key.first && style == key.second;
			it = onPage ? glyphs.erase(it) : std::next(it);
		}
	}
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

bool SdlCanvas::insideClip(const SDL_Rect& r) const
{
	if (r.x < 0 || r.y < 0 || r.x + r.w > outputWidth || r.y + r.h > outputHeight)
		return false;
	if (clips.empty())
		return true;
	const SDL_Rect& c = clips.back();
	return r.x >= c.x && r.y >= c.y && r.x + r.w <= c.x + c.w && r.y + r.h <= c.y + c.h;
}

void SdlCanvas::pushClip(const toolkit::Rect& r)
{
	SDL_Rect rect{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
		static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
	if (!clips.empty()) {
		SDL_Rect out;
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
	if (!clips.empty())
		clips.pop_back();
	applyClip();
}

void SdlCanvas::fillRect(const toolkit::Rect& rect, toolkit::Color color)
{
	if (color.a == 0)
		return;
	// An opaque colour blends to itself: the software renderer then fills without reading the pixels under it.
	SDL_SetRenderDrawBlendMode(renderer, keep && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
	if (!transform.rotated()) {
		toolkit::Rect r = transform.applyBounds(rect);
		SDL_FRect fr{r.x, r.y, r.width, r.height};
		SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
		SDL_RenderFillRectF(renderer, &fr);
		return;
	}
	std::vector<toolkit::Vertex> quad = {{{rect.x, rect.y}, {}}, {{rect.right(), rect.y}, {}},
		{{rect.right(), rect.bottom()}, {}}, {{rect.x, rect.y}, {}}, {{rect.right(), rect.bottom()}, {}},
		{{rect.x, rect.bottom()}, {}}};
	drawTriangles(nullptr, quad, color, false);
}

// The pixels are decoded each time a texture is made: the texture is all that
// is kept, and a released one is made again from the package's PNG bytes.
SDL_Texture* SdlCanvas::makeTexture(const toolkit::Picture& picture, bool gray)
{
	if (!picture.png)
		return nullptr;
	SDL_RWops* rw = SDL_RWFromConstMem(picture.png->data(), static_cast<int>(picture.png->size()));
	SDL_Surface* loaded = IMG_Load_RW(rw, 1);
	if (!loaded)
		return nullptr;
	// Most PNGs decode straight to RGBA; only the others are converted.
	SDL_Surface* surface = loaded;
	if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
		surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
		SDL_FreeSurface(loaded);
		if (!surface)
			return nullptr;
	}
	if (gray) {
		SDL_LockSurface(surface);
		for (int y = 0; y < surface->h; ++y) {
			auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
			for (int x = 0; x < surface->w; ++x) {
				uint8_t* px = row + x * 4;
				auto l = static_cast<uint8_t>((px[0] * 30 + px[1] * 59 + px[2] * 11) / 100);
				px[0] = px[1] = px[2] = l;
			}
		}
		SDL_UnlockSurface(surface);
	}
	SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
	SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
	SDL_FreeSurface(surface);
	if (tex) {
		SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
		track(tex, +1);
	}
	return tex;
}

SDL_Texture* SdlCanvas::texture(const toolkit::Picture& picture, bool gray)
{
	PictureTextures& p = pictures[picture.key];
	SDL_Texture*& slot = gray ? p.gray : p.normal;
	(gray ? p.grayUsed : p.normalUsed) = frame;
	if (!slot)
		slot = makeTexture(picture, gray);
	return slot;
}

SdlCanvas::Scaled* SdlCanvas::scaledEntry(
	const toolkit::Picture& picture, const SDL_Rect& source, const SDL_Rect& dest, bool gray)
{
	PictureTextures& p = pictures[picture.key];
	Scaled* found = nullptr;
	for (Scaled& s : p.scaled) {
		if (s.gray == gray && s.width == dest.w && s.height == dest.h && sameRect(s.source, source)) {
			found = &s;
			break;
		}
	}
	if (!found) {
		if (p.scaled.size() >= kScaledPerPicture) {
			auto oldest = std::min_element(p.scaled.begin(), p.scaled.end(),
				[](const Scaled& a, const Scaled& b) { return a.lastUsed < b.lastUsed; });
			release(oldest->texture);
			p.scaled.erase(oldest);
		}
		p.scaled.push_back({source, dest.w, dest.h, gray, nullptr, 0, frame});
		found = &p.scaled.back();
	}
	found->lastUsed = frame;
	if (!found->texture)
		++found->uses;
	return found;
}

// SDL stretches a scaled picture into a surface of the drawn size, then
// blends that; here the stretch is done once, by SDL itself (a copy without
// blending into a target of the same format), and only the blend each frame.
bool SdlCanvas::makeScaled(Scaled& entry, SDL_Texture* full, const toolkit::Picture& picture)
{
	Uint32 format = 0;
	int w = 0, h = 0;
	if (SDL_QueryTexture(full, &format, nullptr, &w, &h) != 0 || w != picture.width || h != picture.height)
		return false;
	SDL_Texture* made = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, entry.width, entry.height);
	if (!made)
		return false;
	SDL_Texture* before = SDL_GetRenderTarget(renderer);
	bool ok = SDL_SetRenderTarget(renderer, made) == 0;
	if (ok) {
		SDL_SetTextureBlendMode(full, SDL_BLENDMODE_NONE);
		SDL_SetTextureColorMod(full, 255, 255, 255);
		SDL_SetTextureAlphaMod(full, 255);
		ok = SDL_RenderCopy(renderer, full, &entry.source, nullptr) == 0;
		SDL_SetTextureBlendMode(full, SDL_BLENDMODE_BLEND);
		SDL_SetRenderTarget(renderer, before);
	}
	applyClip();
	if (!ok) {
		SDL_DestroyTexture(made);
		return false;
	}
	SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
	track(made, +1);
	entry.texture = made;
	return true;
}

void SdlCanvas::drawPicture(const toolkit::Picture& picture, const toolkit::Rect& source, const toolkit::Rect& dest,
	toolkit::Color tint, bool gray)
{
	if (tint.a == 0)
		return;
	SDL_Rect src{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
		static_cast<int>(std::lround(source.width)), static_cast<int>(std::lround(source.height))};
	if (src.w <= 0 || src.h <= 0)
		return;
	if (!transform.rotated()) {
		toolkit::Rect r = transform.applyBounds(dest);
		SDL_FRect dst{r.x, r.y, r.width, r.height};
		// The rectangles SDL will use: the source within the picture, the destination cut to whole pixels.
		SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
		Scaled* kept = nullptr;
		if (keep) {
			SDL_Rect whole{0, 0, picture.width, picture.height}, cut{};
			if (SDL_IntersectRect(&src, &whole, &cut) && to.w > 0 && to.h > 0 && (to.w != cut.w || to.h != cut.h) &&
				insideClip(to))
				kept = scaledEntry(picture, cut, to, gray);
		}
		// A kept copy needs nothing of the full picture, which may then be released.
		SDL_Texture* tex = kept && kept->texture ? nullptr : texture(picture, gray);
		// A large picture is kept at once: stretching it is the dearest part of its first frames.
		const bool large = static_cast<int64_t>(to.w) * to.h >= kLargeScaledPixels;
		if (kept && !kept->texture &&
			(!tex || (kept->uses < kUsesBeforeKept && !large) || !makeScaled(*kept, tex, picture)))
			kept = nullptr;
		if (kept) {
			SDL_SetTextureColorMod(kept->texture, tint.r, tint.g, tint.b);
			SDL_SetTextureAlphaMod(kept->texture, tint.a);
			SDL_RenderCopy(renderer, kept->texture, nullptr, &to);
			return;
		}
		if (!tex)
			return;
		SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
		SDL_SetTextureAlphaMod(tex, tint.a);
		SDL_RenderCopyF(renderer, tex, &src, &dst);
		return;
	}
	SDL_Texture* tex = texture(picture, gray);
	if (!tex)
		return;
	SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
	SDL_SetTextureAlphaMod(tex, tint.a);
	toolkit::Vec2 centre = transform.apply({dest.x + dest.width / 2, dest.y + dest.height / 2});
	float w = dest.width * transform.scaleX();
	float h = dest.height * transform.scaleY();
	SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
	SDL_RenderCopyExF(renderer, tex, &src, &dst, transform.rotationDegrees(), nullptr, SDL_FLIP_NONE);
}

// SDL fills a plain shape triangle by triangle, each through a surface of its
// own that it then blends; when no pixel is covered twice the whole shape is
// one such surface, made once here with SDL's own colour mapping and blended
// by SDL the same way.
bool SdlCanvas::drawKeptShape(const std::vector<SDL_Vertex>& vertices, SDL_Color color)
{
	if (vertices.size() % 3 != 0)
		return false;
	for (std::size_t i = 3; i + 2 < vertices.size(); i += 3)
		if (mayBeRectanglePair(&vertices[i - 3], &vertices[i]))
			return false;
	// Whole pixels as SDL cuts them (towards zero).
	std::vector<int>& points = scratchPoints;
	points.clear();
	int minX = 0, minY = 0, maxX = 0, maxY = 0;
	for (std::size_t i = 0; i < vertices.size(); ++i) {
		const int x = static_cast<int>(vertices[i].position.x);
		const int y = static_cast<int>(vertices[i].position.y);
		minX = i ? std::min(minX, x) : x;
		minY = i ? std::min(minY, y) : y;
		maxX = i ? std::max(maxX, x) : x;
		maxY = i ? std::max(maxY, y) : y;
		points.push_back(x);
		points.push_back(y);
	}
	const int width = maxX - minX, height = maxY - minY;
	if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > 512 * 512)
		return false;
	uint64_t hash = mix(mix(0, width), height);
	const uint32_t packed = (static_cast<uint32_t>(color.r) << 24) | (static_cast<uint32_t>(color.g) << 16) |
		(static_cast<uint32_t>(color.b) << 8) | color.a;
	hash = mix(hash, packed);
	for (std::size_t i = 0; i < points.size(); i += 2) {
		points[i] -= minX;
		points[i + 1] -= minY;
		hash = mix(hash, (static_cast<uint64_t>(static_cast<uint32_t>(points[i])) << 32) |
				static_cast<uint32_t>(points[i + 1]));
	}
	std::vector<Shape>& list = shapes[hash];
	Shape* shape = nullptr;
	for (Shape& s : list) {
		if (s.color == packed && s.width == width && s.height == height && s.points == points) {
			shape = &s;
			break;
		}
	}
	if (!shape) {
		list.push_back({packed, width, height, points, nullptr, false, 0, frame});
		shape = &list.back();
	}
	shape->lastUsed = frame;
	if (shape->overlaps)
		return false;
	if (!shape->texture) {
		if (++shape->uses < kUsesBeforeKept)
			return false;
		std::vector<TriangleCoverage::Point> corners;
		corners.reserve(shape->points.size() / 2);
		for (std::size_t i = 0; i < shape->points.size(); i += 2)
			corners.push_back({shape->points[i], shape->points[i + 1]});
		auto covered = TriangleCoverage::Single(corners, width, height);
		if (!covered) {
			shape->overlaps = true;
			return false;
		}
		// SDL's intermediate surface has the target's format when it has alpha, else ARGB8888.
		const uint32_t format = SDL_ISPIXELFORMAT_ALPHA(targetFormat) ? targetFormat : static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888);
		SDL_PixelFormat* mapping = SDL_AllocFormat(format);
		if (!mapping)
			return false;
		const uint32_t value = SDL_MapRGBA(mapping, color.r, color.g, color.b, color.a);
		SDL_FreeFormat(mapping);
		std::vector<uint32_t> pixels(covered->size(), 0);
		for (std::size_t i = 0; i < pixels.size(); ++i)
			if ((*covered)[i])
				pixels[i] = value;
		SDL_Texture* made = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
		if (!made)
			return false;
		SDL_UpdateTexture(made, nullptr, pixels.data(), width * 4);
		SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
		track(made, +1);
		shape->texture = made;
	}
	SDL_SetTextureColorMod(shape->texture, 255, 255, 255);
	SDL_SetTextureAlphaMod(shape->texture, 255);
	SDL_Rect to{minX, minY, width, height};
	SDL_RenderCopy(renderer, shape->texture, nullptr, &to);
	return true;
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
	std::vector<SDL_Vertex>& out = scratchVertices;
	out.clear();
	SDL_Color c = sdlColor(color);
	for (const toolkit::Vertex& v : vertices) {
		toolkit::Vec2 p = transform.apply(v.position);
		out.push_back({{p.x, p.y}, c, {v.uv.x, v.uv.y}});
	}
	if (keep && !picture && drawKeptShape(out, c))
		return;
	SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
	SDL_RenderGeometry(renderer, tex, out.data(), static_cast<int>(out.size()), nullptr, 0);
}

// Glyphs of one size and style share atlas pages, packed in shelves.
bool SdlCanvas::placeInAtlas(int pixelSize, int style, SDL_Surface* surface, Glyph& g)
{
	Atlas& atlas = atlases[{pixelSize, style}];
	atlas.lastUsed = frame;
	const int side = pixelSize > 40 ? kLargeAtlasPage : kAtlasPage;
	if (surface->w + 1 > side || surface->h + 1 > side || surface->format->format != SDL_PIXELFORMAT_ARGB8888)
		return false;
	AtlasPage* page = atlas.pages.empty() ? nullptr : &atlas.pages.back();
	if (page && page->shelfX + surface->w + 1 > page->size) {
		page->shelfY += page->shelfHeight;
		page->shelfX = 0;
		page->shelfHeight = 0;
	}
	if (!page || page->shelfY + surface->h + 1 > page->size) {
		SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
		SDL_Texture* made =
			SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
		if (!made)
			return false;
		SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
		// Untouched parts of a page stay clear.
		std::vector<uint32_t> clear(static_cast<std::size_t>(side) * side, 0);
		SDL_UpdateTexture(made, nullptr, clear.data(), side * 4);
		track(made, +1);
		atlas.pages.push_back({made, side, 0, 0, 0});
		page = &atlas.pages.back();
	}
	SDL_Rect at{page->shelfX, page->shelfY, surface->w, surface->h};
	SDL_LockSurface(surface);
	SDL_UpdateTexture(page->texture, &at, surface->pixels, surface->pitch);
	SDL_UnlockSurface(surface);
	page->shelfX += surface->w + 1;
	page->shelfHeight = std::max(page->shelfHeight, surface->h + 1);
	g.texture = page->texture;
	g.source = at;
	return true;
}

const SdlCanvas::Glyph* SdlCanvas::glyph(int pixelSize, int style, char32_t cp)
{
	uint64_t key = glyphKey(pixelSize, style, cp);
	auto it = glyphs.find(key);
	if (it != glyphs.end()) {
		if (!it->second.own)
			atlases[{pixelSize, style}].lastUsed = frame;
		return it->second.texture ? &it->second : nullptr;
	}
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
		g.width = surface->w;
		g.height = surface->h;
		// An emoji is drawn scaled: from a texture of its own, as SDL would filter it at its edges.
		if (g.color || !placeInAtlas(pixelSize, style, surface, g)) {
			SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
			g.texture = SDL_CreateTextureFromSurface(renderer, surface);
			g.source = {0, 0, surface->w, surface->h};
			g.own = true;
			if (g.texture) {
				SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
				track(g.texture, +1);
			}
		}
		SDL_FreeSurface(surface);
	}
	auto [slot, inserted] = glyphs.emplace(key, g);
	return slot->second.texture ? &slot->second : nullptr;
}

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
	} else if (isEmojiRange(cp) && fonts.hasEmoji()) {
		result = static_cast<float>(px) * 1.15f;
	} else if (main) {
		int minx, maxx, miny, maxy, adv;
		if (TTF_GlyphMetrics32(main, U'?', &minx, &maxx, &miny, &maxy, &adv) == 0)
			result = static_cast<float>(adv);
	}
	advances.emplace(key, result);
	return result;
}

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
		SDL_RenderCopyF(renderer, g.texture, &g.source, &dst);
	};
	for (char32_t cp : chars) {
		float adv = advance(style.font, style.size, cp, style.bold) * scale;
		if (cp != ' ' && cp != '\t') {
			if (const Glyph* g = glyph(px, fontStyle, cp)) {
				if (style.shadow)
					blit(*g, x + style.shadowOffset.x * scale, top + style.shadowOffset.y * scale, style.shadowColor);
				if (style.outlineWidth > 0 && !g->color) {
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
		SDL_FRect line{origin.x, top + fontH - std::max(1.0f, scale), x - origin.x, std::max(1.0f, scale)};
		SDL_RenderFillRectF(renderer, &line);
	}
}

} // namespace sdl
