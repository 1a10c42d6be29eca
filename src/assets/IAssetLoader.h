#pragma once

// What the asset manager asks of a loader: the asset at a path, of a kind,
// now or through a callback. A miss is a null pointer, never an exception.

#include "assets/AssetData.h"
#include "assets/AssetType.h"

#include <functional>
#include <memory>
#include <string_view>

class IAssetLoader {
public:
	using Callback = std::function<void(std::shared_ptr<const AssetData>)>;

	virtual ~IAssetLoader() = default;
	virtual std::shared_ptr<const AssetData> LoadAsset(std::string_view path, AssetType type) = 0;
	// Bundles are local files, so the "asynchronous" variant answers within the
	// call; callers still must not rely on that.
	virtual void LoadAssetAsync(std::string_view path, AssetType type, const Callback& done) = 0;
};
