#pragma once

// The toolkit's canvas and text measurer on an SDL2 renderer (a window's or a
// software renderer's). Pictures become textures on first use (PNG bytes
// through SDL2_image), a greyed copy made on demand; shapes go through
// SDL_RenderGeometry; text is drawn glyph by glyph from one atlas texture per
// pixel size and style, at the screen's pixel size so scaled text stays sharp,
// with the emoji fallback (an emoji, drawn scaled, keeps a texture of its own).
// Rotated pictures use the renderer's rotation; text is not rotated.
//
// Textures have a budget: past it, the ones no frame has drawn for a while
// (pictures of windows that are hidden, sizes of text no longer shown) are
// released, the longest unused first, and made again when next drawn.
//
// On SDL's software renderer, once the canvas knows the pixel format it draws
// into (`setTargetFormat`), two things SDL would redo every frame are kept:
// a picture scaled to a size it keeps (SDL stretches it anew each time, then
// blends the result) and a plain shape's triangles (SDL fills each triangle
// through a surface of its own). Both are stored exactly as SDL makes them
// and blended the same way, so what is drawn does not change: a shape is kept
// only when no pixel of it is covered twice, a scaled picture only while it
// lies wholly inside the clip (SDL stretches a clipped part differently).
//
// There too, a frame begun with `beginFrame(clear)` is taken down as a list of
// calls and drawn at `endFrame`. A list equal to the last frame's is not drawn
// at all: the target still holds its pixels. A cached layer (a subtree marked
// so) is drawn as SDL would, and once drawn twice alike its pixels are read
// back; in a later frame they are copied back instead of drawing it again when
// its calls are the same and so is everything drawn before it in that frame
// over its rectangle. Pixels depend on nothing else (SDL blends each pixel with
// what lies under it alone), so the copy is the very pixels a drawing would
// make; nothing is ever composited from a transparent layer.

#include "app/sdl/FontLibrary.h"

