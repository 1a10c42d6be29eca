/*
 * Turns the bytes of a save into one line of plain text and back. The line has four parts joined
 * by colons: header, version, Base64 data and a CRC-32 of the bytes in hex. Import takes these off
 * from the outside in and returns bytes only when the checksum agrees, which shows that they
 * arrived intact but not that they form a save. That second question is answered by Check, which
 * runs the full decoder over them.
 */
#include "save/SaveText.h"

#include "save/SaveCodec.h"
#include "save/SaveRecords.h"

#include "nrbf/Limits.h"

#include <array>
#include <cstdio>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each entry is the CRC of one byte value worked out bit by bit, lowest bit first, so Crc32 can
// take a whole byte per step.
std::array<uint32_t, 256> CrcTable()
{
	std::array<uint32_t, 256> table{};
	for (uint32_t n = 0; n < 256; ++n) {
		uint32_t c = n;
		for (int k = 0; k < 8; ++k)
			c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
		table[n] = c;
	}
	return table;
}

int Sextet(char c)
{
	if (c >= 'A' && c <= 'Z')
		return c - 'A';
	if (c >= 'a' && c <= 'z')
		return c - 'a' + 26;
	if (c >= '0' && c <= '9')
		return c - '0' + 52;
	if (c == '+')
		return 62;
	if (c == '/')
		return 63;
	return -1;
}

std::string_view Trimmed(std::string_view text)
{
	auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
	while (!text.empty() && space(text.front()))
		text.remove_prefix(1);
	while (!text.empty() && space(text.back()))
		text.remove_suffix(1);
	return text;
}

} // namespace

// The standard CRC-32: the register starts with all bits set and is inverted at the end, so the
// ASCII text "123456789" gives cbf43926. The table is built on the first call and then kept.
uint32_t SaveText::Crc32(std::span<const uint8_t> bytes)
{
	static const std::array<uint32_t, 256> table = CrcTable();
	uint32_t c = 0xFFFFFFFFu;
	for (uint8_t b : bytes)
		c = table[(c ^ b) & 0xFFu] ^ (c >> 8);
	return c ^ 0xFFFFFFFFu;
}

std::string SaveText::Base64(std::span<const uint8_t> bytes)
{
	std::string out;
	out.reserve((bytes.size() + 2) / 3 * 4);
	std::size_t i = 0;
	for (; i + 3 <= bytes.size(); i += 3) {
		uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
		for (int shift : {18, 12, 6, 0})
			out.push_back(kAlphabet[(v >> shift) & 63]);
	}
	std::size_t left = bytes.size() - i;
	// One or two bytes left over still make four characters, filled up with '=': the single byte
	// 0x4D becomes "TQ==", and 0x4D 0x61 becomes "TWE=".
	if (left > 0) {
		uint32_t v = uint32_t(bytes[i]) << 16;
		if (left == 2)
			v |= uint32_t(bytes[i + 1]) << 8;
		out.push_back(kAlphabet[(v >> 18) & 63]);
		out.push_back(kAlphabet[(v >> 12) & 63]);
		out.push_back(left == 2 ? kAlphabet[(v >> 6) & 63] : '=');
		out.push_back('=');
	}
	return out;
}

std::optional<std::vector<uint8_t>> SaveText::FromBase64(std::string_view text, std::size_t& badAt)
{
	badAt = 0;
	// A wrong length is reported as a position just past the end, which Import tells apart from a
	// bad character inside the text.
	if (text.size() % 4 != 0) {
		badAt = text.size();
		return std::nullopt;
	}
	std::vector<uint8_t> out;
	out.reserve(text.size() / 4 * 3);
	for (std::size_t i = 0; i < text.size(); i += 4) {
		bool last = i + 4 == text.size();
		int s[4];
		int pad = 0;
		for (int k = 0; k < 4; ++k) {
			char c = text[i + static_cast<std::size_t>(k)];
			// Padding only at the very end, and only in the last two places.
			if (c == '=' && last && k >= 2 && (k == 3 || text[i + 3] == '=')) {
				s[k] = 0;
				++pad;
				continue;
			}
			s[k] = Sextet(c);
			// Whitespace inside the data also ends here, since Sextet knows only the 64 characters
			// of the alphabet.
			if (s[k] < 0 || pad > 0) {
				badAt = i + static_cast<std::size_t>(k);
				return std::nullopt;
			}
		}
		uint32_t v = (uint32_t(s[0]) << 18) | (uint32_t(s[1]) << 12) | (uint32_t(s[2]) << 6) | uint32_t(s[3]);
		out.push_back(static_cast<uint8_t>(v >> 16));
		// Each '=' stands for one byte that was never there: "TQ==" has two and yields only 0x4D.
		if (pad < 2)
			out.push_back(static_cast<uint8_t>(v >> 8));
		if (pad < 1)
			out.push_back(static_cast<uint8_t>(v));
	}
	return out;
}

