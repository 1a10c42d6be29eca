#pragma once

// A content attribute: a kind of content a streamer makes and a danmaku asks for. Stored as
// these values in the tables and the save; the fourteen real attributes are 1..14, and an
// array indexed by attribute keeps attribute k in slot k - 1.

#include <cstdint>

enum class Idiosyncrasy : int32_t {
	none = 0,
	eatOnline = 1,
	funny = 2,
	music = 3,
	dance = 4,
	game = 5,
	virtualIdol = 6,
	movie = 7,
	quadratic = 8,
	educate = 9,
	live = 10,
	outdoor = 11,
	pet = 12,
	shopping = 13,
	earthy = 14,
};
