#pragma once

// An advisory lock on a data folder, so that one copy of the game (or one of
// its tools that writes) uses a folder at a time: two copies saving into one
// folder would each overwrite what the other saved. The lock is a file in the
// folder held with flock, so it goes with the process however that ends; the
// file keeps the holder's process id for the message a second copy prints.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class FolderLock {
public:
	static constexpr const char* kFileName = "lock";

	FolderLock() = default;
	~FolderLock();
	FolderLock(const FolderLock&) = delete;
	FolderLock& operator=(const FolderLock&) = delete;
	FolderLock(FolderLock&& other) noexcept;
	FolderLock& operator=(FolderLock&& other) noexcept;

	// Takes the lock on `folder`; nullopt with `error` saying which folder is
	// in use (and by which process, when it says) or why the lock could not be
	// taken.
	static std::optional<FolderLock> Take(const std::filesystem::path& folder, std::string& error);

	bool held() const { return fd >= 0; }
	void release();

private:
	int fd = -1;
};

} // namespace platform
