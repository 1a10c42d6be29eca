#pragma once

// Loads assets out of the content bundles below the asset root. Each asset has
// a bundle of its own at its path; before it is opened, the bundles the
// manifest names as its dependencies are opened and stay open for the rest of
// the run (their files are what the asset's description refers to). The
// target bundle is closed again once its files are copied out, unless it is
// itself held open as a dependency: opening is idempotent, and a bundle held
// as a dependency is never closed.
//
// A missing manifest is logged once and the bundles are treated as having no
// dependencies. Paths must lie below the asset root and name a safe relative
// bundle; anything else is refused.

#include "assets/AssetBundle.h"
#include "assets/AssetBundleManifest.h"
#include "assets/IAssetLoader.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

class AssetBundleLoader : public IAssetLoader {
public:
	AssetBundleLoader(std::string assetRootPath, std::string mainfastPath);

	std::shared_ptr<const AssetData> LoadAsset(std::string_view path, AssetType type) override;
	void LoadAssetAsync(std::string_view path, AssetType type, const Callback& done) override;

	// Loads the manifest once; false when there is none (or it is damaged), in
	// which case an empty manifest stands in.
	bool LoadManifest();

	// The bundles held open as dependencies, by path.
	const AssetBundle* FindOpenBundle(const std::string& bundlePath) const;
	// How many times the bundle file at `bundlePath` was opened this run.
	int TimesOpened(const std::string& bundlePath) const;

public:
	std::string assetRootPath;
	std::string mainfastPath;
	std::optional<AssetBundleManifest> manifest;
	// Dependency bundles already opened; they stay open.
	std::set<std::string> AlreadyLoad;

private:
	std::shared_ptr<AssetBundle> OpenBundle(const std::string& bundlePath);

private:
	std::map<std::string, std::shared_ptr<AssetBundle>> dependencyBundles;
	std::map<std::string, int> openCounts;
};
