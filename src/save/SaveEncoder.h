#pragma once

// Turns the records into the save file's bytes, as SaveCodec::Encode does,
// but keeps its graph builder (objects, types, declarations) between saves.
// The game saves the same shapes every 30 seconds and on every trigger, so
// the save centre keeps one of these and each save after the first one
// builds its graph almost without allocating.

#include "save/GraphBuilder.h"
#include "save/ISaveConfig.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SaveEncoder {
public:
	// The stream for these records (their current fields); nullopt with
	// `error` set when a record's shape cannot be built.
	std::optional<std::vector<uint8_t>> Encode(
		const std::vector<const ISaveConfig*>& records, const std::string& gameLibrary, std::string& error);

private:
	// Remade when the library name changes: every type it made names it.
	std::optional<GraphBuilder> builder;
};
