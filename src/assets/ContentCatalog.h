#pragma once

// What a built content root holds: every file of every bundle below
// "<root>/android" and every table below "<root>/tables", with its kind and
// size. Printed by `agency-content --list` and meant for `agency --list-assets`.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class ContentCatalog {
public:
	class Entry {
	public:
		// The bundle's path relative to the root ("android/voice/click_sound"),
		// or the table's ("tables/HeroConfig.tsv").
		std::string bundle;
		// The file inside the bundle; empty for a table.
		std::string file;
		// picture, sound, text, data, manifest, table, or unreadable.
		std::string kind;
		uint64_t size = 0;
	};

	// Sorted by bundle, then in archive order.
	static std::vector<Entry> Scan(const std::string& contentRoot);
	// One line per entry: bundle, file, kind and size separated by tabs.
	static void Print(const std::vector<Entry>& entries, std::ostream& out);
};
