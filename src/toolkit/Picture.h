#pragma once

// A picture of a UI package: its PNG bytes (held, or read again from the
// package's bundle each time a back end decodes it, so the bytes of pictures
// on screen are not kept twice), its pixel size (read from the PNG header at
// load) and its optional nine-slice insets. The key ("Package/item") is what a
// back end caches its texture under; the toolkit never decodes pixels itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace toolkit {

struct NineSlice {
	float left = 0;
	float top = 0;
	float right = 0;
	float bottom = 0;
};

struct Picture {
	std::string key;
	int width = 0;
	int height = 0;
	std::optional<NineSlice> nineSlice;
	std::shared_ptr<const std::vector<uint8_t>> png;
	// Where the bytes are read from when they are not held.
	std::function<std::optional<std::vector<uint8_t>>()> read;

	// Whether there are bytes to decode, held or readable.
	bool hasBytes() const { return png || read; }
	// The bytes to decode now: the held ones, or a fresh read (null when that fails).
	std::shared_ptr<const std::vector<uint8_t>> bytes() const;

	// The size a PNG declares in its header, or nothing for bytes that are not
	// a PNG (a corrupt file is refused at load rather than drawn as garbage).
	static std::optional<std::pair<int, int>> pngSize(const std::vector<uint8_t>& bytes);
};

} // namespace toolkit
