#pragma once

// `agency --check-content [--content DIR]`: loads the tables of a content
// folder laid out like the game's own (tables in DIR/tables) the way the start
// does, but collects every mistake instead of stopping at the first, and adds
// the checks that matter to a designer more than to the start (a text missing
// one of its two languages). Nothing is thrown out of it.

#include <filesystem>
#include <ostream>

class ContentCheck {
public:
	// Writes one line of row counts per table and returns 0 when the tables are
	// sound; otherwise writes one line per mistake (file, line, row, field,
	// reason) and returns 1.
	static int Run(const std::filesystem::path& contentFolder, std::ostream& out);
};
