#pragma once

// Loading the serializer fixtures, and a small builder for hand-made streams.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

std::vector<uint8_t> loadFixture(const std::string& name);
std::vector<std::string> fixtureNames();

class Bytes {
public:
	Bytes& u8(int v);
	Bytes& i32(int32_t v);
	Bytes& str(const std::string& s);
	Bytes& raw(std::initializer_list<int> bytes);
	// The standard header (root id, version 1.0) and the end record.
	Bytes& header(int32_t root = 1, int32_t major = 1, int32_t minor = 0);
	Bytes& end() { return u8(11); }
	std::size_t size() const { return data_.size(); }
	const std::vector<uint8_t>& data() const { return data_; }

private:
	std::vector<uint8_t> data_;
};
