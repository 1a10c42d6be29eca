// What the software canvas keeps of SDL's work (scaled pictures, plain
// shapes, glyph atlases) must not change a pixel: the same drawing is made by
// a canvas that keeps nothing and by one that keeps, frame after frame, into
// targets of the window's format (no alpha) and of the screenshots' (RGBA),
// and the pixels are compared. So must its cached layers and the frames it
// leaves as they were. Also the texture budget and the font files.

#include <app/sdl/MappedFile.h>
#include <app/sdl/SdlCanvas.h>
#include <app/sdl/TriangleCoverage.h>

#include <toolkit/Component.h>
#include <toolkit/Graph.h>
#include <toolkit/Picture.h>

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

using namespace toolkit;

namespace {

constexpr int kSize = 160;

// A picture with soft edges and colour everywhere, as PNG bytes.
Picture makePicture(const std::string& key, int w, int h, uint32_t seed)
{
	SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
	std::mt19937 random(seed);
	for (int y = 0; y < h; ++y) {
		auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
		for (int x = 0; x < w; ++x) {
			row[x * 4 + 0] = static_cast<uint8_t>(x * 255 / w);
			row[x * 4 + 1] = static_cast<uint8_t>(y * 255 / h);
			row[x * 4 + 2] = static_cast<uint8_t>(random() % 256);
			row[x * 4 + 3] = static_cast<uint8_t>(x < 3 || y < 3 ? random() % 256 : 255 - (x * y) % 97);
		}
	}
	std::vector<uint8_t> bytes(static_cast<std::size_t>(w * h * 8 + 4096));
	SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
	IMG_SavePNG_RW(s, rw, 0);
	bytes.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
	SDL_RWclose(rw);
	SDL_FreeSurface(s);
	Picture p;
	p.key = key;
	p.width = w;
	p.height = h;
	p.png = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
	return p;
}

class Target {
public:
	Target(uint32_t format, bool keep)
	{
		surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, format);
		renderer = SDL_CreateSoftwareRenderer(surface);
		canvas = std::make_unique<sdl::SdlCanvas>(renderer);
		std::string error;
		fontsLoaded = canvas->loadFonts(error);
		if (keep)
			canvas->setTargetFormat(format);
	}
	~Target()
	{
		canvas.reset();
		SDL_DestroyRenderer(renderer);
		SDL_FreeSurface(surface);
	}
	Target(const Target&) = delete;
	Target& operator=(const Target&) = delete;

	std::vector<uint8_t> pixels() const
	{
		const auto* p = static_cast<const uint8_t*>(surface->pixels);
		return std::vector<uint8_t>(p, p + surface->pitch * surface->h);
	}

	SDL_Surface* surface = nullptr;
	SDL_Renderer* renderer = nullptr;
	std::unique_ptr<sdl::SdlCanvas> canvas;
	bool fontsLoaded = false;
};

// One frame of everything the kept paths touch: a patterned ground, shapes at
// fractional places (some crossing the clip or the edge), pictures scaled
// inside, across and outside the clip, outlined text.
void drawFrame(sdl::SdlCanvas& c, SDL_Renderer* renderer, const std::vector<Picture>& pictures, int frame)
{
	SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
	SDL_RenderClear(renderer);
	c.beginFrame();
	c.pushClip({0, 0, kSize, kSize});
	for (int i = 0; i < 8; ++i)
		c.fillRect({static_cast<float>(i * 20), 0, 10, kSize}, Color{static_cast<uint8_t>(i * 30), 200, 40, 255});
	const float drift = static_cast<float>(frame % 3) * 0.37f;
	c.setTransform(Affine::translation(3.25f, 4.5f + drift) * Affine::scaling(0.5f, 0.5f));
	Color colours[] = {{250, 250, 250, 255}, {200, 30, 60, 170}, {10, 200, 90, 102}};
	for (int i = 0; i < 12; ++i) {
		const Rect r{static_cast<float>(i % 4) * 75.3f - 20, static_cast<float>(i / 4) * 90.7f, 70.5f + i, 28.0f + i};
		c.drawTriangles(nullptr, Graph::roundRect(r, 6.0f + static_cast<float>(i)), colours[i % 3], false);
		c.drawTriangles(nullptr, Graph::ellipse({r.x + 5, r.y + 30, 24, 24}), colours[(i + 1) % 3], false);
	}
	c.pushClip({20, 20, 100, 100});
	for (std::size_t i = 0; i < pictures.size(); ++i) {
		const Picture& p = pictures[i];
		const float x = static_cast<float>(i) * 61.5f - 10;
		c.drawPicture(p, {0, 0, static_cast<float>(p.width), static_cast<float>(p.height)},
			{x, 40.0f + static_cast<float>(i) * 33, static_cast<float>(p.width) * 0.8f, static_cast<float>(p.height)},
			Color{255, 255, 255, static_cast<uint8_t>(255 - i * 40)}, i == 2);
		c.drawPicture(p, {2, 3, 20, 18}, {x + 30, 150, 33.3f, 25}, Color{255, 180, 120, 255}, false);
	}
	c.popClip();
	c.setTransform(Affine::translation(5, 120.4f));
	TextRunStyle style;
	style.size = 14;
	style.color = {255, 240, 120, 255};
	style.outlineWidth = 1;
	style.outlineColor = {20, 10, 0, 255};
	c.drawText("Views 12,345 观看", {0, 0}, style);
	c.popClip();
}

