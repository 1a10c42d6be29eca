/*
 * Sorts files into kinds by the lower-cased text after the last dot, and gives the kinds their
 * display names. An extension outside the three lists falls back to Data.
 */
#include "assets/AssetType.h"

#include "assets/PathUtil.h"

#include <array>
#include <string>

namespace {

bool extensionIn(std::string_view extension, std::initializer_list<std::string_view> list)
{
	for (std::string_view item : list)
		if (extension == item)
			return true;
	return false;
}

} // namespace

AssetType AssetTypeOfFile(std::string_view fileName)
{
	const std::size_t slash = fileName.rfind('/');
	// Dots in folder names must not count, so only the part after the last slash is searched:
	// "v1.2/readme" has no extension and is Data.
	const std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
	const std::size_t dot = base.rfind('.');
	if (dot == std::string_view::npos)
		return AssetType::Data;
	const std::string extension = PathUtil::ToLowerAscii(base.substr(dot + 1));
	if (extensionIn(extension, {"png", "jpg", "jpeg", "webp", "bmp", "gif"}))
		return AssetType::Picture;
	if (extensionIn(extension, {"mp3", "ogg", "wav"}))
		return AssetType::Sound;
	if (extensionIn(extension, {"txt", "tsv", "csv", "json", "xml", "desc", "ini", "yaml", "yml"}))
		return AssetType::Text;
	return AssetType::Data;
}

std::string_view AssetTypeName(AssetType type)
{
	switch (type) {
	case AssetType::Any: return "any";
	case AssetType::Picture: return "picture";
	case AssetType::Sound: return "sound";
	case AssetType::Text: return "text";
	case AssetType::Data: return "data";
	}
	// Reached only by a value outside the enum.
	return "data";
}
