#pragma once

// What the bot reads of the office during one look through the menus: which cells are taken,
// where each streamer works, the free floor cells around a cell and the streamers around it.
// While the bot looks nothing but its own placements changes the office, so each answer is
// read from the office once and kept until the bot places something (Changed); placing a
// piece of furniture in an office with dozens of streamers would otherwise read the same
// rings again for every cell and every piece in the bag, every few seconds.

#include "office/Cell.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class MapManager;

class OfficeLook {
public:
	explicit OfficeLook(const MapManager& map);

	// As the office answers them now.
	bool Taken(const Cell& cell);
	std::optional<Cell> HeroCell(int32_t heroId);
	// The free floor cells around `cell`, in the office's ring order.
	const std::vector<Cell>& FreeRing(const Cell& cell);
	// The streamers' cells around `cell`, in the office's ring order.
	const std::vector<Cell>& RoundHeroes(const Cell& cell);

	// The office has changed (or may have): every answer is read afresh.
	void Changed();

private:
	const MapManager& map;
	std::unordered_map<Cell, bool, Cell::Hash> taken;
	std::unordered_map<int32_t, std::optional<Cell>> heroCells;
	std::unordered_map<Cell, std::vector<Cell>, Cell::Hash> freeRings;
	std::unordered_map<Cell, std::vector<Cell>, Cell::Hash> roundHeroes;
};
