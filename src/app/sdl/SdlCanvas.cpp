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

// A clip rectangle in whole pixels, within the one it nests in.
SDL_Rect nestedClip(const toolkit::Rect& r, const std::vector<SDL_Rect>& stack)
{
	SDL_Rect rect{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
		static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
	if (!stack.empty()) {
		SDL_Rect out;
		if (!SDL_IntersectRect(&rect, &stack.back(), &out))
			out = {rect.x, rect.y, 0, 0};
		rect = out;
	}
	// SDL treats an empty clip as "no clip"; a 1x1 clip off screen hides instead.
	if (rect.w <= 0 || rect.h <= 0)
		rect = {-10, -10, 1, 1};
	return rect;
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
	for (auto& [key, layer] : layers)
		release(layer.pixels);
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
	for (const auto& [key, layer] : layers)
		f.layers += layer.pixels != nullptr;
	f.framesSkipped = skippedFrames;
	f.layersReused = reusedLayers;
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
	// The caller draws over what it left in the target itself.
	recording = false;
	targetHolds = false;
	upkeep();
}

void SdlCanvas::beginFrame(toolkit::Color clear)
{
	recording = false;
	upkeep();
	clearColor = clear;
	if (!keep || SDL_BYTESPERPIXEL(targetFormat) != 4) {
		targetHolds = false;
		SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
		SDL_RenderClear(renderer);
		return;
	}
	recording = true;
	ops.clear();
	openLayers.clear();
	styles.clear();
	frameBytes.clear();
	recordTransform = {};
	recordClips.clear();
	// What every pixel starts from: the colour it is cleared to and the size of the target.
	putBytes(&clear, sizeof clear);
	const int32_t size[2] = {outputWidth, outputHeight};
	putBytes(size, sizeof size);
}

void SdlCanvas::targetChanged()
{
	targetHolds = false;
}

void SdlCanvas::endFrame()
{
	if (!recording)
		return;
	recording = false;
	while (!openLayers.empty())
		endLayer();
	if (targetHolds && frameBytes == lastFrameBytes)
		++skippedFrames;
	else
		runOps();
	targetHolds = true;
	std::swap(frameBytes, lastFrameBytes);
}

void SdlCanvas::runOps()
{
	SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
	SDL_RenderSetClipRect(renderer, nullptr);
	SDL_RenderClear(renderer);
	clips.clear();
	transform = {};
	drawn.clear();
	for (std::size_t i = 0; i < ops.size(); ++i) {
		const Op& op = ops[i];
		if (op.kind == OpKind::BeginLayer) {
			runLayer(i);
			i = op.end;
			continue;
		}
		touchedAny = false;
		runOp(op);
		SDL_Rect bounds;
		if (takeTouched(bounds))
			drawn.push_back({bounds, op.bytesBegin, op.bytesEnd});
	}
	clips.clear();
	applyClip();
}

void SdlCanvas::runOp(const Op& op)
{
	switch (op.kind) {
	case OpKind::Transform: transform = op.transform; break;
	case OpKind::PushClip: doPushClip(op.first); break;
	case OpKind::PopClip: doPopClip(); break;
	case OpKind::Fill: doFillRect(op.first, op.color); break;
	case OpKind::Picture: doDrawPicture(*op.picture, op.first, op.second, op.color, op.gray); break;
	case OpKind::Triangles:
		vertexPool.resize(op.count);
		std::memcpy(vertexPool.data(), frameBytes.data() + op.begin, op.count * sizeof(toolkit::Vertex));
		doDrawTriangles(op.picture, vertexPool.data(), op.count, op.color, op.gray);
		break;
	case OpKind::Text: {
		toolkit::TextRunStyle style = styles[op.style].style;
		style.font = styles[op.style].font;
		doDrawText(std::string_view(frameBytes).substr(op.begin, op.count), {op.first.x, op.first.y}, style);
		break;
	}
	case OpKind::BeginLayer:
	case OpKind::EndLayer: break;
	}
}

// Where the call just run may have changed pixels: its bounds within the clip and the target.
bool SdlCanvas::takeTouched(SDL_Rect& bounds)
{
	if (!touchedAny)
		return false;
	touchedAny = false;
	const SDL_Rect box{touchedX0, touchedY0, touchedX1 - touchedX0, touchedY1 - touchedY0};
	const SDL_Rect output{0, 0, outputWidth, outputHeight};
	const SDL_Rect& limit = clips.empty() ? output : clips.back();
	SDL_Rect within;
	if (!SDL_IntersectRect(&box, &limit, &within) || !SDL_IntersectRect(&within, &output, &bounds))
		return false;
	return true;
}

// Only the outermost layer is cached; one nested in it is drawn as part of it.
void SdlCanvas::runLayer(std::size_t at)
{
	const Op& start = ops[at];
	const std::size_t end = start.end;
	const std::string_view calls(frameBytes.data() + start.bytesBegin, ops[end].bytesEnd - start.bytesBegin);
	Layer& layer = layers[start.owner];
	layer.lastUsed = frame;
	if (layer.pixels && layer.calls == calls && layer.under == underKey(layer.region)) {
		SDL_RenderSetClipRect(renderer, nullptr);
		SDL_RenderCopy(renderer, layer.pixels, nullptr, &layer.region);
		// What follows the layer starts from the transform and the clips its calls left.
		for (std::size_t i = at + 1; i < end; ++i) {
			const OpKind kind = ops[i].kind;
			if (kind == OpKind::Transform || kind == OpKind::PushClip || kind == OpKind::PopClip)
				runOp(ops[i]);
		}
		applyClip();
		drawn.push_back({layer.region, start.bytesBegin, ops[end].bytesEnd});
		++reusedLayers;
		return;
	}
	bool any = false;
	SDL_Rect region{};
	for (std::size_t i = at + 1; i < end; ++i) {
		touchedAny = false;
		runOp(ops[i]);
		SDL_Rect bounds;
		if (!takeTouched(bounds))
			continue;
		if (any)
			SDL_UnionRect(&region, &bounds, &region);
		else
			region = bounds;
		any = true;
	}
	if (!any) {
		release(layer.pixels);
		layer.calls.assign(calls);
		layer.under.clear();
		layer.region = {};
		return;
	}
	std::string under = underKey(region);
	// Read back only once it was drawn twice alike: a layer that changes every frame costs no copies.
	const bool again = layer.calls == calls && layer.under == under && sameRect(layer.region, region);
	if (!again)
		release(layer.pixels);
	else if (!layer.pixels)
		keepLayerPixels(layer, region);
	layer.calls.assign(calls);
	layer.under = std::move(under);
	layer.region = region;
	drawn.push_back({region, start.bytesBegin, ops[end].bytesEnd});
}

std::string SdlCanvas::underKey(const SDL_Rect& region) const
{
	std::string key(frameBytes.data(), std::min<std::size_t>(frameBytes.size(), sizeof(toolkit::Color) + 8));
	for (const Drawn& d : drawn) {
		if (!SDL_HasIntersection(&d.bounds, &region))
			continue;
		const uint32_t size = d.bytesEnd - d.bytesBegin;
		key.append(reinterpret_cast<const char*>(&size), sizeof size);
		key.append(frameBytes, d.bytesBegin, size);
	}
	return key;
}

// The pixels are read back in the target's own format, straight into the texture, and copied
// back without blending.
bool SdlCanvas::keepLayerPixels(Layer& layer, const SDL_Rect& region)
{
	SDL_Texture* made = SDL_CreateTexture(renderer, targetFormat, SDL_TEXTUREACCESS_STREAMING, region.w, region.h);
	if (!made)
		return false;
	void* pixels = nullptr;
	int pitch = 0;
	bool ok = SDL_LockTexture(made, nullptr, &pixels, &pitch) == 0;
	if (ok) {
		ok = SDL_RenderReadPixels(renderer, &region, targetFormat, pixels, pitch) == 0;
		SDL_UnlockTexture(made);
	}
	if (!ok) {
		SDL_DestroyTexture(made);
		return false;
	}
	SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
	track(made, +1);
	layer.pixels = made;
	return true;
}

void SdlCanvas::upkeep()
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
	for (auto it = layers.begin(); it != layers.end();) {
		// A layer's pixels are as large as the part of the screen it covers: those of a part no
		// longer drawn (a screen left) go soon, whatever the budget; made again they cost one read.
		if (it->second.pixels && it->second.lastUsed < idleBefore) {
			release(it->second.pixels);
			++releasedCount;
		}
		if (it->second.lastUsed >= forgetBefore) {
			++it;
			continue;
		}
		if (it->second.pixels)
			++releasedCount;
		release(it->second.pixels);
		it = layers.erase(it);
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
	for (auto& [key, layer] : layers)
		if (layer.pixels && layer.lastUsed < idleBefore)
			candidates.push_back({layer.lastUsed, &layer.pixels, {}});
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
	if (!deferring()) {
		transform = t;
		return;
	}
	recordTransform = t;
	// Most components set a transform and draw nothing: only the last of a run of them counts.
	if (!ops.empty() && ops.back().kind == OpKind::Transform) {
		ops.back().transform = t;
		return;
	}
	record(OpKind::Transform).transform = t;
}

void SdlCanvas::pushClip(const toolkit::Rect& r)
{
	if (!deferring()) {
		doPushClip(r);
		return;
	}
	recordClips.push_back(nestedClip(r, recordClips));
	record(OpKind::PushClip).first = r;
}

void SdlCanvas::popClip()
{
	if (!deferring()) {
		doPopClip();
		return;
	}
	if (!recordClips.empty())
		recordClips.pop_back();
	record(OpKind::PopClip);
}

void SdlCanvas::fillRect(const toolkit::Rect& rect, toolkit::Color color)
{
	if (!deferring()) {
		targetHolds = false;
		doFillRect(rect, color);
		return;
	}
	if (color.a == 0)
		return;
	putHeader(OpKind::Fill);
	putBytes(&rect, sizeof rect);
	putBytes(&color, sizeof color);
	Op& op = record(OpKind::Fill);
	op.first = rect;
	op.color = color;
}

void SdlCanvas::drawPicture(const toolkit::Picture& picture, const toolkit::Rect& source, const toolkit::Rect& dest,
	toolkit::Color tint, bool gray)
{
	if (!deferring()) {
		targetHolds = false;
		doDrawPicture(picture, source, dest, tint, gray);
		return;
	}
	if (tint.a == 0)
		return;
	// The canvas knows a picture by its key (its textures are kept under it) and its size.
	putHeader(OpKind::Picture);
	putString(picture.key);
	const int32_t size[3] = {picture.width, picture.height, picture.png ? 1 : 0};
	putBytes(size, sizeof size);
	putBytes(&source, sizeof source);
	putBytes(&dest, sizeof dest);
	putBytes(&tint, sizeof tint);
	putBytes(&gray, sizeof gray);
	Op& op = record(OpKind::Picture);
	op.picture = &picture;
	op.first = source;
	op.second = dest;
	op.color = tint;
	op.gray = gray;
}

void SdlCanvas::drawTriangles(const toolkit::Picture* picture, const std::vector<toolkit::Vertex>& vertices,
	toolkit::Color color, bool gray)
{
	if (!deferring()) {
		targetHolds = false;
		doDrawTriangles(picture, vertices.data(), vertices.size(), color, gray);
		return;
	}
	if (vertices.empty() || color.a == 0)
		return;
	putHeader(OpKind::Triangles);
	putString(picture ? std::string_view(picture->key) : std::string_view());
	const int32_t size[3] = {picture ? picture->width : -1, picture ? picture->height : -1, picture && picture->png ? 1 : 0};
	putBytes(size, sizeof size);
	putBytes(&color, sizeof color);
	putBytes(&gray, sizeof gray);
	const auto count = static_cast<uint32_t>(vertices.size());
	putBytes(&count, sizeof count);
	// The vertices are kept once, in the bytes, and read from there when the frame is drawn.
	const auto at = static_cast<uint32_t>(frameBytes.size());
	putBytes(vertices.data(), vertices.size() * sizeof(toolkit::Vertex));
	Op& op = record(OpKind::Triangles);
	op.picture = picture;
	op.color = color;
	op.gray = gray;
	op.begin = at;
	op.count = count;
}

void SdlCanvas::drawText(std::string_view text, toolkit::Vec2 topLeft, const toolkit::TextRunStyle& style)
{
	if (!deferring()) {
		targetHolds = false;
		doDrawText(text, topLeft, style);
		return;
	}
	if (style.color.a == 0)
		return;
	putHeader(OpKind::Text);
	putString(text);
	const auto at = static_cast<uint32_t>(frameBytes.size() - text.size());
	putString(style.font);
	putBytes(&topLeft, sizeof topLeft);
	putBytes(&style.size, sizeof style.size);
	putBytes(&style.color, sizeof style.color);
	const uint8_t flags[3] = {style.bold, style.italic, style.underline};
	putBytes(flags, sizeof flags);
	putBytes(&style.outlineWidth, sizeof style.outlineWidth);
	putBytes(&style.outlineColor, sizeof style.outlineColor);
	putBytes(&style.shadow, sizeof style.shadow);
	putBytes(&style.shadowOffset, sizeof style.shadowOffset);
	putBytes(&style.shadowColor, sizeof style.shadowColor);
	Op& op = record(OpKind::Text);
	op.first = {topLeft.x, topLeft.y, 0, 0};
	op.begin = at;
	op.count = static_cast<uint32_t>(text.size());
	op.style = static_cast<uint32_t>(styles.size());
	styles.push_back({style, std::string(style.font)});
}

void SdlCanvas::beginLayer(const void* owner)
{
	if (!deferring())
		return;
	openLayers.push_back(ops.size());
	Op& op = record(OpKind::BeginLayer);
	op.owner = owner;
}

void SdlCanvas::endLayer()
{
	if (!deferring() || openLayers.empty())
		return;
	ops[openLayers.back()].end = ops.size();
	openLayers.pop_back();
	record(OpKind::EndLayer);
}

SdlCanvas::Op& SdlCanvas::record(OpKind kind)
{
	Op& op = ops.emplace_back();
	op.kind = kind;
	op.bytesEnd = static_cast<uint32_t>(frameBytes.size());
	// A drawing call's bytes were put just before it; a layer's start marks where its calls begin.
	op.bytesBegin = kind == OpKind::Fill || kind == OpKind::Picture || kind == OpKind::Triangles || kind == OpKind::Text
		? headerAt
		: op.bytesEnd;
	return op;
}

void SdlCanvas::putBytes(const void* data, std::size_t size)
{
	frameBytes.append(static_cast<const char*>(data), size);
}

void SdlCanvas::putString(std::string_view text)
{
	const auto size = static_cast<uint32_t>(text.size());
	putBytes(&size, sizeof size);
	frameBytes.append(text);
}

// Each drawing call's bytes start with the transform and the clip it is drawn under.
void SdlCanvas::putHeader(OpKind kind)
{
	headerAt = static_cast<uint32_t>(frameBytes.size());
	putBytes(&kind, sizeof kind);
	putBytes(&recordTransform, sizeof recordTransform);
	const SDL_Rect none{0, 0, -1, -1};
	const SDL_Rect& clip = recordClips.empty() ? none : recordClips.back();
	putBytes(&clip, sizeof clip);
}

void SdlCanvas::touch(float x0, float y0, float x1, float y1, int margin)
{
	// SDL cuts to whole pixels in ways of its own; a margin makes the bounds safe whichever.
	const int ix0 = static_cast<int>(std::floor(x0)) - margin, iy0 = static_cast<int>(std::floor(y0)) - margin;
	const int ix1 = static_cast<int>(std::ceil(x1)) + margin, iy1 = static_cast<int>(std::ceil(y1)) + margin;
	if (!touchedAny) {
		touchedX0 = ix0;
		touchedY0 = iy0;
		touchedX1 = ix1;
		touchedY1 = iy1;
		touchedAny = true;
		return;
	}
	touchedX0 = std::min(touchedX0, ix0);
	touchedY0 = std::min(touchedY0, iy0);
	touchedX1 = std::max(touchedX1, ix1);
	touchedY1 = std::max(touchedY1, iy1);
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

void SdlCanvas::doPushClip(const toolkit::Rect& r)
{
	clips.push_back(nestedClip(r, clips));
	applyClip();
}

void SdlCanvas::doPopClip()
{
	if (!clips.empty())
		clips.pop_back();
	applyClip();
}

void SdlCanvas::doFillRect(const toolkit::Rect& rect, toolkit::Color color)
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
		touch(fr.x, fr.y, fr.x + fr.w, fr.y + fr.h);
		return;
	}
	const toolkit::Vertex quad[] = {{{rect.x, rect.y}, {}}, {{rect.right(), rect.y}, {}},
		{{rect.right(), rect.bottom()}, {}}, {{rect.x, rect.y}, {}}, {{rect.right(), rect.bottom()}, {}},
		{{rect.x, rect.bottom()}, {}}};
	doDrawTriangles(nullptr, quad, 6, color, false);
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

void SdlCanvas::doDrawPicture(const toolkit::Picture& picture, const toolkit::Rect& source, const toolkit::Rect& dest,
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
			touch(static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(to.x + to.w),
				static_cast<float>(to.y + to.h));
			return;
		}
		if (!tex)
			return;
		SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
		SDL_SetTextureAlphaMod(tex, tint.a);
		SDL_RenderCopyF(renderer, tex, &src, &dst);
		touch(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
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
	// SDL turns the picture into a surface of its own a little larger than its turned corners.
	const toolkit::Rect turned = transform.applyBounds(dest);
	touch(turned.x, turned.y, turned.right(), turned.bottom(), 4);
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
	touch(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(minX + width),
		static_cast<float>(minY + height));
	return true;
}

void SdlCanvas::doDrawTriangles(const toolkit::Picture* picture, const toolkit::Vertex* vertices, std::size_t count,
	toolkit::Color color, bool gray)
{
	if (count == 0 || color.a == 0)
		return;
	SDL_Texture* tex = picture ? texture(*picture, gray) : nullptr;
	if (tex) {
		SDL_SetTextureColorMod(tex, 255, 255, 255);
		SDL_SetTextureAlphaMod(tex, 255);
	}
	std::vector<SDL_Vertex>& out = scratchVertices;
	out.clear();
	SDL_Color c = sdlColor(color);
	float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
	for (std::size_t i = 0; i < count; ++i) {
		const toolkit::Vertex& v = vertices[i];
		toolkit::Vec2 p = transform.apply(v.position);
		out.push_back({{p.x, p.y}, c, {v.uv.x, v.uv.y}});
		x0 = i ? std::min(x0, p.x) : p.x;
		y0 = i ? std::min(y0, p.y) : p.y;
		x1 = i ? std::max(x1, p.x) : p.x;
		y1 = i ? std::max(y1, p.y) : p.y;
	}
	if (keep && !picture && drawKeptShape(out, c))
		return;
	SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
	SDL_RenderGeometry(renderer, tex, out.data(), static_cast<int>(out.size()), nullptr, 0);
	touch(x0, y0, x1, y1);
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

void SdlCanvas::doDrawText(std::string_view text, toolkit::Vec2 topLeft, const toolkit::TextRunStyle& style)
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
		touch(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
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
		touch(line.x, line.y, line.x + line.w, line.y + line.h);
	}
}

} // namespace sdl
