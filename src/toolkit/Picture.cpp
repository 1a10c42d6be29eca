/*
 * Reads a picture's size straight from the PNG header without decoding pixels, and hands out its
 * encoded bytes, either shared from memory or read anew.
 */
#include "toolkit/Picture.h"

#include <utility>

namespace toolkit {

std::optional<std::pair<int, int>> Picture::pngSize(const std::vector<uint8_t>& bytes)
{
	static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
	// 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
	// then 4 each for width and height.
	if (bytes.size() < 24)
		return std::nullopt;
	for (int i = 0; i < 8; ++i) {
		if (bytes[i] != signature[i])
			return std::nullopt;
	}
	if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R')
		return std::nullopt;
	// PNG stores numbers with the high byte first, so 00 00 01 00 gives 256. Widening each byte
	// before the shift keeps a high first byte out of the sign bit of an int.
	auto read32 = [&](std::size_t at) {
		return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
			uint32_t(bytes[at + 3]);
	};
	uint32_t w = read32(16);
	uint32_t h = read32(20);
	// Pictures larger than any screen are refused: they are mistakes, and the
	// back end would try to allocate them.
	if (w == 0 || h == 0 || w > 8192 || h > 8192)
		return std::nullopt;
	return std::pair<int, int>{static_cast<int>(w), static_cast<int>(h)};
}

std::shared_ptr<const std::vector<uint8_t>> Picture::bytes() const
{
	if (png)
		return png;
	if (!read)
		return nullptr;
	// The result is not kept, so each call on a picture without held bytes reads again.
	std::optional<std::vector<uint8_t>> fresh = read();
	if (!fresh)
		return nullptr;
	return std::make_shared<const std::vector<uint8_t>>(std::move(*fresh));
}

} // namespace toolkit
