/*
 * Supplies the id that analytics events are filed under. A stored value is used if it has the
 * exact form newId produces; otherwise a new id is made, written back and returned.
 */
#include "ads/AnalyticsAccount.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace {

std::string newId()
{
	// 128 bits from the system's entropy source.
	std::random_device entropy;
	static constexpr char kHex[] = "0123456789abcdef";
	std::string id;
	id.reserve(32);
	for (int word = 0; word < 4; ++word) {
		// Takes eight digits from 32 bits, lowest nibble first: 0x1a becomes "a1000000". Four
		// words give the 32 digits isValid expects.
		uint32_t bits = entropy();
		for (int nibble = 0; nibble < 8; ++nibble, bits >>= 4)
			id.push_back(kHex[bits & 0xf]);
	}
	return id;
}

} // namespace

bool AnalyticsAccount::isValid(std::string_view id)
{
	return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string AnalyticsAccount::load(const ReadPreference& read, const WritePreference& write)
{
	if (read) {
		const auto stored = read(kPreferenceKey);
		if (stored && isValid(*stored))
			return *stored;
	}
	std::string id = newId();
	// Without a writer the id is still returned, but the next load makes a different one.
	if (write)
		write(kPreferenceKey, id);
	return id;
}
