#include "save/DictionaryShape.h"

#include <cmath>
#include <iterator>

namespace {

// The runtime's table of bucket counts; past it, primes are searched.
constexpr int32_t kPrimes[] = {3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353, 431, 521,
	631, 761, 919, 1103, 1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103, 12143, 14591, 17519,
	21023, 25229, 30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363, 156437, 187751, 225307, 270371,
	324449, 389357, 467237, 560689, 672827, 807403, 968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249,
	3471899, 4166287, 4999559, 5999471, 7199369};
constexpr int32_t kHashPrime = 101;

bool isPrime(int32_t candidate)
{
	if ((candidate & 1) == 0)
		return candidate == 2;
	int32_t limit = static_cast<int32_t>(std::sqrt(static_cast<double>(candidate)));
	for (int32_t divisor = 3; divisor <= limit; divisor += 2)
		if (candidate % divisor == 0)
			return false;
	return true;
}

} // namespace

int32_t DictionaryShape::prime(int32_t min)
{
	for (int32_t p : kPrimes)
		if (p >= min)
			return p;
	for (int32_t i = min | 1; i < 0x7FFFFFFF; i += 2)
		if (isPrime(i) && (i - 1) % kHashPrime != 0)
			return i;
	return min;
}

int32_t DictionaryShape::grownHashSize(int32_t count)
{
	if (count <= 0)
		return 0;
	// The first add makes 3 buckets; an add that finds the entries full grows
	// them to the first prime of twice the count.
	int32_t size = prime(0);
	while (size < count)
		size = prime(2 * size);
	return size;
}

DictionaryShape DictionaryShape::resolved(int32_t count) const
{
	DictionaryShape out = *this;
	if (out.hashSize < 0 || (count > 0 && out.hashSize < count))
		out.hashSize = grownHashSize(count);
	if (out.version < 0)
		out.version = count;
	return out;
}
