#pragma once

// The game's asset loader: hands out assets by path and keeps every asset it
// loaded in a cache for the rest of the run, so each bundle is read once.
// Requests go to the loader of the current mode (bundles in the shipped game).
//
// The cache is main-thread only: it is made on the main thread and every
// call must come from that thread (asserted; a release build refuses the call
// with an error instead). Work on other threads should hand its request to the
// main thread for the next frame.
//
// In the running game it is the scene-side singleton named "AssetManager";
// tests may also make one of their own.

#include "core/SceneSingleton.h"

#include "assets/AssetBundleLoader.h"
#include "assets/AssetLoadMode.h"
#include "assets/CacheDataInfo.h"
#include "assets/EditorAssetLoader.h"
#include "platform/OrderedMap.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

class AssetManager : public SceneSingleton<AssetManager> {
public:
	static constexpr std::string_view kName = "AssetManager";

	using Clock = std::function<double()>;

	// Made in bundle mode with the clean-up interval 10 s and stay time 9 s,
	// from the roots GameConfigs holds at that moment.
	AssetManager();

	// Sets the mode and makes both loaders afresh.
	void InitMode(AssetLoadMode mode, float duration, float cacheStayTime);

	// The asset at `path` of kind `type` (cached), or null.
	std::shared_ptr<const AssetData> LoadAsset(std::string_view path, AssetType type = AssetType::Any);
	void LoadAssetAsync(std::string_view path, AssetType type, const IAssetLoader::Callback& done);

	// The cache entry for `path`, or null.
	const CacheDataInfo* FindCache(std::string_view path) const;
	std::size_t CacheCount() const;

	// The bundle loader (for the bundles it holds open, and diagnostics).
	AssetBundleLoader* BundleLoader() { return bundleLoader.get(); }
	// Replaces the time source used for StartTick (tests, the engine's clock).
	void SetClock(Clock clock);

public:
	AssetLoadMode LoadMode = AssetLoadMode::AssetBundler;
	float duration = 10;
	float cacheStayTime = 9;

private:
	bool OnOwnerThread(std::string_view operation) const;
	void AddCache(const std::string& path, std::shared_ptr<const AssetData> asset);

private:
	std::unique_ptr<EditorAssetLoader> editorLoader;
	std::unique_ptr<AssetBundleLoader> bundleLoader;
	platform::OrderedMap<std::string, CacheDataInfo> cache;
	Clock clock;
	std::thread::id ownerThread;
};
