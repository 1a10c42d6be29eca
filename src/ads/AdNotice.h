#pragma once

// What an ad service reports about the ad it is showing: the player earned the
// reward (the video ran to its end), or closed it early and earned nothing.

enum class AdNotice {
	Earned,
	Closed,
};
