#pragma once

// The kind of a loaded asset, decided by its file extension inside the bundle.
// A caller asks for a kind ("give me the sound click_sound") and gets nothing
// when the file under that name is something else, the way an engine refuses
// to hand a texture to an audio source.

#include <cstdint>
#include <string_view>

enum class AssetType : int32_t {
	Any = 0,
	Picture,
	Sound,
	Text,
	Data,
};

// The kind of a file by its extension (ASCII, case-insensitive).
AssetType AssetTypeOfFile(std::string_view fileName);
// "picture", "sound", "text", "data" or "any", for listings and logs.
std::string_view AssetTypeName(AssetType type);
