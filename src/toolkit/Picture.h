#pragma once

// A picture of a UI package: a PNG file's bytes, its pixel size (read from the
// PNG header at load) and its optional nine-slice insets. The key
// ("Package/item") is what a back end caches its texture under; the toolkit
// never decodes pixels itself.

#include <cstdint>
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

	// The size a PNG declares in its header, or nothing for bytes that are not
	// a PNG (a corrupt file is refused at load rather than drawn as garbage).
	static std::optional<std::pair<int, int>> pngSize(const std::vector<uint8_t>& bytes);
};

} // namespace toolkit
