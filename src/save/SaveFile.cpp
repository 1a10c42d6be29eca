#include "save/SaveFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads errno, so callers build the message before a close or unlink that could change it.
std::string why(const std::string& what, const std::filesystem::path& file)
{
	return what + " " + file.string() + ": " + std::strerror(errno);
}

bool syncFolder(const std::filesystem::path& folder)
{
	// A bare file name has an empty parent path, which stands for the current folder.
	int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return false;
	bool ok = ::fsync(fd) == 0;
	::close(fd);
	return ok;
}

} // namespace

SaveFile::SaveFile(std::filesystem::path path) : path_(std::move(path)) {}

std::filesystem::path SaveFile::temporaryPath() const
{
	return std::filesystem::path(path_.string() + ".tmp");
}

namespace {

// A name of this process's own, new for every write: a second copy of the
// game (or a tool) writing beside this one never truncates this one's file.
std::filesystem::path uniqueName(const std::filesystem::path& prefix)
{
	static std::atomic<uint64_t> counter{0};
	return std::filesystem::path(
		prefix.string() + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
}

} // namespace

void SaveFile::RemoveLeftovers() const
{
	std::error_code ec;
	const std::string prefix = path_.filename().string();
	for (const auto& entry : std::filesystem::directory_iterator(path_.parent_path().empty() ? "." : path_.parent_path(), ec)) {
		const std::string name = entry.path().filename().string();
		const bool leftover = name.rfind(prefix + ".tmp", 0) == 0 || name.rfind(prefix + ".bak.new", 0) == 0;
		std::error_code kind;
		if (leftover && entry.is_regular_file(kind))
			::unlink(entry.path().c_str());
	}
}

std::filesystem::path SaveFile::backupPath() const
{
	return std::filesystem::path(path_.string() + ".bak");
}

bool SaveFile::Write(std::span<const uint8_t> bytes, std::string& error) const
{
	std::filesystem::path temporary = uniqueName(temporaryPath());
	int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
	if (fd < 0) {
		error = why("cannot create", temporary);
		return false;
	}
	std::size_t done = 0;
	while (done < bytes.size()) {
		ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0) {
			error = why("cannot write", temporary);
			::close(fd);
			::unlink(temporary.c_str());
			return false;
		}
		done += static_cast<std::size_t>(n);
	}
	if (::fsync(fd) != 0) {
		error = why("cannot sync", temporary);
		::close(fd);
		::unlink(temporary.c_str());
		return false;
	}
	if (::close(fd) != 0) {
		error = why("cannot close", temporary);
		::unlink(temporary.c_str());
		return false;
	}

	// The current file becomes the backup by a second name, so that a save
	// file exists at every moment; the old backup goes only once the new
	// one can be made. Where links are not possible it is renamed instead,
	// and a start that finds only the backup loads that.
	std::filesystem::path backup = backupPath();
	std::error_code ec;
	if (std::filesystem::exists(path_, ec)) {
		std::filesystem::path fresh = uniqueName(backup.string() + ".new");
		if (::link(path_.c_str(), fresh.c_str()) == 0) {
			if (::rename(fresh.c_str(), backup.c_str()) != 0)
				::unlink(fresh.c_str());
		} else {
			::rename(path_.c_str(), backup.c_str());
		}
	}
	if (::rename(temporary.c_str(), path_.c_str()) != 0) {
		error = why("cannot rename over", path_);
		::unlink(temporary.c_str());
		return false;
	}
	if (!syncFolder(path_.parent_path())) {
		error = why("cannot sync the folder of", path_);
		return false;
	}
	return true;
}

std::optional<std::vector<uint8_t>> SaveFile::ReadAll(
	const std::filesystem::path& file, std::size_t limit, std::string& error)
{
	// Non-blocking, so that a FIFO put in the save's place cannot hold the
	// start; what is opened is then checked to be a plain file.
	int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
	if (fd < 0) {
		error = why("cannot open", file);
		return std::nullopt;
	}
	struct stat info {};
	if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
		error = file.string() + " is not a regular file";
		::close(fd);
		return std::nullopt;
	}
	if (static_cast<uint64_t>(info.st_size) > limit) {
		error = file.string() + " is larger than any save (" + std::to_string(limit) + " bytes)";
		::close(fd);
		return std::nullopt;
	}
	std::vector<uint8_t> out;
	uint8_t buffer[65536];
	for (;;) {
		ssize_t n = ::read(fd, buffer, sizeof buffer);
		if (n < 0 && errno == EINTR)
			continue;
		if (n < 0) {
			error = why("cannot read", file);
			::close(fd);
			return std::nullopt;
		}
		if (n == 0)
			break;
		if (out.size() + static_cast<std::size_t>(n) > limit) {
			error = file.string() + " is larger than any save (" + std::to_string(limit) + " bytes)";
			::close(fd);
			return std::nullopt;
		}
		out.insert(out.end(), buffer, buffer + n);
	}
	::close(fd);
	return out;
}

std::optional<std::filesystem::path> SaveFile::MoveAside(const std::filesystem::path& file, std::string& error) const
{
	// Names derive from the save's path even for a damaged backup. If ".bad-1" exists, ".bad-2" is
	// tried; a name that cannot be checked is skipped too.
	for (int n = 1; n < 10000; ++n) {
		std::filesystem::path aside(path_.string() + ".bad-" + std::to_string(n));
		std::error_code ec;
		if (std::filesystem::exists(aside, ec) || ec)
			continue;
		// A hard link refuses to replace an existing name, so no earlier
		// damaged copy is ever written over, even by a racing start.
		if (::link(file.c_str(), aside.c_str()) == 0) {
			::unlink(file.c_str());
			syncFolder(path_.parent_path());
			return aside;
		}
		if (errno == EEXIST)
			continue;
		// Reached when linking failed for a reason other than a taken name, such as a file system
		// without hard links.
		if (::rename(file.c_str(), aside.c_str()) == 0) {
			syncFolder(path_.parent_path());
			return aside;
		}
		error = why("cannot move aside", file);
		return std::nullopt;
	}
	error = "no free name to move " + file.string() + " aside";
	return std::nullopt;
}
