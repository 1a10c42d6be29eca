#pragma once

// The office drawn on the main screen: the studio backdrop, then the floor and the expansion
// markers, the back walls, the contents in depth order (rows further up first), the front wall
// and whatever is being dragged over a wall. It sits under the main window's bars and takes no
// touches itself; the office's own touch handling reads the touches the UI leaves.
//
// What it draws is worked out again only when the office, a drag or the camera changed, and only
// when something draws: a headless run never pays for it.

#include "office/Cell.h"

#include "toolkit/Component.h"
#include "toolkit/Picture.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GameMap;

class OfficeView : public toolkit::Component {
public:
	enum class Layer { Floor, BackWall, Content, FrontWall, Dragged };
	// One picture of the office, placed by the cell its pivot stands on.
	struct Sprite {
		Layer layer = Layer::Floor;
		std::string tile;
		Cell cell;
		int32_t order = 0;
		bool operator==(const Sprite&) const = default;
	};

	static constexpr std::string_view kBackdrop = "ui://02_Main/main_bg";

	// Hundreds of tiles that stay put while the office is only looked at: drawn as one
	// cached layer, redrawn when any of them (or the camera) moves.
	OfficeView();

	// Puts the office's behaviours on the grid object (once) and returns its touch handling.
	static GameMap* Attach();

	// The pictures in drawing order, as they stand now.
	std::vector<Sprite> DrawList() const;

protected:
	void drawSelf(toolkit::Canvas& canvas, const toolkit::DrawState& state) override;
	bool hitsSelf(toolkit::Vec2 local) const override;

private:
	const toolkit::Picture* TilePicture(const std::string& tile);
	static toolkit::Vec2 Pivot(const Sprite& sprite, const toolkit::Picture& picture);

	std::map<std::string, toolkit::Picture, std::less<>> pictures;
	std::vector<Sprite> cached;
	int64_t cachedRevision = -1;
	float cachedCamera = 0.0f;
};
