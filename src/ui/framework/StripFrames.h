#pragma once

// One effect strip as read from the content: the picture that holds the frames side by side,
// how big a frame is, how fast the frames go and whether they loop. Made by StripClip::Parse.

#include "toolkit/Picture.h"

struct StripFrames {
	toolkit::Picture picture;
	int frames = 0;
	int width = 0;
	int height = 0;
	float fps = 0;
	bool loop = false;
};
