#include "Helpers.h"

#include <toolkit/MovieClip.h>
#include <toolkit/Picture.h>

#include <gtest/gtest.h>

using namespace toolkit;

TEST(MovieClip, PlaysFramesAtItsRateAndEndsAFiniteRun)
{
	Picture frames[4];
	std::vector<const Picture*> list;
	for (auto& f : frames) {
		f.width = f.height = 32;
		list.push_back(&f);
	}
	Root root;
	auto* clip = root.add(testing_toolkit::make<MovieClip>("DanmakuAni", 0, 0, 32, 32));
	clip->setFrames(list, 8);
	int ends = 0;
	clip->onPlayEnd.add([&](Event&) { ++ends; });
	clip->play(2);
	root.update(0.125f);
	EXPECT_EQ(clip->frame(), 1);
	root.update(0.25f);
	EXPECT_EQ(clip->frame(), 3);
	root.update(0.125f);  // a pass of 4 frames at 8 per second takes 0.5 s
	EXPECT_EQ(clip->frame(), 0);
	root.update(0.5f);
	EXPECT_FALSE(clip->playing());
	EXPECT_EQ(clip->frame(), 3);
	EXPECT_EQ(ends, 1);

	// No frames, or no rate: nothing plays, nothing divides by zero.
	clip->setFrames(list, 0);
	clip->play();
	EXPECT_FALSE(clip->playing());
	clip->setFrames({}, 12);
	clip->play();
	root.update(1);
	EXPECT_FALSE(clip->playing());
}
