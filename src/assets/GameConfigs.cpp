/*
 * Keeps the asset settings in file-wide variables and builds the paths from them on each call. A
 * setter therefore changes the paths asked for afterwards, but not those already handed out. No
 * lock guards the variables.
 */
#include "assets/GameConfigs.h"

#include <filesystem>
#include <system_error>

namespace {

std::string contentDirectory = ".";
std::string dataDirectory = ".";
AssetLoadMode loadMode = AssetLoadMode::AssetBundler;

} // namespace

AssetLoadMode GameConfigs::LoadAssetMode()
{
	return loadMode;
}

std::string_view GameConfigs::CurPlatformName()
{
	return "android";
}

std::string GameConfigs::StreamingAssetABRootPath()
{
	return contentDirectory + "/" + std::string(CurPlatformName());
}

std::string GameConfigs::StreamingAssetManifestPath()
{
	return contentDirectory + "/" + std::string(CurPlatformName()) + "/" + std::string(CurPlatformName());
}

std::string GameConfigs::GameResPath()
{
	return dataDirectory + "/GameRes";
}

std::string GameConfigs::GameResExportPath()
{
	return contentDirectory + "/" + std::string(CurPlatformName());
}

void GameConfigs::SetContentDirectory(std::string directory)
{
	// Trailing slashes go because the path getters add their own: "out//" becomes "out". The size
	// test keeps a lone "/" from becoming empty.
	while (directory.size() > 1 && directory.back() == '/')
		directory.pop_back();
	contentDirectory = std::move(directory);
}

void GameConfigs::SetDataDirectory(std::string directory)
{
	while (directory.size() > 1 && directory.back() == '/')
		directory.pop_back();
	dataDirectory = std::move(directory);
}

void GameConfigs::SetLoadAssetMode(AssetLoadMode mode)
{
	loadMode = mode;
}

const std::string& GameConfigs::ContentDirectory()
{
	return contentDirectory;
}

std::string GameConfigs::FindContentRoot(const std::string& binaryDirectory)
{
	namespace fs = std::filesystem;
	std::error_code ec;
	// The first candidate that holds the manifest file wins, so "content" beside the binary goes
	// before the one a level up.
	for (const fs::path& candidate : {fs::path(binaryDirectory) / "content", fs::path(binaryDirectory) / ".." / "content"}) {
		if (fs::is_regular_file(candidate / "android" / "android", ec))
			return fs::weakly_canonical(candidate, ec).string();
	}
	return {};
}
