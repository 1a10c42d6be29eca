#pragma once

// An opened content bundle: a zip archive of named files, read-only. Opening
// checks the archive's consistency, so a truncated or foreign file is refused
// at the door instead of failing entry by entry. Entries are read into memory
// whole; an entry larger than kMaxEntryBytes is refused rather than allocated.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

class AssetBundle {
public:
	static constexpr uint64_t kMaxEntryBytes = 256ull * 1024 * 1024;

	// Null when the file is missing, not a regular file or not a readable archive;
	// `error` (if given) says which.
	static std::unique_ptr<AssetBundle> Open(const std::string& path, std::string* error = nullptr);
	~AssetBundle();
	AssetBundle(const AssetBundle&) = delete;
	AssetBundle& operator=(const AssetBundle&) = delete;

	// Where it was opened from.
	const std::string& Path() const { return path; }

	// Entry names, in archive order.
	std::vector<std::string> Names() const;
	bool Contains(std::string_view entry) const;
	// The bytes of one entry, or none when it is missing or unreadable.
	std::optional<std::vector<uint8_t>> Read(std::string_view entry) const;
	// The size of one entry without reading it.
	std::optional<uint64_t> Size(std::string_view entry) const;
	// The entry whose file name without its extension equals `stem` (ASCII,
	// case-insensitive), the way an asset is found by its name; empty on a miss.
	std::string FindByStem(std::string_view stem) const;

private:
	AssetBundle(std::string path, zip* archive);

private:
	std::string path;
	zip* archive = nullptr;
	// An open entry is the archive's state: a picture read again on the main thread while the
	// start's read-ahead reads the same bundle takes its turn.
	mutable std::mutex reading;
};