std::string SaveText::Export(std::span<const uint8_t> bytes)
{
	// Eight digits and the closing null. The leading zeros matter, because Import accepts a
	// checksum of exactly eight characters.
	char crc[9];
	std::snprintf(crc, sizeof crc, "%08x", Crc32(bytes));
	return std::string(kHeader) + ":" + std::to_string(kVersion) + ":" + Base64(bytes) + ":" + crc;
}

std::optional<std::vector<uint8_t>> SaveText::Import(std::string_view text, std::string& error)
{
	text = Trimmed(text);
	// Four characters carry three bytes; the 64 extra leave room for the header, version, colons,
	// checksum and rounding.
	const std::size_t limit = nrbf::Limits{}.maxFileBytes / 3 * 4 + 64;
	if (text.size() > limit) {
		error = "the text is longer than any save text (" + std::to_string(text.size()) + " characters)";
		return std::nullopt;
	}
	std::string header = std::string(kHeader) + ":";
	if (text.substr(0, header.size()) != header) {
		error = "not a save text: it does not begin with " + header;
		return std::nullopt;
	}
	text.remove_prefix(header.size());
	std::size_t colon = text.find(':');
	if (colon == std::string_view::npos) {
		error = "the save text is cut short after its header";
		return std::nullopt;
	}
	if (text.substr(0, colon) != std::to_string(kVersion)) {
		error = "a save text of version \"" + std::string(text.substr(0, colon)) + "\"; this game reads version " +
			std::to_string(kVersion);
		return std::nullopt;
	}
	text.remove_prefix(colon + 1);
	// The Base64 alphabet has no colon, so the last one must stand before the checksum. Testing
	// npos first keeps the length from being computed without a colon.
	std::size_t last = text.rfind(':');
	if (last == std::string_view::npos || text.size() - last - 1 != 8) {
		error = "the save text is cut short: it has no checksum at its end";
		return std::nullopt;
	}
	std::string_view body = text.substr(0, last);
	std::string_view sum = text.substr(last + 1);
	uint32_t expected = 0;
	for (char c : sum) {
		int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
		if (digit < 0) {
			error = "the save text's checksum is not a number";
			return std::nullopt;
		}
		// Eight hex digits fill the 32 bits exactly, so nothing is shifted out.
		expected = expected * 16 + static_cast<uint32_t>(digit);
	}
	std::size_t badAt = 0;
	std::optional<std::vector<uint8_t>> bytes = FromBase64(body, badAt);
	if (!bytes) {
		// With a body of 10 characters badAt is 10, which reads as cut short; a bad character at
		// index 4 is reported as character 5.
		error = badAt >= body.size() ? "the save text is cut short or has characters missing"
									 : "the save text is damaged at character " + std::to_string(badAt + 1) + " of its data";
		return std::nullopt;
	}
	if (Crc32(*bytes) != expected) {
		error = "the save text's checksum does not match: it was damaged or cut short";
		return std::nullopt;
	}
	return bytes;
}

// The decoded records are dropped and only success counts; on failure the decoder's reason is left
// in error.
bool SaveText::Check(std::span<const uint8_t> bytes, std::string& error, std::vector<std::string>* repairs)
{
	if (bytes.size() > nrbf::Limits{}.maxFileBytes) {
		error = "larger than any save";
		return false;
	}
	return SaveCodec::Decode(bytes, SaveRecords::InFileOrder(), error, repairs).has_value();
}
