#pragma once

// The rules a stored office must meet to be rebuilt exactly as it was stored: the expansion
// count within the expansion table, a floor and a wall as the decoration, every content on a
// floor cell [x, y, 0] of that office, one content per cell, each streamer on one cell, and the
// item manager's in-use counts equal to the furniture on the floor. The save's checks apply
// them before any record is read and the office applies them again when it takes the records,
// so the two can never disagree.
//
// Some faults have a plain repair that loses nothing: one content that cannot stand where it
// is stored leaves the office (furniture back to the bag, a streamer stops working); in-use
// counts above the furniture on the floor go back to the bag; a floor and wall stored in each
// other's slot are swapped back. Plan gives that repair, and nothing when the office needs more
// than one piece moved or when a fault has no plain repair; such a file is refused whole.

#include "office/TileInfo.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class OfficeCheck {
public:
	enum class Kind {
		// A content that cannot stand where it is stored (off the floor, not flat, on a taken
		// cell, a streamer a second time).
		Misplaced,
		// A content whose record does not name what it holds, or of no kind.
		Unnamed,
		// The in-use count of one furniture differs from the furniture on the floor.
		InUse,
		Expansion,
		Decoration,
		// The floor and the wall are each in the other's slot.
		Swapped,
	};
	struct Fault {
		Kind kind = Kind::Misplaced;
		std::string text;
		// Misplaced and Unnamed: the content's index in the stored list.
		int tile = -1;
		// InUse: the furniture, and how many more are in use than stand on the floor.
		int32_t item = 0;
		int32_t excess = 0;
	};
	// The plain repair of a stored office.
	struct Repair {
		// Indexes into the stored list, highest first.
		std::vector<int> dropTiles;
		// Furniture units that go from use back to the bag: (item id, count).
		std::vector<std::pair<int32_t, int32_t>> toBag;
		bool swapDecoration = false;
		// What was repaired, one line each.
		std::vector<std::string> notes;
	};

	struct Office {
		const std::vector<std::shared_ptr<TileInfo>>* tiles = nullptr;
		const std::vector<int32_t>* decorate = nullptr;
		int32_t expanTimes = 0;
		// Rows in the expansion table.
		int32_t expanRows = 0;
		// An item's type (ItemType), 0 for an unknown id.
		std::function<int32_t(int32_t)> itemType;
		// The units of each furniture in use; null when the in-use table is not known.
		const std::map<int32_t, int32_t>* inUse = nullptr;
	};

	// Every fault, the office's own settings first, then the contents in list order, then
	// the in-use counts; empty for an office that rebuilds as stored.
	static std::vector<Fault> Faults(const Office& office);
	// The repair that makes every fault go away, or nothing when there is no plain one.
	static std::optional<Repair> Plan(const Office& office, const std::vector<Fault>& faults);

	// Floor cells of an office with `expanTimes` expansions.
	static bool OnFloor(int32_t x, int32_t y, int32_t z, int32_t expanTimes);
	static constexpr int32_t kMinX = -2;
	static constexpr int32_t kMaxX = 2;
	static constexpr int32_t kTopRow = 5;
	static constexpr int32_t kBaseLowRow = -3;
};
