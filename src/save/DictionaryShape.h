#pragma once

// What a stored Dictionary<K,V> carries besides its pairs: its change counter
// and its bucket count. A bucket count of 0 is a dictionary that never held
// anything, stored without its pairs member; one emptied again keeps its
// buckets and stores an empty pairs array. Left at -1 they are those of a
// dictionary filled by adding its pairs one at a time.

#include <cstdint>

struct DictionaryShape {
	int32_t version = -1;
	int32_t hashSize = -1;

	// The bucket count after `count` adds (0 for none): the runtime's prime
	// growth, 3, 7, 17, 37, 89, ...
	static int32_t grownHashSize(int32_t count);
	// The smallest of the runtime's bucket primes not below `min`.
	static int32_t prime(int32_t min);
	// With every -1 replaced for a dictionary of `count` pairs.
	DictionaryShape resolved(int32_t count) const;
};
