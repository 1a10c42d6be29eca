/*
 * Offers a file's bytes through one pointer and length, however they were obtained. open() tries
 * mmap first and reads into copy if that fails. Pointers from data() end with the next open(),
 * close() or destruction.
 */
#include "app/sdl/MappedFile.h"

#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#if !defined(__EMSCRIPTEN__)
#define AGENCY_MAPS_FILES 1
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#endif

namespace sdl {

MappedFile::~MappedFile()
{
	close();
}

void MappedFile::close()
{
#if defined(AGENCY_MAPS_FILES)
	// After a plain read bytes points into copy, which frees itself; only a mapping is unmapped.
	if (isMapped && bytes)
		::munmap(const_cast<uint8_t*>(bytes), length);
#endif
	bytes = nullptr;
	length = 0;
	isMapped = false;
	copy.clear();
	copy.shrink_to_fit();
}

bool MappedFile::open(const std::string& path)
{
	close();
#if defined(AGENCY_MAPS_FILES)
	const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd >= 0) {
		struct stat info {};
		// mmap refuses a zero length; an empty file goes on to the read below, which rejects it.
		if (::fstat(fd, &info) == 0 && info.st_size > 0) {
			void* at = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
			if (at != MAP_FAILED) {
				bytes = static_cast<const uint8_t*>(at);
				length = static_cast<std::size_t>(info.st_size);
				isMapped = true;
			}
		}
		::close(fd);
		if (isMapped)
			return true;
	}
#endif
	// No mapping here: the file in one read.
	std::FILE* in = std::fopen(path.c_str(), "rb");
	if (!in)
		return false;
	bool ok = std::fseek(in, 0, SEEK_END) == 0;
	const long size = ok ? std::ftell(in) : -1;
	ok = ok && size > 0 && std::fseek(in, 0, SEEK_SET) == 0;
	if (ok) {
		copy.resize(static_cast<std::size_t>(size));
		ok = std::fread(copy.data(), 1, copy.size(), in) == copy.size();
	}
	std::fclose(in);
	if (!ok) {
		copy.clear();
		return false;
	}
	// Set only after a full read, so a failed open leaves data() null.
	bytes = copy.data();
	length = copy.size();
	return true;
}

} // namespace sdl
