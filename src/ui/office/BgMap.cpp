/*
 * Works out the office's shape from the number of bought rows and lays its floor, markers and
 * walls by cell. Expan stores the number first and derives the bounds from it before drawing, as
 * RefreshFloor walks bounds. A decoration path that is set shows only at the next refresh.
 */
#include "ui/office/BgMap.h"

#include "core/Global.h"

#include <utility>

bool BgMap::Bounds::Contains(const Cell& cell) const
{
	return cell.z == pos.z && cell.x >= pos.x && cell.x < pos.x + size.x && cell.y >= pos.y && cell.y < pos.y + size.y;
}

Cell BgMap::originPos() const
{
	// Each bought row lowers the bottom while the top stays: with 2 bought, the rows start at -5
	// and number 11, so the last is still 5.
	return {-2, -3 - expanTimes, 0};
}

Cell BgMap::originSize() const
{
	return {5, 9 + expanTimes, 1};
}

Cell BgMap::expandPos() const
{
	return {-2, -7 - expanTimes, 0};
}

Cell BgMap::expandSize() const
{
	return {5, 4, 1};
}

Cell BgMap::sitePos() const
{
	return {0, -4 - expanTimes, 0};
}

int32_t BgMap::Length() const
{
	// Side pieces stand two rows apart, so it takes two bought rows to add one: 1 gives 8, 2 gives
	// 9.
	return expanTimes / 2 + 8;
}

void BgMap::SetFloorPath(std::string path)
{
	floorPath = std::move(path);
}

void BgMap::SetWallPath(std::string path)
{
	wallPath = std::move(path);
}

// The row between the floor's last row and the top wall is floored too: contents stop at row 5,
// but the room would show a gap under the wall without it.
void BgMap::RefreshFloor()
{
	background.ClearAll();
	const std::string floor = std::string(Global::FLOORTILE) + floorPath;
	for (int32_t y = bounds.pos.y; y <= bounds.pos.y + bounds.size.y; ++y) {
		for (int32_t x = bounds.pos.x; x < bounds.pos.x + bounds.size.x; ++x)
			background.SetTile(Cell{x, y, 0}, floor);
	}
	const Cell site = sitePos();
	for (int32_t i = 0; i < 4; ++i)
		background.SetTile(Cell{site.x, site.y - i, 0}, std::string(Global::EXPANDTILE));
	++revision;
}

void BgMap::RefreshWall()
{
	walls.clear();
	walls.push_back({std::string(Global::TOPWALL) + wallPath, Cell{0, 7, 0}});
	for (int32_t i = 0; i < Length(); ++i) {
		walls.push_back({std::string(Global::LEFTWALL) + wallPath, Cell{-3, 6 - 2 * i, 0}});
		walls.push_back({std::string(Global::RIGHTWALL) + wallPath, Cell{3, 6 - 2 * i, 0}});
	}
	++revision;
}

void BgMap::Expan(int32_t expansions)
{
	expanTimes = expansions;
	bounds = {originPos(), originSize()};
	expandBounds = {expandPos(), expandSize()};
	RefreshFloor();
	RefreshWall();
}
