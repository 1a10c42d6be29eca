#include "Helpers.h"

#include <toolkit/RecordingCanvas.h>
#include <toolkit/Text.h>
#include <toolkit/TextInput.h>
#include <toolkit/TextLayout.h>
#include <toolkit/TextMeasurer.h>
#include <toolkit/UIConfig.h>

#include <gtest/gtest.h>

using namespace toolkit;

namespace {

// With the fixed measurer a Chinese character is `size` wide and a Latin one half.
std::vector<std::string> lines(std::string_view text, float width, bool markup = false, float height = 0,
	bool ellipsis = false)
{
	FixedTextMeasurer m;
	TextLayoutInput in;
	in.text = text;
	in.markup = markup;
	in.base.size = 20;
	in.maxWidth = width;
	in.maxHeight = height;
	in.ellipsis = ellipsis;
	TextLayoutResult r = TextLayout::layout(in, m);
	std::vector<std::string> out;
	for (const LaidLine& l : r.lines) {
		std::string s;
		for (const LaidRun& run : l.runs)
			s += run.text;
		out.push_back(s);
	}
	return out;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(TextLayout, WrapsChineseBetweenCharactersAndLatinAtSpaces)
{
	// 100 px holds five Chinese characters of 20 px.
	EXPECT_EQ(lines("星光经纪人招募新主播", 100), (Lines{"星光经纪人", "招募新主播"}));
	// Closing punctuation never starts a line: it hangs at the end of the previous one.
	EXPECT_EQ(lines("星光经纪人，招募主播。", 100), (Lines{"星光经纪人，", "招募主播。"}));
	// Opening punctuation stays with what it opens.
	EXPECT_EQ(lines("星光经纪《人招", 100), (Lines{"星光经纪", "《人招"}));
	// Latin words move whole (10 px a letter).
	EXPECT_EQ(lines("live room now", 100), (Lines{"live room", "now"}));
	// A word longer than the line is cut where it must.
	EXPECT_EQ(lines("abcdefghijkl", 100), (Lines{"abcdefghij", "kl"}));
	// Mixed: a Latin word beside Chinese may break at the script change.
	EXPECT_EQ(lines("直播主播liveshow", 100), (Lines{"直播主播", "liveshow"}));
	// Hard breaks, and no wrapping without a width.
	EXPECT_EQ(lines("第一行\n第二行", 0), (Lines{"第一行", "第二行"}));
}

TEST(TextLayout, MarkupStylesRunsAndLeavesUnknownTagsAsText)
{
	FixedTextMeasurer m;
	TextLayoutInput in;
	in.text = "获得[color=#FF0000]100[/color]钻石[size=40]大[/size][x]";
	in.markup = true;
	in.base.size = 20;
	TextLayoutResult r = TextLayout::layout(in, m);
	ASSERT_EQ(r.lines.size(), 1u);
	const auto& runs = r.lines[0].runs;
	ASSERT_EQ(runs.size(), 5u);
	EXPECT_EQ(runs[0].text, "获得");
	EXPECT_EQ(runs[1].text, "100");
	EXPECT_EQ(runs[1].style.color, (Color{255, 0, 0, 255}));
	EXPECT_FLOAT_EQ(runs[1].x, 40);
	EXPECT_EQ(runs[2].text, "钻石");
	EXPECT_EQ(runs[3].text, "大");
	EXPECT_FLOAT_EQ(runs[3].style.size, 40);
	EXPECT_EQ(runs[4].text, "[x]");
	EXPECT_FLOAT_EQ(runs[4].style.size, 20);
	EXPECT_FLOAT_EQ(r.lines[0].height, 50);  // the tallest run sets the line
	// Markup off: the tags are the text.
	EXPECT_EQ(lines("[color=#FF0000]红[/color]", 0, false), (Lines{"[color=#FF0000]红[/color]"}));
	// A malformed colour is not markup.
	EXPECT_EQ(lines("[color=red]红[/color]", 0, true), (Lines{"[color=red]红[/color]"}));
	EXPECT_EQ(TextLayout::stripMarkup("[b]粗[/b][i]斜[/i]"), "粗斜");
}

TEST(TextLayout, EllipsisCutsWhatDoesNotFitAndBadBytesAreReplaced)
{
	EXPECT_EQ(lines("星光经纪人招募新主播", 100, false, 25, true), (Lines{"星光经纪…"}));
	EXPECT_EQ(lines("星光经纪人招募新主播加入", 100, false, 50, true), (Lines{"星光经纪人", "招募新主…"}));
	std::string bad = "ok\xff\xfe";
	EXPECT_EQ(TextLayout::decode(bad), (std::u32string{U'o', U'k', 0xFFFD, 0xFFFD}));
	EXPECT_EQ(TextLayout::length("星光ab"), 4u);
}

TEST(Text, AutoSizeAndAlignmentDecideWhereRunsAreDrawn)
{
	Root root;
	auto* t = root.add(testing_toolkit::make<Text>("t", 0, 0, 200, 50));
	t->setFontSize(20);
	t->setAutoSize(Text::AutoSize::Both);
	t->setText("主播");
	EXPECT_EQ(t->size(), (Vec2{40, 25}));
	t->setAutoSize(Text::AutoSize::None);
	t->setSize(200, 50);
	t->setAlign(Text::Align::Center);
	t->setVerticalAlign(Text::VAlign::Middle);
	RecordingCanvas canvas;
	root.drawAll(canvas);
	const auto* run = canvas.findText("主播");
	ASSERT_NE(run, nullptr);
	EXPECT_FLOAT_EQ(run->bounds.x, 80);
	EXPECT_FLOAT_EQ(run->bounds.y, 13);

	// Template variables are filled by name.
	t->setText("{cur}/{limit}");
	t->setVar("cur", "12");
	t->setVar("limit", "100");
	EXPECT_EQ(t->displayText(), "12/100");

	// Shrink: the font steps down until the text fits.
	t->setAutoSize(Text::AutoSize::Shrink);
	t->setSize(60, 50);
	t->setText("十个中文字符的标题");
	EXPECT_LE(t->layout().width, 60.5f);
	EXPECT_LE(t->layout().height, 50.5f);
	EXPECT_LT(t->layout().lines[0].runs[0].style.size, 20);
}

TEST(TextInput, CountsCharactersNotBytesAndRefusesControlCharacters)
{
	TextInput input;
	input.setMaxLength(12);
	input.setFocused(true);
	int changes = 0;
	input.onChanged.add([&](Event&) { ++changes; });
	EXPECT_TRUE(input.insert("弹幕内容"));
	EXPECT_FALSE(input.insert("一二三四五六七八九"));
	EXPECT_EQ(TextLayout::length(input.text()), 12u);
	EXPECT_EQ(input.text(), "弹幕内容一二三四五六七八");
	input.backspace();
	EXPECT_EQ(input.text(), "弹幕内容一二三四五六七");
	EXPECT_FALSE(input.insert("a\nb\x01"));
	EXPECT_EQ(input.text(), "弹幕内容一二三四五六七a");
	EXPECT_EQ(changes, 4);
}

TEST(Text, ANewMeasurerLaysTextOutAgain)
{
	struct Wide : FixedTextMeasurer {
		float advance(std::string_view font, float size, char32_t c, bool bold) override
		{
			return 2 * FixedTextMeasurer::advance(font, size, c, bold);
		}
	} wide;
	Text t;
	t.setFontSize(20);
	t.setText("主播");
	EXPECT_FLOAT_EQ(t.textWidth(), 40);
	UIConfig::setMeasurer(&wide);
	EXPECT_FLOAT_EQ(t.textWidth(), 80);
	UIConfig::setMeasurer(nullptr);
	EXPECT_FLOAT_EQ(t.textWidth(), 40);
}
