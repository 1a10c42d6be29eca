/*
 * Loads fixture files from the configured directory and builds hand-made streams one field at a
 * time.
 */
#include "Fixtures.h"

#include <cstring>
#include <fstream>
#include <iterator>

std::vector<uint8_t> loadFixture(const std::string& name)
{
	// Binary mode keeps line-end bytes untouched. A file that cannot be opened gives an empty
	// vector, not an error.
	std::ifstream in(std::string(AGENCY_FIXTURES_DIR) + "/nrbf/" + name, std::ios::binary);
	return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> fixtureNames()
{
	return {"primitives.bin", "arrays.bin", "nulls.bin", "lists.bin", "dicts.bin", "shared.bin",
	        "unit.bin", "string.bin", "save-small.bin", "tangle.bin", "large.bin"};
}

Bytes& Bytes::u8(int v)
{
	data_.push_back(static_cast<uint8_t>(v));
	return *this;
}

Bytes& Bytes::i32(int32_t v)
{
	uint8_t b[4];
	std::memcpy(b, &v, 4);
	data_.insert(data_.end(), b, b + 4);
	return *this;
}

Bytes& Bytes::str(const std::string& s)
{
	uint32_t n = static_cast<uint32_t>(s.size());
	// Seven bits go out per byte, lowest first, with the high bit set while more follow: 300
	// becomes 0xAC, 0x02.
	while (n >= 0x80) {
		u8(static_cast<int>(n | 0x80));
		n >>= 7;
	}
	u8(static_cast<int>(n));
	data_.insert(data_.end(), s.begin(), s.end());
	return *this;
}

Bytes& Bytes::raw(std::initializer_list<int> bytes)
{
	for (int b : bytes)
		u8(b);
	return *this;
}

Bytes& Bytes::header(int32_t root, int32_t major, int32_t minor)
{
	return u8(0).i32(root).i32(-1).i32(major).i32(minor);
}