#include <toolkit/Canvas.h>
#include <toolkit/TextMeasurer.h>

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace sdl {

class SdlCanvas : public toolkit::Canvas, public toolkit::TextMeasurer {
public:
	// Bytes of textures kept before the unused ones are released.
	static constexpr int64_t kTextureBudgetBytes = 8ll << 20;
	// Frames a texture must have gone undrawn before it may be released.
	static constexpr int64_t kIdleFrames = 120;

	explicit SdlCanvas(SDL_Renderer* renderer);
	~SdlCanvas() override;
	SdlCanvas(const SdlCanvas&) = delete;
	SdlCanvas& operator=(const SdlCanvas&) = delete;

	bool loadFonts(std::string& error);
	// The pixel format of what the software renderer draws into (its window's
	// surface or its target surface); 0, the default, keeps nothing of SDL's work.
	void setTargetFormat(uint32_t format);
	// Whether scaled pictures and shapes are being kept (software renderer, format known).
	bool keepsDrawing() const { return keep; }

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

	void beginLayer(const void* owner) override;
	void endLayer() override;

	// Frame upkeep: counts the frame and keeps the textures within their budget. Without a
	// colour everything is drawn at once over what the caller left in the target; with one the
	// target is cleared to it and, when the canvas keeps drawing, the frame is drawn (or left
	// as it is) at endFrame, which must then follow before the target is read or presented.
	void beginFrame();
	void beginFrame(toolkit::Color clear);
	void endFrame();
	// The target's pixels are no longer what the canvas drew last (a window resized, exposed
	// or given a new surface): the next frame is drawn whatever its list.
	void targetChanged();

	// What the textures hold now, for the measuring tools and tests.
	struct Figures {
		int64_t textureBytes = 0;
		int textures = 0;
		int glyphs = 0;
		int atlasPages = 0;
		int scaledPictures = 0;
		int shapes = 0;
		int64_t released = 0;
		// Whether the emoji font has been opened (it is, at the first emoji drawn).
		bool emojiFont = false;
		// Cached layers whose pixels are kept, frames left as they were, layers copied back.
		int layers = 0;
		int64_t framesSkipped = 0;
		int64_t layersReused = 0;
	};
	Figures figures() const;

private:
	struct Glyph {
		SDL_Texture* texture = nullptr;
		SDL_Rect source{};
		int width = 0;
		int height = 0;
		bool color = false;
		// An emoji's own texture (atlas glyphs share their page's).
		bool own = false;
	};
	struct AtlasPage {
		SDL_Texture* texture = nullptr;
		int size = 0;
		int shelfX = 0;
		int shelfY = 0;
		int shelfHeight = 0;
	};
	struct Atlas {
		std::vector<AtlasPage> pages;
		int64_t lastUsed = 0;
	};
	struct Scaled {
		SDL_Rect source{};
		int width = 0;
		int height = 0;
		bool gray = false;
		SDL_Texture* texture = nullptr;
		int uses = 0;
		int64_t lastUsed = 0;
	};
	struct PictureTextures {
		SDL_Texture* normal = nullptr;
		SDL_Texture* gray = nullptr;
		int64_t normalUsed = 0;
		int64_t grayUsed = 0;
		std::vector<Scaled> scaled;
	};
	struct Shape {
		uint32_t color = 0;
		int width = 0;
		int height = 0;
		std::vector<int> points;
		SDL_Texture* texture = nullptr;
		// Some pixel is covered twice: always drawn by SDL.
		bool overlaps = false;
		int uses = 0;
		int64_t lastUsed = 0;
	};

	// One call of a deferred frame. Its bytes in `frameBytes` say all it draws (the transform
	// and clip in force included), so two calls with equal bytes make equal pixels over equal
	// ones.
	enum class OpKind : uint8_t { Transform, PushClip, PopClip, Fill, Picture, Triangles, Text, BeginLayer, EndLayer };
	struct Op {
		OpKind kind = OpKind::Fill;
		toolkit::Affine transform;
		toolkit::Rect first;
		toolkit::Rect second;
		toolkit::Color color;
		bool gray = false;
		const toolkit::Picture* picture = nullptr;
		const void* owner = nullptr;
		// Vertices or text in `frameBytes`; a text's style in `styles`.
		uint32_t begin = 0;
		uint32_t count = 0;
		uint32_t style = 0;
		uint32_t bytesBegin = 0;
		uint32_t bytesEnd = 0;
		// A layer's start: the index of its end.
		std::size_t end = 0;
	};
	struct StoredStyle {
		toolkit::TextRunStyle style;
		std::string font;
	};
	// What a cached layer drew last time, over what, and the pixels it left.
	struct Layer {
		std::string calls;
		std::string under;
		SDL_Rect region{};
		SDL_Texture* pixels = nullptr;
		int64_t lastUsed = 0;
	};
	// Something drawn in this frame: where it may have changed pixels and its calls' bytes.
	struct Drawn {
		SDL_Rect bounds{};
		uint32_t bytesBegin = 0;
		uint32_t bytesEnd = 0;
	};

	bool deferring() const { return recording; }
	Op& record(OpKind kind);
	void putBytes(const void* data, std::size_t size);
	void putString(std::string_view text);
	void putHeader(OpKind kind);
	void runOps();
	void runOp(const Op& op);
	void runLayer(std::size_t at);
	bool takeTouched(SDL_Rect& bounds);
	// The bytes of what this frame drew so far over `region`, in order.
	std::string underKey(const SDL_Rect& region) const;
	bool keepLayerPixels(Layer& layer, const SDL_Rect& region);
	void touch(float x0, float y0, float x1, float y1, int margin = 1);
	void doPushClip(const toolkit::Rect& screenRect);
	void doPopClip();
	void doFillRect(const toolkit::Rect& rect, toolkit::Color color);
	void doDrawPicture(const toolkit::Picture& picture, const toolkit::Rect& source, const toolkit::Rect& dest,
		toolkit::Color tint, bool gray);
	void doDrawTriangles(const toolkit::Picture* picture, const toolkit::Vertex* vertices, std::size_t count,
		toolkit::Color color, bool gray);
	void doDrawText(std::string_view text, toolkit::Vec2 topLeft, const toolkit::TextRunStyle& style);
	SDL_Texture* texture(const toolkit::Picture& picture, bool gray);
	SDL_Texture* makeTexture(const toolkit::Picture& picture, bool gray);
	Scaled* scaledEntry(const toolkit::Picture& picture, const SDL_Rect& source, const SDL_Rect& dest, bool gray);
	bool makeScaled(Scaled& entry, SDL_Texture* full, const toolkit::Picture& picture);
	bool drawKeptShape(const std::vector<SDL_Vertex>& vertices, SDL_Color color);
	const Glyph* glyph(int pixelSize, int style, char32_t codepoint);
	bool placeInAtlas(int pixelSize, int style, SDL_Surface* surface, Glyph& glyph);
	void applyClip();
	// Whether `rect` lies wholly inside the clip and the output.
	bool insideClip(const SDL_Rect& rect) const;
	void track(SDL_Texture* texture, int64_t sign);
	void release(SDL_Texture*& texture);
	void upkeep();
	void trim();
	void trimTextures();

private:
	SDL_Renderer* renderer;
	FontLibrary fonts;
	toolkit::Affine transform;
	std::vector<SDL_Rect> clips;
	std::unordered_map<std::string, PictureTextures> pictures;
	std::unordered_map<uint64_t, Glyph> glyphs;
	std::map<std::pair<int, int>, Atlas> atlases;
	std::unordered_map<uint64_t, float> advances;
	std::unordered_map<uint64_t, std::vector<Shape>> shapes;
	std::unordered_map<const void*, Layer> layers;
	// The deferred frame: its calls, their bytes, and the last frame's bytes.
	bool recording = false;
	std::vector<Op> ops;
	std::vector<std::size_t> openLayers;
	// A drawn call's vertices, read out of the bytes.
	std::vector<toolkit::Vertex> vertexPool;
	std::vector<StoredStyle> styles;
	std::string frameBytes;
	std::string lastFrameBytes;
	toolkit::Affine recordTransform;
	std::vector<SDL_Rect> recordClips;
	toolkit::Color clearColor;
	// The target holds the pixels of the frame whose bytes are `lastFrameBytes`.
	bool targetHolds = false;
	std::vector<Drawn> drawn;
	// Where the call being run may change pixels (whole pixels, inclusive-exclusive).
	bool touchedAny = false;
	int touchedX0 = 0, touchedY0 = 0, touchedX1 = 0, touchedY1 = 0;
	uint32_t headerAt = 0;
	int64_t skippedFrames = 0;
	int64_t reusedLayers = 0;
	// Reused from call to call: a frame draws hundreds of shapes.
	std::vector<SDL_Vertex> scratchVertices;
	std::vector<int> scratchPoints;
	bool software = false;
	bool keep = false;
	uint32_t targetFormat = 0;
	int outputWidth = 0;
	int outputHeight = 0;
	int64_t frame = 1;
	int64_t textureBytes = 0;
	int textureCount = 0;
	int64_t releasedCount = 0;
};

} // namespace sdl
