#pragma once

// Where assets come from. The shipped game only ever loads from bundles; the
// editor mode is kept because the path builders and the asset manager still
// answer for it (with nothing).

#include <cstdint>

enum class AssetLoadMode : int32_t {
	Editor = 0,
	AssetBundler = 1,
};
