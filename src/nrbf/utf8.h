#pragma once

// Strict UTF-8 checks for the reader: no overlong forms, no surrogates,
// nothing past U+10FFFF.

#include <cstddef>
#include <cstdint>

namespace nrbf {

bool isValidUtf8(const uint8_t* text, std::size_t size);

// Decodes one character at `text`; returns its length in bytes (1 to 4), or
// 0 when the bytes are not one well-formed character.
std::size_t decodeUtf8(const uint8_t* text, std::size_t size, uint32_t& codePoint);

// Appends the UTF-8 form of a code point.
void appendUtf8(uint32_t codePoint, uint8_t* out, std::size_t& length);

} // namespace nrbf
