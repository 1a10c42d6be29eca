#pragma once

// What the bot reads of the office during one look through the menus: which cells are taken,
// where each streamer works, the free floor cells around a cell and the streamers around it.
// While the bot looks nothing but its own placements changes the office, so each answer is
// read from the office once and kept until the bot places something (Changed); placing a
// piece of furniture in an office with dozens of streamers would otherwise read the same
// rings again for every cell and every piece in the bag, every few seconds.
//
// The answers for the cells of the floor's rectangle (the columns given, the top row down to
// the lowest row) are kept in a grid; any other cell is read afresh each time.

#include "office/Cell.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class MapManager;

class OfficeLook {
public:
	OfficeLook(const MapManager& map, int32_t minX, int32_t maxX, int32_t topRow);

	// As the office answers them now. A span is good until the next call of its kind.
	bool Taken(const Cell& cell);
	std::optional<Cell> HeroCell(int32_t heroId);
	// The free floor cells around `cell`, in the office's ring order.
	std::span<const Cell> FreeRing(const Cell& cell);
	// The streamers' cells around `cell`, in the office's ring order.
	std::span<const Cell> RoundHeroes(const Cell& cell);

	// The office has changed (or may have): every answer is read afresh.
	void Changed();

private:
	// A ring holds at most the eight cells around one.
	struct Ring {
		bool read = false;
		std::size_t size = 0;
		std::array<Cell, 8> cells{};
	};
	struct Spot {
		int8_t taken = -1;
		Ring free;
		Ring heroes;
	};

	Spot* SpotOf(const Cell& cell);
	void ReadFreeRing(const Cell& cell, Ring& ring);
	void ReadRoundHeroes(const Cell& cell, Ring& ring);

	const MapManager& map;
	int32_t minX;
	int32_t maxX;
	int32_t topRow;
	int32_t lowestRow = 0;
	std::vector<Spot> grid;
	bool heroCellsRead = false;
	std::vector<std::pair<int32_t, Cell>> heroCells;
	// Where the answers for cells off the grid are read into.
	Ring offGridFree;
	Ring offGridHeroes;
};
