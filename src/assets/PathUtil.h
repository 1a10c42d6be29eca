#pragma once

// Turns logical asset names into bundle paths, and guards that step.
//
// Names reach these builders from tables, saves and code ("click_sound",
// "Hero_G/hero_1001"). A name is only ever a relative path below the asset
// root: absolute names, ".." segments, back slashes, drive colons and NUL are
// refused (the builder returns an empty path, which loads nothing), so no
// table row or save can make the game open a file outside its content. In
// bundle mode the folder and name are lower-cased with ASCII rules only, so
// the result never depends on the machine's locale.

#include "assets/AssetLoadMode.h"

#include <string>
#include <string_view>
#include <vector>

class PathUtil {
public:
	// Every "\" becomes "/".
	static std::string NormalizePath(std::string_view path);
	// The normalised path with the first occurrence of root + "/" removed: the
	// bundle's name relative to the root.
	static std::string GetAssetBundleNameWithPath(std::string_view path, std::string_view root);
	// The ten UI package bundle paths below `path` (the content directory), in
	// package order: "0" + i + "_desc_bundle.desc" and "0" + i + "_res_bundle.res".
	static void GetPanelkitResPathAndroid(std::string_view path, std::vector<std::string>& descList,
		std::vector<std::string>& resList);

	// The asset path builders; empty when the name is refused.
	static std::string GetUIPath(std::string_view name);
	static std::string GetSpriteAtlasPath(std::string_view name);
	static std::string GetScriptableObjPath(std::string_view name);
	static std::string GetUIResPath(std::string_view name);
	static std::string GetUIDescPath(std::string_view name);
	static std::string GetAudioClipPath(std::string_view name);
	static std::string GetBgAtlasPath(std::string_view name);
	static std::string GetBgAniPrefabPath(std::string_view name);
	static std::string GetEffectPrefabPath(std::string_view name);

	// The common builder: asset root + folder + name (lower-cased in bundle
	// mode, with `editorExtension` appended in editor mode).
	static std::string BuildAssetPath(AssetLoadMode mode, std::string_view folder, std::string_view name,
		std::string_view editorExtension);

	// Whether `name` is a relative path that stays below the root it is
	// appended to: not empty, no leading "/", no "\", ":" or NUL, no ".." segment.
	static bool IsSafeAssetName(std::string_view name);
	// A-Z to a-z; every other byte (UTF-8 included) unchanged.
	static std::string ToLowerAscii(std::string_view text);
};
