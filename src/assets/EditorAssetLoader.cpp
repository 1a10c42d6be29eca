/*
 * Answers a request with null, the callback form within the call itself.
 */
#include "assets/EditorAssetLoader.h"

std::shared_ptr<const AssetData> EditorAssetLoader::LoadAsset(std::string_view, AssetType)
{
	return nullptr;
}

void EditorAssetLoader::LoadAssetAsync(std::string_view, AssetType, const Callback& done)
{
	if (done)
		done(nullptr);
}
