#pragma once

// The office's background layer: the floor tiles of the current floor decoration, the three
// walls of the current wall decoration, and the column of expansion markers in the strip below
// the floor. It is redrawn only when the decoration or the number of bought rows changes, so an
// office that stands still costs nothing.

#include "office/Cell.h"
#include "office/TileLayer.h"

#include "platform/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

class BgMap : public platform::Behaviour {
public:
	struct Bounds {
		Cell pos;
		Cell size;
		bool Contains(const Cell& cell) const;
	};
	// One wall piece: which tile, and the cell its pivot stands on.
	struct Wall {
		std::string tile;
		Cell cell;
	};

	// The derived shape of the office for `expansions` rows bought.
	Cell originPos() const;
	Cell originSize() const;
	Cell expandPos() const;
	Cell expandSize() const;
	Cell sitePos() const;
	int32_t Length() const;

	// Decoration by item id as text ("1300").
	const std::string& FloorPath() const { return floorPath; }
	const std::string& WallPath() const { return wallPath; }
	void SetFloorPath(std::string path);
	void SetWallPath(std::string path);

	void RefreshFloor();
	void RefreshWall();
	// Takes the bought rows and draws floor and walls again.
	void Expan(int32_t expansions);
	int32_t Expansions() const { return expanTimes; }

	// Bumped at every redraw, so the view knows when to sort again.
	int64_t Revision() const { return revision; }

public:
	Bounds bounds;
	Bounds expandBounds;
	// Floor tiles and markers by cell; the walls apart, since their pieces overlap cells.
	TileLayer background;
	std::vector<Wall> walls;

private:
	std::string floorPath = "1300";
	std::string wallPath = "1350";
	int32_t expanTimes = 0;
	int64_t revision = 0;
};
