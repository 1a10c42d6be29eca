// Effect strips: how a strip and its description are read, what is refused (with the reason)
// and how a clip plays its frames.

#include "ui/framework/StripClip.h"

#include "assets/AssetData.h"

#include "toolkit/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

// The first bytes of a PNG: enough for its size to be read.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height)
{
	// The eight signature bytes, then the IHDR chunk's length (13) and type, so the width starts
	// at offset 16 and the height at 20.
	std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
	// PNG stores numbers high byte first: 1920 is 0x780 and becomes 00 00 07 80.
	for (uint32_t value : {width, height})
		for (int shift = 24; shift >= 0; shift -= 8)
			bytes.push_back(static_cast<uint8_t>(value >> shift));
	// 33 is 8 signature bytes, 4 of length, 4 of type, 13 of data and 4 of checksum. Everything
	// after the size stays zero, checksum included, so these bytes serve only a reader of the
	// size.
	bytes.resize(33, 0);
	return bytes;
}

AssetData Strip(uint32_t width, uint32_t height, std::string description)
{
	AssetData asset;
	asset.name = "skillclick.png";
	asset.bytes = PngHeader(width, height);
	asset.files["frames.txt"] = std::vector<uint8_t>(description.begin(), description.end());
	return asset;
}

// Keeps the part of each picture that was drawn.
class SourceCanvas : public toolkit::RecordingCanvas {
public:
	void drawPicture(const toolkit::Picture& picture, const toolkit::Rect& source, const toolkit::Rect& dest,
		toolkit::Color tint, bool gray) override
	{
		// Recorded before the base class gets the call, so a test can check which frame was cut
		// out as well as that something was drawn.
		sources.push_back(source);
		RecordingCanvas::drawPicture(picture, source, dest, tint, gray);
	}
	std::vector<toolkit::Rect> sources;
};

// Ten frames of 192 need a picture 1920 x 192. Key and value are separated by a tab, and the
// leading # line must not upset the parsing.
const std::string kGood = "# a horizontal strip of frames, left to right\nframes\t10\nwidth\t192\nheight\t192\nfps\t20\nloop\t0\n";

} // namespace

TEST(StripClipTest, AStripIsCutAsItsDescriptionSays)
{
	std::string error;
	const auto strip = StripClip::Parse("Effect/SkillClick", Strip(1920, 192, kGood), &error);
	ASSERT_NE(strip, nullptr) << error;
	EXPECT_EQ(strip->frames, 10);
	EXPECT_EQ(strip->width, 192);
	EXPECT_EQ(strip->height, 192);
	EXPECT_FLOAT_EQ(strip->fps, 20);
	EXPECT_FALSE(strip->loop);
	EXPECT_EQ(strip->picture.key, "Effect/SkillClick");
	EXPECT_EQ(strip->picture.width, 1920);
}

TEST(StripClipTest, AStripThatDoesNotMatchItsDescriptionIsRefusedWithTheReason)
{
	struct Case {
		const char* what;
		uint32_t width;
		uint32_t height;
		std::string description;
		const char* reason;
	};
	// Each row spoils one thing, and its reason is a fragment the error must contain. 1728 is nine
	// frames of 192 where ten are declared.
	const Case cases[] = {
		{"no description", 1920, 192, "", "frames.txt"},
		{"a line without a tab", 1920, 192, "frames 10\n", "line 1"},
		{"no frame count", 1920, 192, "width\t192\nheight\t192\nfps\t20\nloop\t0\n", "\"frames\""},
		{"a frame count in words", 1920, 192, "frames\tten\nwidth\t192\nheight\t192\nfps\t20\nloop\t0\n", "\"frames\""},
		{"no frames", 1920, 192, "frames\t0\nwidth\t192\nheight\t192\nfps\t20\nloop\t0\n", "\"frames\""},
		{"a zero width", 1920, 192, "frames\t10\nwidth\t0\nheight\t192\nfps\t20\nloop\t0\n", "\"width\""},
		{"a stopped clock", 1920, 192, "frames\t10\nwidth\t192\nheight\t192\nfps\t0\nloop\t0\n", "\"fps\""},
		{"a loop that is not 0 or 1", 1920, 192, "frames\t10\nwidth\t192\nheight\t192\nfps\t20\nloop\t2\n", "\"loop\""},
		{"a strip too short", 1728, 192, kGood, "1728 x 192"},
		{"a strip too tall", 1920, 200, kGood, "1920 x 200"},
	};
	for (const Case& c : cases) {
		AssetData asset = Strip(c.width, c.height, c.description);
		// Strip() adds frames.txt even for an empty text; clearing the files makes it absent
		// instead of empty.
		if (c.description.empty())
			asset.files.clear();
		std::string error;
		EXPECT_EQ(StripClip::Parse("k", asset, &error), nullptr) << c.what;
		EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
	}
	// The description stays good here, so the refusal can come only from the picture's bytes.
	AssetData notPicture = Strip(1920, 192, kGood);
	notPicture.bytes = {1, 2, 3};
	std::string error;
	EXPECT_EQ(StripClip::Parse("k", notPicture, &error), nullptr);
	EXPECT_NE(error.find("PNG"), std::string::npos) << error;
}

TEST(StripClipTest, AClipPlaysItsFramesOnceAndDrawsTheFrameItIsAt)
{
	std::string error;
	StripClip clip;
	// Differs from the 192 frame size, so the source rectangle checked below cannot pass by using
	// the clip's own size.
	clip.setSize(128, 128);
	clip.setStrip(StripClip::Parse("k", Strip(1920, 192, kGood), &error));
	clip.play();
	EXPECT_TRUE(clip.visible());
	// 0.26 s at 20 frames a second is 5.2 frames, which is index 5 counting from zero.
	clip.update(0.26f);
	EXPECT_EQ(clip.frame(), 5);
	SourceCanvas canvas;
	clip.draw(canvas, {});
	ASSERT_EQ(canvas.sources.size(), 1u);
	EXPECT_EQ(canvas.sources[0], (toolkit::Rect{5 * 192.0f, 0, 192, 192})) << "the sixth frame of the strip";
	// The total is now 0.56 s, past the 0.5 s the strip lasts; with loop 0 the clip stops and
	// hides.
	clip.update(0.3f);
	EXPECT_FALSE(clip.playing()) << "ten frames at 20 a second last half a second";
	EXPECT_FALSE(clip.visible());

	StripClip empty;
	empty.play();
	EXPECT_FALSE(empty.playing()) << "no strip, nothing to play";
}
