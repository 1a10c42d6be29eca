#pragma once

// The office grid, a scene-side manager on the object "Grid": which streamer or furniture
// stands on which floor cell, the floor and wall decoration, the rows bought for diamonds, and
// the neighbourhood rules that find codex sets around streamers. A model only; the office view
// draws its layers and turns touches into these calls.
//
// Floor: x from -2 to 2, y from -3 - e to 5 (e = expansions bought, 0..11); the four rows below
// it are the expansion strip. Placing a streamer makes it work; placing furniture moves one unit
// from the bag into use and tells every streamer to recompute its payout. Moves and removals do
// not. Every player operation is checked before anything changes and returns whether it was done.
//
// At start the saved contents are placed again 0.5 s after the scene starts (moving nothing
// between the bag and the office, requesting no save), then the clock settles the offline time.
// Until then a save writes the loaded list, so an early save never empties the office.

#include "core/SceneSingleton.h"
#include "data/TileExpanData.h"
#include "goals/Archive.h"
#include "office/Cell.h"
#include "office/IOfficeFurniture.h"
#include "office/TileInfo.h"
#include "office/TileLayer.h"

#include "platform/OrderedMap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class MapManager : public SceneSingleton<MapManager>, public IOfficeFurniture {
public:
	using TileMap = platform::OrderedMap<Cell, std::shared_ptr<TileInfo>, Cell::Hash>;
	using ArchiveList = std::vector<std::shared_ptr<Archive>>;

	static constexpr std::string_view kName = "Grid";
	static constexpr int32_t kDefaultFloor = 1300;
	static constexpr int32_t kDefaultWall = 1350;
	static constexpr double kLoadDelaySeconds = 0.5;
	// Reason codes of ExpanTile.
	static constexpr int32_t kReasonDone = 0;
	static constexpr int32_t kReasonDiamond = 1;
	static constexpr int32_t kReasonLimit = 2;
	static constexpr int32_t kBagFullTips = 60226;

	MapManager();

	// Bounds.
	bool IsFloor(const Cell& cell) const;
	bool IsExpandStrip(const Cell& cell) const;
	int32_t LowestRow() const;

	// Placing, moving and taking back. Records are held by value: a caller may pass the bag's own
	// entry, which the placement itself removes from the bag.
	bool AddHero(std::shared_ptr<Hero> hero);
	bool AddHero(std::shared_ptr<Hero> hero, const Cell& pos);
	bool AddItem(std::shared_ptr<Item> item);
	bool AddItem(std::shared_ptr<Item> item, const Cell& pos);
	bool AddTile(const Cell& vector, const std::shared_ptr<TileInfo>& info, std::string tile);
	bool Recycle(const Cell& vector);
	bool MapModification(const Cell& vector, const Cell& recordPos, bool recycle);
	TileInfo* GetTile(const Cell& vector) const;
	std::optional<Cell> GetHeroCell(int32_t heroId) const;
	void SetTileSprite(const Cell& pos, std::string sprite);

	// Expansion and decoration.
	bool ExpanTile(int32_t& reason);
	void SetDecorate(int32_t id);
	bool ChangeDecorate(std::shared_ptr<Item> item);

	// The neighbourhood and the codex sets.
	std::vector<Cell> GetRoundPos(const Cell& cell) const;
	std::vector<Cell> GetRoundItems(const Cell& cell) const;
	std::vector<Cell> GetRoundHero(const Cell& cell) const;
	void OnArchive(const Cell& cell);
	void OnHeroArchive(const Cell& cell);
	ArchiveList CheckArchive(const Cell& cell, const Item& item) const;
	int32_t GetCombine(const Archive& archive, const Cell& cell) const;
	static int32_t RingBit(int32_t dx, int32_t dy);

	// Rebuilding: every content placed again in place; the saved office at start.
	void RestAllTiles();
	void LoadTiles();
	bool IsRebuilt() const;

	// The view's touch handling.
	void ReadyToMapEditor();
	void CloseMapEditor();

	// The save: what to write, and the checked hand-back of what was read.
	std::vector<std::shared_ptr<TileInfo>> SaveTileList() const;
	bool LoadSaved(std::vector<std::shared_ptr<TileInfo>> tiles, const std::vector<int32_t>& decorate,
		int32_t expan, std::string& error);

	// IOfficeFurniture.
	platform::OrderedMap<int32_t, int32_t> PlacedFurniture() const override;
	// The same as (item id, copies) pairs in the same order: the furniture bonuses read it on
	// every payout, so it is counted again only after the office's cells change.
	const std::vector<std::pair<int32_t, int32_t>>& FurnitureCounts() const;
	std::vector<int32_t> FurnitureAround(int32_t heroId) const override;

	// The decoration's tile names.
	std::string FloorTileName() const;
	std::array<std::string, 3> WallTileNames() const;

protected:
	void OnSingletonCreate() override;
	void onFirstFrame() override;

private:
	platform::Routine LoadRoutine();
	bool Place(const std::shared_ptr<TileInfo>& info, const Cell& pos);
	bool PlaceHero(const std::shared_ptr<Hero>& hero, const Cell& pos);
	bool PlaceItem(const std::shared_ptr<Item>& item, const Cell& pos);
	void Refused(std::string_view why);
	void RequestSave();
	void RedrawFloor();
	int32_t ExpanRows() const;

public:
	platform::OrderedMap<int32_t, TileExpanInfo> itemDic;
	// Changed only through the operations above, which keep the furniture counts in step.
	TileMap TileDic;
	std::vector<std::shared_ptr<TileInfo>> tileList;
	int32_t expanTimes = 0;
	Cell curPos;
	bool isMoving = false;
	bool editorMode = false;
	std::array<int32_t, 2> curDecorate{kDefaultFloor, kDefaultWall};

	// The layers the office view draws.
	TileLayer officeLayer;
	TileLayer floorLayer;
	TileLayer expandLayer;

	// The last refusal's tip for the player (empty when the last operation was done).
	std::string lastTips;

	// Calls into systems built elsewhere; an empty one is skipped.
	std::function<void()> offlineTime;
	std::function<void()> startGuide;
	std::function<void()> openEditor;
	std::function<void()> closeEditor;

private:
	// The cells changed: the furniture is counted afresh when next asked.
	void TilesChanged();

	bool isRebuilding = false;
	mutable bool furnitureCounted = false;
	// The number of cells when the furniture was counted, in case the map was changed directly.
	mutable std::size_t countedTiles = 0;
	mutable std::vector<std::pair<int32_t, int32_t>> furnitureCounts;
	bool isRebuilt = false;
	std::string wallName;
	std::string floorName;
};
