/*
 * Turns one open descriptor into the lock: Take() opens the file and flocks it without waiting,
 * and closing that descriptor gives the lock up. Moves pass the descriptor on and leave -1 behind.
 * Whichever object holds it last closes it, through release().
 */
#include "platform/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

FolderLock::~FolderLock()
{
	release();
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd(other.fd)
{
	// Otherwise both objects would close the same descriptor, and the first close would drop the
	// lock.
	other.fd = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept
{
	if (this != &other) {
		// The lock already held goes first, or its descriptor would leak and keep its folder
		// locked.
		release();
		fd = other.fd;
		other.fd = -1;
	}
	return *this;
}

void FolderLock::release()
{
	if (fd >= 0)
		::close(fd);
	fd = -1;
}

std::optional<FolderLock> FolderLock::Take(const std::filesystem::path& folder, std::string& error)
{
	const std::filesystem::path file = folder / kFileName;
	int opened = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
	if (opened < 0) {
		error = "cannot lock the data folder " + folder.string() + ": " + std::strerror(errno);
		return std::nullopt;
	}
	if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
		// Kept now because pread and close may change errno.
		const int why = errno;
		char holder[32] = {};
		const ssize_t n = ::pread(opened, holder, sizeof holder - 1, 0);
		::close(opened);
		if (why == EWOULDBLOCK) {
			std::string pid = n > 0 ? std::string(holder, static_cast<std::size_t>(n)) : std::string();
			while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
				pid.pop_back();
			error = "the data folder " + folder.string() + " is in use by another copy of the game" +
				(pid.empty() ? std::string() : " (process " + pid + ")");
		} else {
			error = "cannot lock the data folder " + folder.string() + ": " + std::strerror(why);
		}
		return std::nullopt;
	}
	const std::string pid = std::to_string(::getpid()) + "\n";
	// Written only once the lock is won, as truncating earlier would wipe the holder's id.
	if (::ftruncate(opened, 0) == 0) {
		ssize_t written = ::pwrite(opened, pid.data(), pid.size(), 0);
		(void)written;
	}
	FolderLock lock;
	lock.fd = opened;
	return lock;
}

} // namespace platform
