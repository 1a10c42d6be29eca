/*
 * Answers the bot's questions about office cells from a grid of records that are filled in on
 * first asking. Each question goes through SpotOf: a cell inside the rectangle has a record to
 * keep its answer in, while any other cell has none and goes back to the map. Changed empties the
 * records, and has to be called after every change to the office because nothing here notices one.
 */
#include "bot/OfficeLook.h"

#include "office/MapManager.h"
#include "office/TileType.h"

#include <algorithm>

OfficeLook::OfficeLook(const MapManager& map, int32_t minX, int32_t maxX, int32_t topRow)
	: map(map), minX(minX), maxX(maxX), topRow(topRow)
{
	Changed();
}

OfficeLook::Spot* OfficeLook::SpotOf(const Cell& cell)
{
	if (cell.z != 0 || cell.x < minX || cell.x > maxX || cell.y > topRow || cell.y < lowestRow)
		return nullptr;
	// Rows count downward from the top one. With topRow 5, minX -2 and maxX 2, cell (0,3) is row
	// 2, column 2, so index 2 * 5 + 2 = 12.
	const auto row = static_cast<std::size_t>(topRow - cell.y);
	const auto column = static_cast<std::size_t>(cell.x - minX);
	return &grid[row * static_cast<std::size_t>(maxX - minX + 1) + column];
}

bool OfficeLook::Taken(const Cell& cell)
{
	Spot* spot = SpotOf(cell);
	if (!spot)
		return map.GetTile(cell) != nullptr;
	if (spot->taken < 0)
		spot->taken = map.GetTile(cell) != nullptr ? 1 : 0;
	return spot->taken == 1;
}

// The office's own walk: the first streamer cell of that id in its order.
std::optional<Cell> OfficeLook::HeroCell(int32_t heroId)
{
	if (!heroCellsRead) {
		heroCellsRead = true;
		heroCells.clear();
		for (const auto& [cell, info] : map.TileDic) {
			// A named copy: clang 14 cannot capture a structured binding.
			const TileInfo* tile = info.get();
			// Only the first cell met for an id is kept; later ones are passed over.
			if (tile && tile->type == TileType::hero
				&& std::none_of(heroCells.begin(), heroCells.end(), [tile](const auto& known) { return known.first == tile->Id; }))
				heroCells.emplace_back(tile->Id, cell);
		}
	}
	auto found = std::find_if(heroCells.begin(), heroCells.end(), [&](const auto& known) { return known.first == heroId; });
	if (found == heroCells.end())
		return std::nullopt;
	return found->second;
}

void OfficeLook::ReadFreeRing(const Cell& cell, Ring& ring)
{
	ring.size = 0;
	for (const Cell& near : map.GetRoundPos(cell))
		if (!Taken(near) && ring.size < ring.cells.size())
			ring.cells[ring.size++] = near;
	ring.read = true;
}

void OfficeLook::ReadRoundHeroes(const Cell& cell, Ring& ring)
{
	ring.size = 0;
	for (const Cell& near : map.GetRoundHero(cell))
		if (ring.size < ring.cells.size())
			ring.cells[ring.size++] = near;
	ring.read = true;
}

std::span<const Cell> OfficeLook::FreeRing(const Cell& cell)
{
	Spot* spot = SpotOf(cell);
	// Cells off the grid share one ring, so it is refilled even when already marked read.
	Ring& ring = spot ? spot->free : offGridFree;
	if (!spot || !ring.read)
		ReadFreeRing(cell, ring);
	return {ring.cells.data(), ring.size};
}

std::span<const Cell> OfficeLook::RoundHeroes(const Cell& cell)
{
	Spot* spot = SpotOf(cell);
	Ring& ring = spot ? spot->heroes : offGridHeroes;
	if (!spot || !ring.read)
		ReadRoundHeroes(cell, ring);
	return {ring.cells.data(), ring.size};
}

void OfficeLook::Changed()
{
	lowestRow = map.LowestRow();
	// Clamping at zero keeps an inverted range from turning into a huge unsigned size.
	const int32_t columns = std::max(0, maxX - minX + 1);
	const int32_t rows = std::max(0, topRow - lowestRow + 1);
	grid.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), Spot{});
	heroCellsRead = false;
}
