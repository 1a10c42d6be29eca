// A screen of 300 components (a list-like grid of 50 cells, each a button
// with a background picture, a frame shape, an icon loader-sized image, a
// title and a count text) laid out and drawn to the recording canvas.

#include <toolkit/Button.h>
#include <toolkit/Graph.h>
#include <toolkit/Image.h>
#include <toolkit/Picture.h>
#include <toolkit/RecordingCanvas.h>
#include <toolkit/Root.h>
#include <toolkit/Text.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace toolkit;

namespace {

// Builds a grid of 50 cells under one root and keeps what the benchmarks need later: the pictures
// whose addresses the images are given, and pointers to the count texts. One benchmark updates and
// draws the screen unchanged, the other rewrites the texts first, so the gap between them is the
// price of new text. A Screen should stay in place once built, because of those picture addresses.
struct Screen {
	Root root;
	Picture cellPicture;
	Picture iconPicture;
	std::vector<Text*> counts;
	int components = 0;

	Screen()
	{
		cellPicture.key = "01_Public/sys_bg";
		cellPicture.width = 40;
		cellPicture.height = 40;
		cellPicture.nineSlice = NineSlice{15, 15, 15, 15};
		iconPicture.key = "Texture_Item/item_1";
		iconPicture.width = 128;
		iconPicture.height = 128;
		for (int i = 0; i < 50; ++i) {
			auto cell = std::make_unique<Button>();
			cell->setName("cell" + std::to_string(i));
			// Five columns, filled row by row, with a gap of 6 between cells of 120 by 104. Cell 7
			// is column 2, row 1, at x = 2 * 126 + 5 = 257 and y = 110 + 20 = 130.
			cell->setPosition(static_cast<float>((i % 5) * 126 + 5), static_cast<float>((i / 5) * 110 + 20));
			cell->setSize(120, 104);
			auto bg = std::make_unique<Image>();
			bg->setPicture(&cellPicture);
			bg->setSize(120, 104);
			cell->addChild(std::move(bg));
			auto frame = std::make_unique<Graph>();
			frame->setShape(Graph::Shape::RoundRect);
			frame->setCornerRadius(12);
			frame->setLine(2, {200, 170, 220, 255});
			// Zero alpha leaves the inside of the shape clear, so the background picture added
			// before it still shows.
			frame->setColor({0, 0, 0, 0});
			frame->setSize(120, 104);
			cell->addChild(std::move(frame));
			auto icon = std::make_unique<Image>();
			icon->setPicture(&iconPicture);
			icon->setPosition(28, 6);
			icon->setSize(64, 64);
			cell->addChild(std::move(icon));
			auto title = std::make_unique<Text>();
			title->setName("title");
			title->setPosition(0, 70);
			title->setSize(120, 30);
			title->setFontSize(22);
			title->setAlign(Text::Align::Center);
			title->setSingleLine(true);
			title->setEllipsis(true);
			title->setText("装饰品" + std::to_string(i));
			cell->addChild(std::move(title));
			auto count = std::make_unique<Text>();
			count->setPosition(80, 4);
			count->setSize(36, 24);
			count->setFontSize(18);
			count->setAlign(Text::Align::Right);
			count->setText("x" + std::to_string(i));
			// The unique_ptr is moved away here, so the pointer to keep has to come from addChild.
			// The list does not own the texts.
			counts.push_back(static_cast<Text*>(cell->addChild(std::move(count))));
			root.addChild(std::move(cell));
			// The button itself plus its five children; 50 * 6 gives the 300.
			components += 6;
		}
	}
};

void BM_DrawScreenOf300(benchmark::State& state)
{
	Screen screen;
	RecordingCanvas canvas;
	for (auto _ : state) {
		// Without the clear the commands of past iterations would pile up, and the counter after
		// the loop would no longer be those of one frame.
		canvas.clear();
		screen.root.update(1.0f / 60);
		screen.root.drawAll(canvas);
		benchmark::DoNotOptimize(canvas.commands().data());
	}
	state.counters["components"] = screen.components;
	state.counters["commands"] = static_cast<double>(canvas.commands().size());
}
BENCHMARK(BM_DrawScreenOf300)->Unit(benchmark::kMicrosecond);

// Adds text changes to the same update and draw, all inside the timed loop.
void BM_RelayoutAndDrawScreenOf300(benchmark::State& state)
{
	Screen screen;
	RecordingCanvas canvas;
	int n = 0;
	for (auto _ : state) {
		// Every text changes (a bag refresh), so every text is laid out again.
		++n;
		// Odd rounds write the short text and even rounds the long one, so from the second round
		// on the new text differs from the one it replaces.
		for (Text* t : screen.counts)
			t->setText(n % 2 ? "x12" : "x345");
		// Titles are looked up by the name set in the constructor. The cast relies on each child
		// of the root having a Text under that name, so the lookup must change if anything else is
		// added to the root.
		for (std::size_t i = 0; i < screen.root.numChildren(); ++i)
			static_cast<Text*>(screen.root.childAt(i)->child("title"))->setText(n % 2 ? "装饰品甲" : "装饰品乙");
		canvas.clear();
		// Runs after the texts are set and before drawing, so the drawn frame shows the new texts.
		screen.root.update(1.0f / 60);
		screen.root.drawAll(canvas);
		benchmark::DoNotOptimize(canvas.commands().data());
	}
	state.counters["components"] = screen.components;
}
BENCHMARK(BM_RelayoutAndDrawScreenOf300)->Unit(benchmark::kMicrosecond);

} // namespace
