#pragma once

// A whole save as one line of text, to move a game through the clipboard or
// a text file and to rescue one that no longer starts:
//   AGENCYSAVE:1:<the file's bytes in base64>:<CRC-32 of the bytes, 8 hex>
// Reading checks the header, the version, the encoding and the checksum, and
// refuses anything larger than a save can be; whether the bytes are a save
// the game loads is for the caller to check exactly as it checks a file
// (Check), before anything is replaced. Surrounding spaces and line breaks,
// as a paste brings them, are ignored.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class SaveText {
public:
	static constexpr std::string_view kHeader = "AGENCYSAVE";
	static constexpr int kVersion = 1;

	static std::string Export(std::span<const uint8_t> bytes);
	// The bytes the text holds; nothing, with `error` set, for a text that is
	// not a whole save text of this version.
	static std::optional<std::vector<uint8_t>> Import(std::string_view text, std::string& error);
	// Whether `bytes` is a save the game loads, with the design tables loaded:
	// false with the reason in `error`; repairs the load would make are added
	// to `repairs` when given.
	static bool Check(std::span<const uint8_t> bytes, std::string& error, std::vector<std::string>* repairs = nullptr);

	static uint32_t Crc32(std::span<const uint8_t> bytes);
	static std::string Base64(std::span<const uint8_t> bytes);
	static std::optional<std::vector<uint8_t>> FromBase64(std::string_view text, std::size_t& badAt);
};