class SoftwareCanvas : public ::testing::TestWithParam<uint32_t> {
protected:
	void SetUp() override
	{
		ASSERT_EQ(SDL_Init(0), 0);
		IMG_Init(IMG_INIT_PNG);
		for (uint32_t i = 0; i < 3; ++i)
			pictures.push_back(makePicture("test/p" + std::to_string(i), 40 + static_cast<int>(i) * 17, 30 + static_cast<int>(i) * 9, i));
	}
	std::vector<Picture> pictures;
};

TEST_P(SoftwareCanvas, KeptWorkDrawsEveryPixelAsSdlDoes)
{
	Target plain(GetParam(), false), kept(GetParam(), true);
	ASSERT_TRUE(plain.fontsLoaded && kept.fontsLoaded);
	ASSERT_TRUE(kept.canvas->keepsDrawing());
	ASSERT_FALSE(plain.canvas->keepsDrawing());
	for (int frame = 0; frame < 7; ++frame) {
		drawFrame(*plain.canvas, plain.renderer, pictures, frame);
		drawFrame(*kept.canvas, kept.renderer, pictures, frame);
		ASSERT_EQ(plain.pixels(), kept.pixels()) << "frame " << frame;
	}
	const sdl::SdlCanvas::Figures figures = kept.canvas->figures();
	EXPECT_GT(figures.shapes, 10) << "the round rectangles are kept";
	EXPECT_GT(figures.scaledPictures, 1) << "the pictures inside the clip are kept scaled";
	EXPECT_GT(figures.glyphs, 8);
	EXPECT_LT(figures.atlasPages, 3) << "glyphs share pages";
}

// A part of the tree drawing a picture (turned, when the part is) and a line of text.
class Sprite : public Component {
public:
	const Picture* picture = nullptr;
	std::string caption;

protected:
	void drawSelf(Canvas& canvas, const DrawState& state) override
	{
		if (picture)
			canvas.drawPicture(*picture, {0, 0, static_cast<float>(picture->width), static_cast<float>(picture->height)},
				{0, 0, width(), height()}, Color::white().withAlpha(state.alpha), state.gray);
		if (!caption.empty()) {
			TextRunStyle style;
			style.size = 12;
			style.color = Color{250, 240, 200, 255}.withAlpha(state.alpha);
			style.shadow = true;
			style.shadowOffset = {1, 1};
			canvas.drawText(caption, {2, 2}, style);
		}
	}
};

Graph* addShape(Component& parent, Graph::Shape shape, Rect at, Color color)
{
	auto g = std::make_unique<Graph>();
	g->setShape(shape);
	g->setCornerRadius(7);
	g->setColor(color);
	g->setPosition(at.x, at.y);
	g->setSize(at.width, at.height);
	return parent.add(std::move(g));
}

// A small tree with a cached part over a ground and a shape that passes under it, and another
// over it. The shape over it moves every third frame (so two frames in three are like the one
// before), and every ninth something of the cached part changes: what lies under it, its
// children's colour, visibility, text, place and alpha, and a nested cached part.
struct CachedScene {
	explicit CachedScene(const std::vector<Picture>& pictures)
	{
		scene.setSize(kSize, kSize);
		addShape(scene, Graph::Shape::Rect, {0, 0, kSize, kSize}, {40, 70, 110, 255});
		under = addShape(scene, Graph::Shape::Ellipse, {0, 0, 30, 30}, {240, 200, 40, 200});
		auto layer = std::make_unique<Component>();
		layer->setPosition(20.5f, 30.25f);
		layer->setSize(100, 80);
		layer->setClipsChildren(true);
		layer->setDrawCached(true);
		cached = scene.add(std::move(layer));
		tile = addShape(*cached, Graph::Shape::RoundRect, {-6, 4, 70, 40}, {200, 30, 60, 170});
		auto sprite = std::make_unique<Sprite>();
		sprite->picture = &pictures[0];
		sprite->caption = "Lv 3 等级";
		sprite->setPosition(40, 20);
		sprite->setSize(50.5f, 37);
		sprite->setRotation(12);
		turned = cached->add(std::move(sprite));
		auto inner = std::make_unique<Sprite>();
		inner->picture = &pictures[1];
		inner->setPosition(10, 50);
		inner->setSize(45, 26);
		inner->setDrawCached(true);
		nested = cached->add(std::move(inner));
		over = addShape(scene, Graph::Shape::RoundRect, {0, 100, 40, 24}, {10, 220, 120, 120});
	}

