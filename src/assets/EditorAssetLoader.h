#pragma once

// The loader of editor mode. The shipped game has no editor asset database, so
// it loads nothing and answers none.

#include "assets/IAssetLoader.h"

class EditorAssetLoader : public IAssetLoader {
public:
	std::shared_ptr<const AssetData> LoadAsset(std::string_view path, AssetType type) override;
	void LoadAssetAsync(std::string_view path, AssetType type, const Callback& done) override;
};
