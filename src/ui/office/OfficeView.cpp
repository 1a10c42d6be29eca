/*
 * Draws the office in two steps: DrawList turns the grid's layers into an ordered list of sprites,
 * and drawSelf places them through the projection. List order is paint order, so later entries
 * cover earlier ones. The list is kept until GameMap's revision or the camera differs, so a change
 * to the contents shows only once that revision is bumped. Pictures load on first use and stay in
 * the view's map.
 */
#include "ui/office/OfficeView.h"

#include "ui/framework/ScreenClick.h"
#include "ui/framework/WindowAccess.h"
#include "ui/office/BgMap.h"
#include "ui/office/EditorMode.h"
#include "ui/office/GameMap.h"
#include "ui/office/Warehouse.h"

#include "assets/AssetData.h"
#include "assets/AssetManager.h"
#include "assets/PathUtil.h"
#include "core/Global.h"
#include "office/MapManager.h"

#include "toolkit/Canvas.h"
#include "toolkit/Image.h"
#include "toolkit/PackageResolver.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <tuple>

OfficeView::OfficeView()
{
	setDrawCached(true);
}

GameMap* OfficeView::Attach()
{
	MapManager* map = WindowAccess::Map();
	platform::SceneObject* grid = map ? map->object() : nullptr;
	if (!grid)
		return nullptr;
	// GameMap stands for the whole set: once it is found nothing is added, so calling this on each
	// draw does not duplicate behaviours.
	if (GameMap* game = grid->get<GameMap>())
		return game;
	grid->add<BgMap>();
	grid->add<Warehouse>();
	grid->add<EditorMode>();
	grid->add<ScreenClick>();
	return grid->add<GameMap>();
}

std::vector<OfficeView::Sprite> OfficeView::DrawList() const
{
	std::vector<Sprite> list;
	MapManager* map = WindowAccess::Map();
	platform::SceneObject* grid = map ? map->object() : nullptr;
	BgMap* bg = grid ? grid->get<BgMap>() : nullptr;
	GameMap* game = grid ? grid->get<GameMap>() : nullptr;
	if (!bg || !game)
		return list;
	EditorMode* editor = grid->get<EditorMode>();
	Warehouse* ware = grid->get<Warehouse>();

	const Cell low = bg->expandPos();
	// Back to front, since larger x and y lie higher on screen; expandPos sets the lowest row, and
	// cells without a tile are skipped.
	for (int32_t y = 7; y >= low.y; --y) {
		for (int32_t x = 2; x >= -2; --x) {
			if (const TileLayer::Entry* entry = bg->background.GetTile(Cell{x, y, 0}))
				list.push_back({Layer::Floor, entry->tile, Cell{x, y, 0}, 0});
		}
	}
	for (const BgMap::Wall& wall : bg->walls) {
		// Walls at x -3 wait until the contents are listed, because they stand in front of them.
		if (wall.cell.x != -3)
			list.push_back({Layer::BackWall, wall.tile, wall.cell, 0});
	}
	std::vector<Sprite> contents;
	for (const auto& [cell, info] : map->TileDic) {
		// The lifted content still has its TileDic entry during a drag; drawing it here would show
		// it twice.
		if (game->Lifted() && *game->Lifted() == cell)
			continue;
		if (const TileLayer::Entry* entry = map->officeLayer.GetTile(cell))
			contents.push_back({Layer::Content, entry->tile, cell, TileLayer::SortingOrder(cell)});
	}
	// The dragged tile joins before the sort, so it takes the depth of the cell it hovers over.
	// Being added last, it stays on top of a content in that same cell, as the sort is stable.
	if (editor && editor->Dragging()) {
		if (const TileLayer::Entry* entry = editor->layer.GetTile(editor->recordPos))
			contents.push_back({Layer::Content, entry->tile, editor->recordPos, TileLayer::SortingOrder(editor->recordPos)});
	}
	// Lower rows in front; on one row the cell further right along x stands further back.
	std::stable_sort(contents.begin(), contents.end(), [](const Sprite& a, const Sprite& b) {
		// Cells (0,2), (-1,3) and (1,3) have orders -2, -3 and -3, so they are drawn as (1,3),
		// (-1,3), (0,2).
		return std::tuple(a.order, -a.cell.x) < std::tuple(b.order, -b.cell.x);
	});
	list.insert(list.end(), contents.begin(), contents.end());
	for (const BgMap::Wall& wall : bg->walls) {
		if (wall.cell.x == -3)
			list.push_back({Layer::FrontWall, wall.tile, wall.cell, 0});
	}
	// A tile held over a wall comes from the warehouse layer and goes last, above even the front
	// wall.
	if (editor && ware && editor->Dragging()) {
		if (const TileLayer::Entry* entry = ware->layer.GetTile(editor->warePos))
			list.push_back({Layer::Dragged, entry->tile, editor->warePos, 0});
	}
	return list;
}