	void at(int frame)
	{
		const int step = frame / 9;
		// Under the cached part in steps 1 and 2, beside it otherwise.
		under->setPosition(step == 1 || step == 2 ? 40.0f + static_cast<float>(step) : 130, 40);
		over->setPosition(static_cast<float>(frame / 3) * 4.5f, 100);
		tile->setColor(step >= 3 ? Color{30, 160, 200, 200} : Color{200, 30, 60, 170});
		turned->setVisible(step != 4);
		turned->caption = step >= 5 ? "Lv 4 等级" : "Lv 3 等级";
		nested->setPosition(step >= 6 ? 14.0f : 10.0f, 50);
		cached->setAlpha(step == 7 ? 0.6f : 1.0f);
	}

	Component scene;
	Component* cached = nullptr;
	Graph* under = nullptr;
	Graph* over = nullptr;
	Graph* tile = nullptr;
	Sprite* turned = nullptr;
	Sprite* nested = nullptr;
};

TEST_P(SoftwareCanvas, CachedLayersAndUnchangedFramesDrawEveryPixelAsDrawingThemDoes)
{
	Target plain(GetParam(), false), cached(GetParam(), true);
	ASSERT_TRUE(plain.fontsLoaded && cached.fontsLoaded);
	CachedScene plainScene(pictures), cachedScene(pictures);
	auto draw = [](Target& target, CachedScene& scene) {
		target.canvas->beginFrame(Color{5, 10, 20, 255});
		target.canvas->pushClip({0, 0, kSize, kSize});
		scene.scene.draw(*target.canvas, DrawState{});
		target.canvas->popClip();
		target.canvas->endFrame();
	};
	for (int frame = 0; frame < 9 * 9; ++frame) {
		plainScene.at(frame);
		cachedScene.at(frame);
		if (frame == 58) {
			// The window's surface lost what it held (a resize, say): the canvas is told so.
			SDL_FillRect(cached.surface, nullptr, 0);
			cached.canvas->targetChanged();
		}
		draw(plain, plainScene);
		draw(cached, cachedScene);
		ASSERT_EQ(plain.pixels(), cached.pixels()) << "frame " << frame;
	}
	const sdl::SdlCanvas::Figures figures = cached.canvas->figures();
	EXPECT_GE(figures.framesSkipped, 40) << "two frames in three are like the one before";
	EXPECT_GE(figures.layersReused, 7) << "the cached part is copied back while only what is around it moves";
	EXPECT_EQ(plain.canvas->figures().layersReused, 0) << "a canvas that keeps nothing draws through";
}

INSTANTIATE_TEST_SUITE_P(TargetFormats, SoftwareCanvas,
	::testing::Values(static_cast<uint32_t>(SDL_PIXELFORMAT_RGB888), static_cast<uint32_t>(SDL_PIXELFORMAT_RGBA32)));

// Past the budget the pictures nobody draws any more are released, and one
// drawn again after that comes back the same.
TEST(SoftwareCanvasBudget, UnusedPicturesGoPastTheBudgetAndComeBackTheSame)
{
	ASSERT_EQ(SDL_Init(0), 0);
	IMG_Init(IMG_INIT_PNG);
	Target target(SDL_PIXELFORMAT_RGB888, true);
	std::vector<Picture> many;
	for (int i = 0; i < 12; ++i)
		many.push_back(makePicture("budget/" + std::to_string(i), 512, 512, static_cast<uint32_t>(i)));
	auto drawOne = [&](const Picture& p) {
		SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
		SDL_RenderClear(target.renderer);
		target.canvas->beginFrame();
		target.canvas->drawPicture(p, {0, 0, 512, 512}, {0, 0, 512, 512}, Color::white(), false);
	};
	drawOne(many[0]);
	const std::vector<uint8_t> first = target.pixels();
	for (const Picture& p : many)
		drawOne(p);
	EXPECT_GT(target.canvas->figures().textureBytes, sdl::SdlCanvas::kTextureBudgetBytes);
	for (int i = 0; i < sdl::SdlCanvas::kIdleFrames + 60; ++i)
		drawOne(many.back());
	const sdl::SdlCanvas::Figures after = target.canvas->figures();
	EXPECT_LE(after.textureBytes, sdl::SdlCanvas::kTextureBudgetBytes);
	EXPECT_GT(after.released, 0);
	drawOne(many[0]);
	EXPECT_EQ(target.pixels(), first);
}

