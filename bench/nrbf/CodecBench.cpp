// Decoding and encoding the large serializer fixture (thousands of objects,
// over a megabyte). tools/nrbf/bench-vs-mono runs this next to the reference
// serializer on the same file and prints the ratio.

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Reads the fixture once, on the first call, and shares the bytes between both benchmarks, so disk
// time stays out of the timed loops. Decode parses them anew in each iteration; Encode parses them
// once up front and times only the writing of that graph.
const std::vector<uint8_t>& largeFixture()
{
	static const std::vector<uint8_t> bytes = [] {
		const char* override = std::getenv("AGENCY_NRBF_BENCH_FILE");
		std::string path = override ? override : std::string(AGENCY_FIXTURES_DIR) + "/nrbf/large.bin";
		std::ifstream in(path, std::ios::binary);
		return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}();
	return bytes;
}

void Decode(benchmark::State& state)
{
	const std::vector<uint8_t>& bytes = largeFixture();
	for (auto _ : state) {
		nrbf::ReadResult r = nrbf::Reader::read(bytes);
		// SkipWithError does not leave a range-for loop by itself, so the break is needed.
		if (!r.ok()) {
			state.SkipWithError(r.error->message.c_str());
			break;
		}
		benchmark::DoNotOptimize(r.graph.objects.data());
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void Encode(benchmark::State& state)
{
	const std::vector<uint8_t>& bytes = largeFixture();
	// Parsed outside the loop, so a reader failure ends this benchmark too, before anything is
	// timed.
	nrbf::ReadResult r = nrbf::Reader::read(bytes);
	if (!r.ok()) {
		state.SkipWithError(r.error->message.c_str());
		return;
	}
	for (auto _ : state) {
		nrbf::WriteResult w = nrbf::Writer::write(r.graph);
		benchmark::DoNotOptimize(w.bytes.data());
	}
	// Counts the size of the input file, not of the written bytes, so both benchmarks' rates rest
	// on the same measure.
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

} // namespace

BENCHMARK(Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(Encode)->Unit(benchmark::kMillisecond);
