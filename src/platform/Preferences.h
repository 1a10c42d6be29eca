#pragma once

// The key-value preference store: a few integers and strings by key, kept in
// one small text file in the data folder.
//
// Reads are strict: a value stored as the other type, or a key never stored,
// gives the caller's default. The file is read whole-line strictly too (and
// only a plain file of at most kMaxBytes); a
// damaged file (a line that does not parse, a bad number, a repeated key) is
// moved aside next to the original, never overwritten, the store starts from
// defaults, and the problem is logged whatever the debug switch says.
//
// Writes go to memory; save() writes the whole store atomically (temporary
// file, flush, fsync, rename, fsync of the folder). Keys named with
// setFlushKeys are saved as soon as they are written; the engine saves at quit.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/OrderedMap.h"

namespace platform {

class Preferences {
public:
	// A larger file (or anything but a plain file) is damaged: the store holds
	// a few short values.
	static constexpr int64_t kMaxBytes = 64 * 1024;

	// Loads the store from `file` (a missing file is an empty store). Returns
	// false when the file was damaged and moved aside.
	bool open(const std::filesystem::path& file);
	const std::filesystem::path& file() const;
	// Where the last damaged file went, if one was met.
	const std::optional<std::filesystem::path>& damagedCopy() const;

	// Reads.
	bool hasKey(std::string_view key) const;
	int32_t getInt(std::string_view key, int32_t fallback = 0) const;
	std::string getString(std::string_view key, std::string fallback = {}) const;

	// Writes. Keys are 1 to 64 characters of letters, digits, '_', '.', '-';
	// others are refused and logged.
	bool setInt(std::string_view key, int32_t value);
	bool setString(std::string_view key, std::string_view value);
	void deleteKey(std::string_view key);
	void deleteAll();

	// Persistence.
	void setFlushKeys(std::vector<std::string> keys);
	bool save();
	bool dirty() const;

private:
	struct Value {
		bool isInt = false;
		int32_t number = 0;
		std::string text;
	};

	static bool validKey(std::string_view key);
	bool parse(const std::string& content);
	std::string serialise() const;
	void written(std::string_view key);

private:
	std::filesystem::path path;
	std::optional<std::filesystem::path> damaged;
	OrderedMap<std::string, Value> values;
	std::vector<std::string> flushKeys;
	bool changed = false;
};

} // namespace platform
