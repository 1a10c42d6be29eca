#include "assets/ResourceManager.h"

#include "assets/GameConfigs.h"

#include "assets/PathUtil.h"
#include "platform/Log.h"

using platform::Log;

void ResourceManager::OnSingletonCreate()
{
	startRoutine(LoadAtStart(), "LoadUIBundles");
}

// The windows are built from the packages, so the bundles open before the
// window framework's preload, and one frame after creation so that every
// other start-up singleton exists by then. A missing bundle is logged by the
// loader and leaves its slot empty; the windows that need it report it.
platform::Routine ResourceManager::LoadAtStart()
{
	co_await platform::NextFrame();
	LoadUIBundles(GameConfigs::ContentDirectory());
	PreloadPanels([] {});
}

int ResourceManager::PackageIndex(std::string_view packageName)
{
	for (std::size_t i = 0; i < kPackageNames.size(); ++i)
		if (kPackageNames[i] == packageName)
			return static_cast<int>(i) + 1;
	return 0;
}

bool ResourceManager::LoadUIBundles(const std::string& contentDirectory)
{
	std::vector<std::string> descList;
	std::vector<std::string> resList;
	PathUtil::GetPanelkitResPathAndroid(contentDirectory, descList, resList);
	// Loading again keeps every bundle already open (the windows built from it
	// hold on to its files) and only retries the slots that failed.
	UIResAB.resize(resList.size());
	UIDesAB.resize(descList.size());
	bool all = true;
	auto open = [&all](std::shared_ptr<AssetBundle>& slot, const std::string& path) {
		if (slot)
			return;
		std::string error;
		slot = AssetBundle::Open(path, &error);
		if (!slot) {
			Log::error("Asset", "[ResourceManager]{0}", error);
			all = false;
		}
	};
	for (std::size_t i = 0; i < resList.size(); ++i) {
		open(UIResAB[i], resList[i]);
		open(UIDesAB[i], descList[i]);
	}
	return all;
}

void ResourceManager::PreloadPanels(const std::function<void()>& initPanel)
{
	isPreLoad = true;
	if (initPanel)
		initPanel();
	isUILoadOk = true;
	isPreLoad = false;
}

const AssetBundle* ResourceManager::DescBundle(int index) const
{
	if (index < 1 || index > static_cast<int>(UIDesAB.size()))
		return nullptr;
	return UIDesAB[static_cast<std::size_t>(index - 1)].get();
}

const AssetBundle* ResourceManager::ResBundle(int index) const
{
	if (index < 1 || index > static_cast<int>(UIResAB.size()))
		return nullptr;
	return UIResAB[static_cast<std::size_t>(index - 1)].get();
}

std::optional<std::vector<uint8_t>> ResourceManager::ReadPackageFile(std::string_view packageName,
	std::string_view fileName) const
{
	const int index = PackageIndex(packageName);
	if (index == 0 || !PathUtil::IsSafeAssetName(fileName)) {
		Log::warning("Asset", "[ResourceManager]refused package file {0}/{1}", packageName, fileName);
		return std::nullopt;
	}
	for (const AssetBundle* bundle : {DescBundle(index), ResBundle(index)}) {
		if (bundle && bundle->Contains(fileName))
			return bundle->Read(fileName);
	}
	return std::nullopt;
}

std::vector<std::string> ResourceManager::PackageFileNames(std::string_view packageName) const
{
	std::vector<std::string> names;
	const int index = PackageIndex(packageName);
	for (const AssetBundle* bundle : {DescBundle(index), ResBundle(index)}) {
		if (!bundle)
			continue;
		for (std::string& name : bundle->Names())
			names.push_back(std::move(name));
	}
	return names;
}

ResourceManager::ResourceSource ResourceManager::MakeResourceSource() const
{
	return [this](std::string_view packageName, std::string_view fileName) {
		return ReadPackageFile(packageName, fileName);
	};
}
