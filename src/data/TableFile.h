#pragma once

// One design table as it is stored on disk, split into its header and its
// rows of cells, before any cell is given a meaning.
//
// The table file format (shared with whoever writes content/tables):
// - one UTF-8 file per table, <tables folder>/<AssetClass>.tsv, for example
//   HeroConfig.tsv, TileConfig.tsv, LanguageConfig.tsv;
// - tab-separated; the first line holds the table's raw field names, exactly
//   and in asset order (id first); then one row per line, in asset order;
// - no quoting: a cell is every character between two tabs, taken as it
//   stands, so a cell can hold neither a tab nor a line break (a two-character
//   "\n" in a text is kept as those two characters);
// - every row has as many cells as the header; a blank line is an error, but
//   the last line may or may not end with a line break;
// - "\r\n" line ends are accepted (the "\r" is dropped); a "\r" anywhere else is
//   an error;
// - a UTF-8 byte-order mark at the start (spreadsheets write one) is skipped;
//   bytes that are not valid UTF-8 are an error;
// - a number cell is the whole number, decimal, with an optional leading "-"
//   and nothing else (no blanks, no "+", no thousands separators), within the
//   32-bit range; an empty number cell is an error, an empty text cell is the
//   empty text;
// - packed cells have no blanks either; ";" separates entries and ":" the
//   parts of one entry, so the plain id lists (attribute, cd, cost, talentBuff,
//   score, goalGrow, dirHero, targetItem) are "1;2;3" (a level's score is
//   "1;2;3;4;5"), reward lists "1:100;2:50", leader rewards "item:count:weight;..."
//   and the full list of cell formats is in PackedText.h;
// - text id 0 and art id 0 mean "no text" and "no picture"; any other text or
//   art id must exist in LanguageConfig or ArtResourceConfig.

#include <filesystem>
#include <string>
#include <vector>

class TableFile {
public:
	struct Line {
		int number = 0;
		std::vector<std::string> cells;
	};

	// Reads and splits a table file; throws DataError naming the file and line.
	static TableFile Read(const std::filesystem::path& path);
	// The same from text already in memory (`fileName` is used in messages).
	static TableFile Parse(const std::string& fileName, std::string text);
	// Copies a text cell into a row's field. Kept out of line: inlined into the
	// generic row reader, g++ warns about tables that have no text fields.
	static void AssignText(std::string& field, const std::string& cell);

public:
	std::string fileName;
	std::vector<std::string> header;
	std::vector<Line> rows;
};
