/*
 * Turns an asset path into an AssetData holding copies of the files in its bundle. LoadAsset
 * checks the path, makes sure a manifest is present, opens the dependencies and keeps them, then
 * opens the target, picks its main entry by name and copies everything out. Bundles are shared
 * pointers: those in the dependency table stay open with the loader, while another target closes
 * when the call returns. Failures are logged and come back as null.
 */
#include "assets/AssetBundleLoader.h"

#include "assets/PathUtil.h"
#include "platform/Log.h"

using platform::Log;

// Both paths are normalized once, so that later prefix checks and table keys compare like with
// like.
AssetBundleLoader::AssetBundleLoader(std::string assetRootPath, std::string mainfastPath)
	: assetRootPath(PathUtil::NormalizePath(assetRootPath)), mainfastPath(PathUtil::NormalizePath(mainfastPath))
{
}

bool AssetBundleLoader::LoadManifest()
{
	if (manifest)
		return true;
	Log::info("Asset", "[AssetBundle]加载manifest:{0}", mainfastPath);
	std::string error;
	const std::unique_ptr<AssetBundle> bundle = AssetBundle::Open(mainfastPath, &error);
	std::optional<std::vector<uint8_t>> bytes;
	if (bundle)
		bytes = bundle->Read(AssetBundleManifest::kAssetName);
	// Open and Parse write their own reasons into error; a missing entry has none, so it is
	// supplied here.
	if (bundle && !bytes)
		error = "the manifest bundle has no entry AssetBundleManifest";
	std::optional<AssetBundleManifest> parsed;
	if (bytes)
		parsed = AssetBundleManifest::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
	// Without a manifest nothing knows the dependencies; loading every bundle on
	// its own still shows most of the game, which beats showing none of it.
	if (!parsed) {
		Log::error("Asset", "[AssetBundle]no usable manifest ({0}); bundles load without dependencies", error);
		manifest = AssetBundleManifest();
		return false;
	}
	manifest = std::move(*parsed);
	return true;
}

// A held dependency is handed out again without reopening or counting. A freshly opened bundle is
// not stored here: it closes with the caller's last pointer unless the caller keeps it.
std::shared_ptr<AssetBundle> AssetBundleLoader::OpenBundle(const std::string& bundlePath)
{
	const auto held = dependencyBundles.find(bundlePath);
	if (held != dependencyBundles.end())
		return held->second;
	std::string error;
	std::shared_ptr<AssetBundle> bundle = AssetBundle::Open(bundlePath, &error);
	if (!bundle) {
		Log::warning("Asset", "[AssetBundle]{0}", error);
		return nullptr;
	}
	++openCounts[bundlePath];
	return bundle;
}

std::shared_ptr<const AssetData> AssetBundleLoader::LoadAsset(std::string_view requested, AssetType type)
{
	const std::string path = PathUtil::NormalizePath(requested);
	Log::info("Asset", "[LoadAsset]: {0}", path);
	// The closing slash makes the test match whole folders: with the root "data", the path
	// "data2/x" is refused.
	const std::string rootPrefix = assetRootPath + "/";
	if (path.compare(0, rootPrefix.size(), rootPrefix) != 0 || !PathUtil::IsSafeAssetName(path.substr(rootPrefix.size()))) {
		Log::error("Asset", "[LoadAsset]refused {0}: not a bundle below {1}", path, assetRootPath);
		return nullptr;
	}
	const std::string bundleName = PathUtil::GetAssetBundleNameWithPath(path, assetRootPath);

	// The result can be ignored, because manifest holds a value after this call either way.
	LoadManifest();
	for (const std::string& dependency : manifest->GetAllDependencies(bundleName)) {
		const std::string dependencyPath = assetRootPath + "/" + dependency;
		Log::info("Asset", "[AssetBundle]加载依赖资源: {0}", dependencyPath);
		if (AlreadyLoad.count(dependencyPath))
			continue;
		// Recorded only once it is open, so a dependency that was missing is
		// tried again by the next asset that needs it.
		if (std::shared_ptr<AssetBundle> bundle = OpenBundle(dependencyPath)) {
			AlreadyLoad.insert(dependencyPath);
			// A dependency that fails to open is only logged, and the target is still tried.
			dependencyBundles[dependencyPath] = std::move(bundle);
		}
	}

	Log::info("Asset", "[AssetBundle]加载目标资源: {0}", path);
	// Held by the dependency table when it is one, so it outlives this call.
	const std::shared_ptr<AssetBundle> bundle = OpenBundle(path);
	if (!bundle)
		return nullptr;
	// Takes the last path part without its final extension: "ui/shop.ab" gives "shop". A name
	// whose only dot comes first, such as ".ab", stays whole rather than becoming empty.
	const std::size_t slash = bundleName.rfind('/');
	std::string stem = slash == std::string::npos ? bundleName : bundleName.substr(slash + 1);
	if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0)
		stem.erase(dot);
	const std::string entry = bundle->FindByStem(stem);
	if (entry.empty()) {
		Log::warning("Asset", "[AssetBundle]{0} holds no asset named {1}", path, stem);
		return nullptr;
	}
	// The kind comes from the entry's file name, and it is checked before any contents are read.
	const AssetType found = AssetTypeOfFile(entry);
	if (type != AssetType::Any && type != found) {
		Log::warning("Asset", "[AssetBundle]{0} is a {1}, not a {2}", path, AssetTypeName(found), AssetTypeName(type));
		return nullptr;
	}
	auto asset = std::make_shared<AssetData>();
	asset->name = entry;
	asset->type = found;
	// The main entry goes into bytes and the others into files under their entry names. An
	// unreadable side file is skipped with a warning, but without the main entry there is no
	// asset.
	for (const std::string& name : bundle->Names()) {
		std::optional<std::vector<uint8_t>> bytes = bundle->Read(name);
		if (!bytes) {
			Log::warning("Asset", "[AssetBundle]{0}: entry {1} is unreadable", path, name);
			if (name == entry)
				return nullptr;
			continue;
		}
		if (name == entry)
			asset->bytes = std::move(*bytes);
		else
			asset->files[name] = std::move(*bytes);
	}
	return asset;
}

// The load finishes within this call, and done runs before it returns, on the same thread. A
// failed load passes null to done; an empty callback is allowed.
void AssetBundleLoader::LoadAssetAsync(std::string_view path, AssetType type, const Callback& done)
{
	std::shared_ptr<const AssetData> asset = LoadAsset(path, type);
	if (done)
		done(std::move(asset));
}

// The pointer is borrowed: the dependency table keeps ownership. A bundle opened only as a target
// is not found here.
const AssetBundle* AssetBundleLoader::FindOpenBundle(const std::string& bundlePath) const
{
	const auto found = dependencyBundles.find(bundlePath);
	return found == dependencyBundles.end() ? nullptr : found->second.get();
}

// Only successful opens are counted, so a path that always failed gives 0, as does an unknown one.
int AssetBundleLoader::TimesOpened(const std::string& bundlePath) const
{
	const auto found = openCounts.find(bundlePath);
	return found == openCounts.end() ? 0 : found->second;
}
