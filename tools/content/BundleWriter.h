#pragma once

// Writes one content bundle: a zip archive whose bytes depend only on its
// entries. Entries are stored in name order with a fixed timestamp, fixed
// attributes and a fixed compression choice per kind, so rebuilding from
// unchanged sources gives identical files; and a bundle whose bytes did not
// change is left untouched on disk, so nothing downstream rebuilds.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class BundleWriter {
public:
	// Adds (or replaces) an entry.
	void Add(const std::string& name, std::vector<uint8_t> bytes);
	bool Contains(const std::string& name) const;
	std::size_t Count() const;

	// Writes the archive to `path` (creating folders); false with `error` set
	// on failure. `changed` says whether the file on disk was replaced.
	bool Write(const std::string& path, std::string& error, bool* changed = nullptr) const;

	// The archive's bytes, as Write would store them.
	bool Encode(std::vector<uint8_t>& out, std::string& error) const;

private:
	std::map<std::string, std::vector<uint8_t>> entries;
};
