#pragma once

// The save file's bytes from the records and back: the root `Save` object
// holding the list `saves` of every record in order, encoded as one binary
// object-graph stream. Decoding checks the whole file before it hands out a
// record: the stream itself, the root's shape, exactly the expected record
// classes in the expected order, every record's stored shape and every
// record's own checks, then the plain repairs (Mend) and the checks across
// records. Nothing here touches a manager.

#include "save/ISaveConfig.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class SaveCodec {
public:
	using Factory = std::function<std::unique_ptr<ISaveConfig>()>;

	static constexpr std::string_view kRootClass = "Save";
	static constexpr std::string_view kRecordInterface = "ISaveConfig";

	// The stream for these records (their current fields); nullopt with
	// `error` set when a record's shape cannot be built.
	static std::optional<std::vector<uint8_t>> Encode(const std::vector<const ISaveConfig*>& records,
		const std::string& gameLibrary, std::string& error);

	// Fresh records made by `factories` (one per expected record, in order)
	// and filled from the stream; nullopt with `error` saying what is wrong.
	// Faults with a plain repair are repaired in the records handed out, one
	// line each in `repairs` when given.
	static std::optional<std::vector<std::unique_ptr<ISaveConfig>>> Decode(std::span<const uint8_t> bytes,
		const std::vector<Factory>& factories, std::string& error, std::vector<std::string>* repairs = nullptr);
};
