/*
 * Checks what drawing sends to the canvas and where a loader places its picture. A RecordingCanvas
 * keeps the draw commands, so the first test can compare kinds, bounds, colour and clip in root
 * coordinates without rendering pixels. The loader test goes through a stub resolver and compares
 * rectangles in the loader's own coordinates.
 */
#include "Helpers.h"

#include <toolkit/Graph.h>
#include <toolkit/Image.h>
#include <toolkit/Loader.h>
#include <toolkit/PackageResolver.h>
#include <toolkit/Picture.h>
#include <toolkit/RecordingCanvas.h>
#include <toolkit/ScrollPane.h>

#include <gtest/gtest.h>

using namespace toolkit;
using testing_toolkit::make;
using Kind = RecordingCanvas::Kind;

TEST(Drawing, PicturesNineSlicesFillsAlphaGreyAndClipsReachTheCanvas)
{
	// The images are given the addresses of these pictures, so the pictures are declared before
	// the root and outlive it.
	Picture frame;
	frame.key = "01_Public/frame";
	frame.width = frame.height = 48;
	frame.nineSlice = NineSlice{16, 16, 16, 16};
	Picture head;
	head.key = "Texture_Head/head_1";
	head.width = head.height = 96;

	Root root;
	Component* panel = root.addChild(make("panel", 100, 100, 400, 400));
	panel->setAlpha(0.5f);
	auto* bg = panel->add(make<Image>("bg", 0, 0, 400, 400));
	bg->setPicture(&frame);
	auto* ring = panel->add(make<Image>("ring", 0, 0, 96, 96));
	ring->setPicture(&head);
	ring->setFill({FillMethod::Radial360, 0.25f, FillOrigin::Top, true});
	auto* bar = panel->add(make<Image>("bar", 0, 200, 200, 20));
	bar->setPicture(&head);
	bar->setFill({FillMethod::Horizontal, 0.5f, FillOrigin::Left, true});
	panel->setGrayed(true);

	RecordingCanvas canvas;
	root.drawAll(canvas);
	// One command per image, in child order: bg, ring, bar.
	ASSERT_EQ(canvas.commands().size(), 3u);
	const auto& c = canvas.commands();
	EXPECT_EQ(c[0].kind, Kind::NineSlice);
	EXPECT_EQ(c[0].bounds, (Rect{100, 100, 400, 400}));
	// Half of 255 is 127.5, which rounds up to 128.
	EXPECT_EQ(c[0].color.a, 128);  // the panel's alpha reaches its children
	EXPECT_TRUE(c[0].gray);
	// A quarter of a clockwise ring from the top: the top-right quadrant.
	EXPECT_EQ(c[1].kind, Kind::Triangles);
	// The 96 px ring starts at 100, so its centre is at 148 and the quadrant is 48 px wide and
	// high.
	EXPECT_NEAR(c[1].bounds.x, 148, 0.01);
	EXPECT_NEAR(c[1].bounds.y, 100, 0.01);
	EXPECT_NEAR(c[1].bounds.width, 48, 0.01);
	EXPECT_NEAR(c[1].bounds.height, 48, 0.01);
	// Half of the 200 px width, kept from the left; y is the panel's 100 plus the bar's own 200.
	EXPECT_EQ(c[2].bounds, (Rect{100, 300, 100, 20}));

	// A scrolled pane clips its content and moves it.
	canvas.clear();
	panel->setAlpha(1);
	panel->setGrayed(false);
	panel->enableScrolling();
	// Content 1000 px tall in a 400 px view leaves 600 px to scroll, so position 300 is in range
	// and moves the top to 100 - 300 = -200.
	bg->setSize(400, 1000);
	panel->scrollPane()->setPosition({0, 300});
	root.drawAll(canvas);
	const auto* nine = &canvas.commands()[0];
	EXPECT_EQ(nine->bounds, (Rect{100, -200, 400, 1000}));
	EXPECT_EQ(nine->clip, (Rect{100, 100, 400, 400}));
}

TEST(Loader, FillModesPlaceThePictureInItsBox)
{
	Picture wide;
	wide.key = "p/wide";
	wide.width = 200;
	wide.height = 100;
	struct Case {
		Loader::Fill fill;
		Rect expected;
	};
	// The picture is 200 x 100 and the box 100 x 100. Scale takes the smaller ratio, 0.5, giving
	// 100 x 50 centred at y 25; ScaleNoBorder takes the larger, 1, and overhangs by 50 px on both
	// sides.
	const Case cases[] = {
		{Loader::Fill::None, {-50, 0, 200, 100}},
		{Loader::Fill::Scale, {0, 25, 100, 50}},
		{Loader::Fill::ScaleMatchHeight, {-50, 0, 200, 100}},
		{Loader::Fill::ScaleMatchWidth, {0, 25, 100, 50}},
		{Loader::Fill::ScaleFree, {0, 0, 100, 100}},
		{Loader::Fill::ScaleNoBorder, {-50, 0, 200, 100}},
	};
	struct OnePicture : PackageResolver {
		const Picture* pic;
		ItemKind itemKind(std::string_view url) const override
		{
			return url == "ui://p/wide" ? ItemKind::Picture : ItemKind::Missing;
		}
		// Ignores the address; itemKind alone decides which address counts as missing.
		const Picture* picture(std::string_view) const override { return pic; }
		std::unique_ptr<Component> create(std::string_view) const override { return nullptr; }
	} resolver;
	resolver.pic = &wide;
	Loader loader;
	loader.setResolver(&resolver);
	loader.setSize(100, 100);
	loader.setUrl("ui://p/wide");
	for (const Case& c : cases) {
		loader.setFill(c.fill);
		EXPECT_EQ(loader.contentRect(), c.expected) << static_cast<int>(c.fill);
	}
	loader.setUrl("ui://p/missing");
	EXPECT_TRUE(loader.empty());
	EXPECT_EQ(loader.contentRect(), (Rect{}));
}
