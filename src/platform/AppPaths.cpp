#include "platform/AppPaths.h"

#include <cstdlib>

namespace platform {

std::optional<std::filesystem::path> AppPaths::dataFolder(std::string_view game,
	const std::optional<std::filesystem::path>& override, std::string& error)
{
	std::filesystem::path folder;
	if (override) {
		folder = *override;
	} else {
		// The XDG base directory rules say a relative XDG_DATA_HOME is to be ignored.
		const char* xdg = std::getenv("XDG_DATA_HOME");
		const char* home = std::getenv("HOME");
		if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
			folder = std::filesystem::path(xdg) / game;
		else if (home && *home)
			folder = std::filesystem::path(home) / ".local" / "share" / game;
		else {
			error = "no data folder: set HOME or XDG_DATA_HOME, or pass --data-dir";
			return std::nullopt;
		}
	}
	std::error_code code;
	std::filesystem::create_directories(folder, code);
	if (code || !std::filesystem::is_directory(folder)) {
		error = "cannot use data folder " + folder.string() + (code ? ": " + code.message() : "");
		return std::nullopt;
	}
	return folder;
}

std::filesystem::path AppPaths::contentRoot(const std::optional<std::filesystem::path>& override)
{
	if (override)
		return *override;
	// An installed game keeps its content beside the program; a build tree
	// keeps the programs in build/bin and the content in build/content.
	const std::filesystem::path beside = programFolder() / "content";
	std::error_code code;
	if (std::filesystem::is_directory(beside, code))
		return beside;
	const std::filesystem::path buildTree = programFolder().parent_path() / "content";
	if (std::filesystem::is_directory(buildTree, code))
		return buildTree;
	return beside;
}

std::filesystem::path AppPaths::programFolder()
{
	std::error_code code;
	auto self = std::filesystem::read_symlink("/proc/self/exe", code);
	if (code)
		return std::filesystem::current_path();
	return self.parent_path();
}

} // namespace platform
