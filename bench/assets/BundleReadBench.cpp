// What the start pays for the content bundles: opening the twenty UI bundles, and reading every
// entry of them as the ten UI packages' load does (their layouts and their pictures' bytes).

#include "assets/AssetBundle.h"
#include "assets/PathUtil.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> BundlePaths()
{
	std::vector<std::string> desc;
	std::vector<std::string> res;
	PathUtil::GetPanelkitResPathAndroid(std::string(AGENCY_BINARY_DIR) + "/content", desc, res);
	std::vector<std::string> all;
	for (std::size_t i = 0; i < res.size(); ++i) {
		all.push_back(desc[i]);
		all.push_back(res[i]);
	}
	return all;
}

void OpenTheUiBundles(benchmark::State& state)
{
	const std::vector<std::string> paths = BundlePaths();
	for (auto _ : state) {
		for (const std::string& path : paths) {
			auto bundle = AssetBundle::Open(path);
			if (!bundle) {
				state.SkipWithError(("no bundle " + path).c_str());
				return;
			}
			benchmark::DoNotOptimize(bundle);
		}
	}
}
BENCHMARK(OpenTheUiBundles)->Unit(benchmark::kMillisecond);

void ReadEveryEntryOfTheUiBundles(benchmark::State& state)
{
	std::vector<std::unique_ptr<AssetBundle>> bundles;
	for (const std::string& path : BundlePaths())
		if (auto bundle = AssetBundle::Open(path))
			bundles.push_back(std::move(bundle));
	int64_t bytes = 0;
	for (auto _ : state) {
		for (const auto& bundle : bundles) {
			for (const std::string& name : bundle->Names()) {
				auto read = bundle->Read(name);
				if (!read) {
					state.SkipWithError(("unreadable " + name).c_str());
					return;
				}
				bytes += static_cast<int64_t>(read->size());
				benchmark::DoNotOptimize(read->data());
			}
		}
	}
	state.SetBytesProcessed(bytes);
}
BENCHMARK(ReadEveryEntryOfTheUiBundles)->Unit(benchmark::kMillisecond);

} // namespace
