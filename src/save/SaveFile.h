#pragma once

// The save file on disk and its neighbours in the same folder: the file
// itself ("save.bytes"), the file being written ("save.bytes.tmp-<pid>-<n>",
// a name no other process or write shares), the
// previous good file ("save.bytes.bak") and files that failed to load, kept
// aside as "save.bytes.bad-N" for the player or a developer to look at.
//
// A write never leaves a half-written save.bytes: the bytes go to the
// temporary file, which is flushed and synced, the current file is kept as
// the backup, the temporary file is renamed over the save and the folder is
// synced so the rename itself survives a power cut. On any failure the
// current file stays as it was.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

class SaveFile {
public:
	static constexpr const char* kFileName = "save.bytes";

	explicit SaveFile(std::filesystem::path path = {});

	const std::filesystem::path& path() const { return path_; }
	// The prefix of every temporary file's name.
	std::filesystem::path temporaryPath() const;
	std::filesystem::path backupPath() const;

	// Replaces the save with `bytes`; false with `error` set, the old file
	// kept.
	bool Write(std::span<const uint8_t> bytes, std::string& error) const;

	// Removes the temporary files a killed writer left; only for the holder
	// of the data folder's lock.
	void RemoveLeftovers() const;

	// A regular file's whole content, refusing anything larger than `limit`
	// and anything that is not a regular file (a FIFO, a device, a folder).
	static std::optional<std::vector<uint8_t>> ReadAll(
		const std::filesystem::path& file, std::size_t limit, std::string& error);

	// Renames a file that failed to load to the first free "save.bytes.bad-N";
	// nullopt with `error` set if even that fails (the file then stays).
	std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) const;

private:
	std::filesystem::path path_;
};
