#pragma once

// One asset taken out of a bundle: the file named after the asset, plus every
// other file of the same bundle (frames of an effect, the pictures a
// description names). The bytes are copies, so the asset stays usable after
// its bundle is closed, which is what lets the loader close target bundles at
// once and the cache keep assets for the whole run.

#include "assets/AssetType.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class AssetData {
public:
	// The main file's entry name inside the bundle ("click_sound.mp3").
	std::string name;
	AssetType type = AssetType::Data;
	std::vector<uint8_t> bytes;
	// The bundle's other files by entry name.
	std::map<std::string, std::vector<uint8_t>> files;
};