bool OfficeView::hitsSelf(toolkit::Vec2) const
{
	return false;
}

const toolkit::Picture* OfficeView::TilePicture(const std::string& tile)
{
	auto found = pictures.find(tile);
	if (found == pictures.end()) {
		toolkit::Picture picture;
		AssetManager* assets = WindowAccess::Assets();
		const std::shared_ptr<const AssetData> asset =
			assets ? assets->LoadAsset(PathUtil::GetScriptableObjPath(tile), AssetType::Picture) : nullptr;
		if (asset) {
			if (const auto size = toolkit::Picture::pngSize(asset->bytes)) {
				picture.key = "Tile/" + tile;
				picture.width = size->first;
				picture.height = size->second;
				picture.png = std::make_shared<const std::vector<uint8_t>>(asset->bytes);
			}
		}
		// A missing picture is remembered too, so it is asked for once.
		found = pictures.emplace(tile, std::move(picture)).first;
	}
	// An entry without png data marks a failed load. The pointer stays valid while more pictures
	// are added, because std::map does not move its elements.
	return found->second.png ? &found->second : nullptr;
}

// The pixel of each picture that goes on the centre of its cell (see the art's office geometry).
toolkit::Vec2 OfficeView::Pivot(const Sprite& sprite, const toolkit::Picture& picture)
{
	// Walls are told by name prefix before the layer is looked at, and their pivots do not depend
	// on the picture's size.
	if (sprite.tile.starts_with(Global::TOPWALL))
		return {128, 232};
	if (sprite.tile.starts_with(Global::RIGHTWALL))
		return {64, 192};
	if (sprite.tile.starts_with(Global::LEFTWALL))
		return {0, 224};
	if (sprite.layer == Layer::Floor)
		return {picture.width / 2.0f, picture.height / 2.0f};
	// A content stands on its cell with its height rising above: the centre lies half a 64-pixel
	// diamond over the bottom edge, so a 128 x 160 picture has its pivot at (64, 128).
	return {picture.width / 2.0f, picture.height - 32.0f};
}

void OfficeView::drawSelf(toolkit::Canvas& canvas, const toolkit::DrawState& state)
{
	GameMap* game = Attach();
	const toolkit::Color tint = toolkit::Color::white().withAlpha(state.alpha);
	if (const toolkit::PackageResolver* resolver = toolkit::PackageResolver::global()) {
		if (const toolkit::Picture* back = resolver->picture(kBackdrop)) {
			// The backdrop fills the width and keeps its proportions: a 750 x 1000 picture in a
			// view 375 wide is drawn 500 high.
			const float scale = width() / static_cast<float>(back->width);
			const float drawn = back->height * scale;
			canvas.drawPicture(*back, {0, 0, static_cast<float>(back->width), static_cast<float>(back->height)},
				{0, 0, width(), drawn}, tint, state.gray);
			// A screen taller than the picture continues its floor: its last rows, stretched.
			if (height() > drawn + 0.5f && back->height > 4) {
				const float strip = 4;
				canvas.drawPicture(*back, {0, static_cast<float>(back->height) - strip, static_cast<float>(back->width), strip},
					{0, drawn, width(), height() - drawn}, tint, state.gray);
			}
		}
	}
	if (!game)
		return;
	const float camera = game->engine().mainCamera().y;
	// The cached revision starts at -1 and the counter at 0, so the first draw builds the list.
	if (cachedRevision != game->Revision() || cachedCamera != camera) {
		cached = DrawList();
		cachedRevision = game->Revision();
		cachedCamera = camera;
	}
	const OfficeProjection& projection = game->projection;
	for (const Sprite& sprite : cached) {
		const toolkit::Picture* picture = TilePicture(sprite.tile);
		if (!picture)
			continue;
		const toolkit::Vec2 centre = projection.CellCentre(sprite.cell, camera);
		const toolkit::Vec2 pivot = Pivot(sprite, *picture);
		const float s = projection.scale;
		// At scale 0.66, pivot (64, 128) on centre (300, 690) puts the top left corner at (257.76,
		// 605.52).
		const toolkit::Rect dest{centre.x - pivot.x * s, centre.y - pivot.y * s, picture->width * s, picture->height * s};
		if (dest.x > width() || dest.y > height() || dest.x + dest.width < 0 || dest.y + dest.height < 0)
			continue;
		canvas.drawPicture(*picture, {0, 0, static_cast<float>(picture->width), static_cast<float>(picture->height)}, dest,
			tint, state.gray);
	}
}
