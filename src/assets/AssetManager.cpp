/*
 * Serves assets by path from a cache that stands in front of two loaders, one of which is chosen
 * by LoadMode. LoadAsset looks in the cache, asks the loader on a miss and keeps a non-null result
 * through AddCache. Loading and FindCache are refused off the thread that built the manager,
 * because no lock is taken around the cache.
 */
#include "assets/AssetManager.h"

#include "assets/GameConfigs.h"
#include "platform/Log.h"

#include <cassert>

using platform::Log;

namespace {

std::string_view modeName(AssetLoadMode mode)
{
	switch (mode) {
	case AssetLoadMode::Editor: return "Editor";
	case AssetLoadMode::AssetBundler: return "AssetBundler";
	}
	return "Unknown";
}

} // namespace

AssetManager::AssetManager()
	: ownerThread(std::this_thread::get_id())
{
	// Entry times are seconds since construction on the steady clock, so setting the system time
	// does not shift them.
	const auto start = std::chrono::steady_clock::now();
	clock = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
	InitMode(AssetLoadMode::AssetBundler, 10, 9);
}

// Both loaders are built anew with the paths GameConfigs gives at this moment; a content directory
// set later needs another call to reach the bundle loader's constructor. Cached assets stay.
void AssetManager::InitMode(AssetLoadMode mode, float newDuration, float newStayTime)
{
	LoadMode = mode;
	duration = newDuration;
	cacheStayTime = newStayTime;
	editorLoader = std::make_unique<EditorAssetLoader>();
	bundleLoader = std::make_unique<AssetBundleLoader>(GameConfigs::StreamingAssetABRootPath(),
		GameConfigs::StreamingAssetManifestPath());
	Log::info("Asset", "[AssetManager]初始化 当前加载模式:{0} 定时清理缓冲间隔:{1}s", modeName(mode), duration);
}

bool AssetManager::OnOwnerThread(std::string_view operation) const
{
	const bool owner = std::this_thread::get_id() == ownerThread;
	// Stops a debug build at once; with NDEBUG the error is logged and the caller returns null.
	assert(owner && "AssetManager is main-thread only: hand the request to the main thread for the next frame");
	if (!owner)
		Log::error("Asset", "[AssetManager]{0} called off the main thread; refused", operation);
	return owner;
}

std::shared_ptr<const AssetData> AssetManager::LoadAsset(std::string_view path, AssetType type)
{
	if (!OnOwnerThread("LoadAsset"))
		return nullptr;
	const std::string key(path);
	if (CacheDataInfo* cached = cache.find(key)) {
		// A hit renews the time even when the type then differs. A differing type answers null
		// without asking the loader, since entries are keyed by path alone.
		cached->StartTick = clock();
		if (type == AssetType::Any || cached->CacheObj->type == type)
			return cached->CacheObj;
		return nullptr;
	}
	std::shared_ptr<const AssetData> asset;
	switch (LoadMode) {
	case AssetLoadMode::Editor: asset = editorLoader->LoadAsset(path, type); break;
	case AssetLoadMode::AssetBundler: asset = bundleLoader->LoadAsset(path, type); break;
	}
	// Misses are not stored, so the next request for the path tries the loader again.
	if (asset)
		AddCache(key, asset);
	return asset;
}

void AssetManager::LoadAssetAsync(std::string_view path, AssetType type, const IAssetLoader::Callback& done)
{
	std::shared_ptr<const AssetData> asset = LoadAsset(path, type);
	if (done)
		done(std::move(asset));
}

void AssetManager::AddCache(const std::string& path, std::shared_ptr<const AssetData> asset)
{
	Log::info("Asset", "[AssetManager]加入缓存:{0}", path);
	if (CacheDataInfo* existing = cache.find(path)) {
		existing->StartTick = clock();
		return;
	}
	CacheDataInfo info;
	info.StartTick = clock();
	info.CacheObj = std::move(asset);
	info.CacheName = path;
	cache.insert(path, std::move(info));
}

const CacheDataInfo* AssetManager::FindCache(std::string_view path) const
{
	if (!OnOwnerThread("FindCache"))
		return nullptr;
	return cache.find(std::string(path));
}

std::size_t AssetManager::CacheCount() const
{
	return cache.size();
}

void AssetManager::SetClock(Clock newClock)
{
	// An empty function is ignored, which keeps clock callable.
	if (newClock)
		clock = std::move(newClock);
}
