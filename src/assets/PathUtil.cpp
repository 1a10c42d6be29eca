/*
 * Builds asset paths from logical names and vets those names. The getters at the end supply a
 * folder and an editor extension to BuildAssetPath, which checks the name and then picks the root
 * by load mode. A refused name is logged and gives an empty path.
 */
#include "assets/PathUtil.h"

#include "assets/GameConfigs.h"
#include "platform/Log.h"

std::string PathUtil::NormalizePath(std::string_view path)
{
	std::string result(path);
	for (char& c : result)
		if (c == '\\')
			c = '/';
	return result;
}

std::string PathUtil::GetAssetBundleNameWithPath(std::string_view path, std::string_view root)
{
	std::string normalized = NormalizePath(path);
	const std::string prefix = std::string(root) + "/";
	const std::size_t at = normalized.find(prefix);
	if (at != std::string::npos)
		normalized.erase(at, prefix.size());
	return normalized;
}

void PathUtil::GetPanelkitResPathAndroid(std::string_view path, std::vector<std::string>& descList,
	std::vector<std::string>& resList)
{
	descList.clear();
	resList.clear();
	const std::string base = std::string(path) + "/android/Panelkit/";
	for (int i = 1; i <= 10; ++i) {
		// The zero is put in front of the number without padding, so the names run from "01" to
		// "09" and end with "010".
		const std::string number = "0" + std::to_string(i);
		resList.push_back(base + number + "_res_bundle.res");
		descList.push_back(base + number + "_desc_bundle.desc");
	}
}

bool PathUtil::IsSafeAssetName(std::string_view name)
{
	if (name.empty() || name.front() == '/')
		return false;
	for (char c : name)
		if (c == '\\' || c == ':' || c == '\0')
			return false;
	std::size_t start = 0;
	while (start <= name.size()) {
		std::size_t end = name.find('/', start);
		if (end == std::string_view::npos)
			end = name.size();
		// Only a whole segment is compared: "a/../b" is refused, while "a..b" passes.
		if (name.substr(start, end - start) == "..")
			return false;
		start = end + 1;
	}
	return true;
}

std::string PathUtil::ToLowerAscii(std::string_view text)
{
	std::string result(text);
	for (char& c : result)
		if (c >= 'A' && c <= 'Z')
			c = static_cast<char>(c - 'A' + 'a');
	return result;
}

std::string PathUtil::BuildAssetPath(AssetLoadMode mode, std::string_view folder, std::string_view name,
	std::string_view editorExtension)
{
	const std::string relative = std::string(folder) + std::string(name);
	// The folder starts with "/", so the name alone decides whether the path is
	// absolute; the ".." check runs on the whole, since some folders take the
	// name appended without a separator.
	if (!IsSafeAssetName(name) || !IsSafeAssetName(relative.substr(1))) {
		platform::Log::error("Asset", "refused asset name \"{0}\": names are relative paths without "
			"\"..\", \"\\\", \":\" or NUL", name);
		return {};
	}
	// With folder "/Voice/" and name "Click", bundle mode gives the bundle root plus
	// "/voice/click", and editor mode gives the GameRes path plus "/Voice/Click.mp3". Only the
	// relative part is lower-cased, so the content directory keeps its case.
	if (mode == AssetLoadMode::AssetBundler)
		return GameConfigs::StreamingAssetABRootPath() + ToLowerAscii(relative);
	return GameConfigs::GameResPath() + relative + std::string(editorExtension);
}

std::string PathUtil::GetUIPath(std::string_view name)
{
	return BuildAssetPath(GameConfigs::LoadAssetMode(), "/Prefabs/UI/", name, ".prefab");
}

std::string PathUtil::GetSpriteAtlasPath(std::string_view name)
{
	return BuildAssetPath(GameConfigs::LoadAssetMode(), "/Atlas/", name, ".spriteatlas");
}

std::string PathUtil::GetScriptableObjPath(std::string_view name)
{
	return BuildAssetPath(GameConfigs::LoadAssetMode(), "/Tile/", name, ".asset");
}

std::string PathUtil::GetUIResPath(std::string_view name)
{
	return BuildAssetPath(GameConfigs::LoadAssetMode(), "/Panelkit/", name, ".res");
}

std::string PathUtil::GetUIDescPath(std::string_view name)
{
	return BuildAssetPath(GameConfigs::LoadAssetMode(), "/Panelkit/", name, ".desc");
}

std::string PathUtil::GetAudioClipPath(std::string_view name)
{
	return BuildAssetPath(GameConfigs::LoadAssetMode(), "/Voice/", name, ".mp3");
}

std::string PathUtil::GetBgAtlasPath(std::string_view name)
{
	// The folder has no closing slash, so the name continues the file name: "1" gives
	// "/Atlas/BgAniSprite1" before lower-casing.
	return BuildAssetPath(GameConfigs::LoadAssetMode(), "/Atlas/BgAniSprite", name, ".spriteatlas");
}

std::string PathUtil::GetBgAniPrefabPath(std::string_view name)
{
	return BuildAssetPath(GameConfigs::LoadAssetMode(), "/BgAni/Prefab/", name, ".prefab");
}

std::string PathUtil::GetEffectPrefabPath(std::string_view name)
{
	return BuildAssetPath(GameConfigs::LoadAssetMode(), "/Effect/Prefab/", name, ".prefab");
}