// The rule SDL's software renderer fills triangles by, checked against SDL
// itself on random fans and loose triangles.
TEST(TriangleCoverage, MatchesTheSoftwareRendererAndRefusesDoubleCover)
{
	ASSERT_EQ(SDL_Init(0), 0);
	SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
	SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
	std::mt19937 random(5);
	int compared = 0;
	for (int round = 0; round < 200; ++round) {
		std::vector<sdl::TriangleCoverage::Point> points;
		std::vector<SDL_Vertex> vertices;
		const int triangles = 1 + static_cast<int>(random() % 6);
		const sdl::TriangleCoverage::Point centre{static_cast<int>(random() % 64), static_cast<int>(random() % 64)};
		for (int t = 0; t < triangles * 3; ++t) {
			// Half the rounds are fans around one centre, like a rounded rectangle.
			sdl::TriangleCoverage::Point p{static_cast<int>(random() % 64), static_cast<int>(random() % 64)};
			if (round % 2 == 0 && t % 3 == 0)
				p = centre;
			points.push_back(p);
			vertices.push_back({{static_cast<float>(p.x), static_cast<float>(p.y)}, {255, 255, 255, 255}, {0, 0}});
		}
		auto covered = sdl::TriangleCoverage::Single(points, 64, 64);
		SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
		SDL_RenderClear(r);
		SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
		SDL_RenderGeometry(r, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
		// SDL may fill two triangles in a row sharing an edge as one rectangle; those rounds prove nothing.
		bool sharedEdge = false;
		for (std::size_t t = 3; t < points.size(); t += 3) {
			int shared = 0;
			for (std::size_t i = t - 3; i < t; ++i)
				for (std::size_t j = t; j < t + 3; ++j)
					shared += points[i].x == points[j].x && points[i].y == points[j].y;
			sharedEdge = sharedEdge || shared >= 2;
		}
		if (!covered || sharedEdge)
			continue;
		++compared;
		for (int y = 0; y < 64; ++y)
			for (int x = 0; x < 64; ++x) {
				const uint32_t pixel = static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
				ASSERT_EQ(pixel != 0, (*covered)[static_cast<std::size_t>(y * 64 + x)] != 0)
					<< "round " << round << " at " << x << "," << y;
			}
	}
	EXPECT_GT(compared, 30);
	// Two copies of one triangle cover every pixel twice.
	std::vector<sdl::TriangleCoverage::Point> twice = {{0, 0}, {10, 0}, {0, 10}, {0, 0}, {10, 0}, {0, 10}};
	EXPECT_FALSE(sdl::TriangleCoverage::Single(twice, 10, 10));
	SDL_DestroyRenderer(r);
	SDL_FreeSurface(s);
}

TEST(SoftwareCanvasFonts, TheEmojiFontOpensAtTheFirstEmojiDrawnNotWhenMeasured)
{
	ASSERT_EQ(SDL_Init(0), 0);
	Target target(SDL_PIXELFORMAT_RGB888, true);
	ASSERT_TRUE(target.fontsLoaded);
	TextRunStyle style;
	style.size = 20;
	style.color = Color::white();
	target.canvas->beginFrame();
	target.canvas->drawText("观看 Views", {0, 0}, style);
	EXPECT_GT(target.canvas->advance("", 20, U'\U0001F440', false), 0);
	EXPECT_FALSE(target.canvas->figures().emojiFont);
	if (!std::filesystem::exists(sdl::FontLibrary::kEmojiFont))
		GTEST_SKIP() << "no emoji font installed";
	target.canvas->drawText("\U0001F440", {0, 0}, style);
	EXPECT_TRUE(target.canvas->figures().emojiFont);
}

TEST(MappedFile, HoldsTheWholeFileAndRefusesWhatIsNotThere)
{
	const std::filesystem::path path = std::filesystem::temp_directory_path() / "agency-mapped-file-test.bin";
	std::string bytes(100000, '\0');
	for (std::size_t i = 0; i < bytes.size(); ++i)
		bytes[i] = static_cast<char>(i * 7);
	std::ofstream(path, std::ios::binary) << bytes;
	sdl::MappedFile file;
	ASSERT_TRUE(file.open(path.string()));
	ASSERT_EQ(file.size(), bytes.size());
	EXPECT_EQ(std::memcmp(file.data(), bytes.data(), bytes.size()), 0);
	EXPECT_FALSE(file.open((path.string() + ".missing")));
	EXPECT_EQ(file.data(), nullptr);
	std::ofstream(path, std::ios::binary | std::ios::trunc);
	EXPECT_FALSE(file.open(path.string())) << "an empty file holds no font";
	std::filesystem::remove(path);
}

} // namespace
