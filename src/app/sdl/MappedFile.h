#pragma once

// A whole file's bytes, read-only, for as long as the object lives: mapped
// into memory where the system can (only the pages used are read, and the
// system may drop them again under pressure, as they are the file's own),
// otherwise read in one go.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sdl {

class MappedFile {
public:
	MappedFile() = default;
	~MappedFile();
	MappedFile(const MappedFile&) = delete;
	MappedFile& operator=(const MappedFile&) = delete;

	// Opens `path`; false (and empty) when it cannot be read or is empty.
	bool open(const std::string& path);
	void close();

	const uint8_t* data() const { return bytes; }
	std::size_t size() const { return length; }
	bool mapped() const { return isMapped; }

private:
	const uint8_t* bytes = nullptr;
	std::size_t length = 0;
	bool isMapped = false;
	std::vector<uint8_t> copy;
};

} // namespace sdl
