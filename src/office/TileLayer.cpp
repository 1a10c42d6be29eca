/*
 * Keeps one tile entry per cell in a map; setting a tile starts a fresh entry, so a sprite has to
 * be set after its tile.
 */
#include "office/TileLayer.h"

#include "core/LogUtil.h"

void TileLayer::SetTile(const Cell& cell, std::string tile)
{
	Entry entry;
	entry.tile = std::move(tile);
	entry.sortingOrder = SortingOrder(cell);
	tiles.set(cell, std::move(entry));
	LogUtil::Log("Map", "{0}.order{1}", tiles.find(cell)->tile, tiles.find(cell)->sortingOrder);
}

void TileLayer::SetSprite(const Cell& cell, std::string sprite)
{
	// On a cell without a tile the sprite is dropped.
	if (Entry* entry = tiles.find(cell))
		entry->sprite = std::move(sprite);
}

void TileLayer::Clear(const Cell& cell)
{
	tiles.erase(cell);
}

void TileLayer::ClearAll()
{
	tiles.clear();
}

const TileLayer::Entry* TileLayer::GetTile(const Cell& cell) const
{
	return tiles.find(cell);
}

std::size_t TileLayer::Count() const
{
	return tiles.size();
}

int32_t TileLayer::SortingOrder(const Cell& cell)
{
	return -cell.y;
}
