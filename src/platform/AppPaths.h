#pragma once

// Where the game keeps its files: the data folder (save file, preferences,
// analytics lines) and the content root (built tables, UI packages, art and
// sound). Both can be given on the command line; otherwise the data folder is
// $XDG_DATA_HOME/<game> (or ~/.local/share/<game>) and the content root is the
// "content" folder next to the program (or, in a build tree, next to its bin/).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AppPaths {
public:
	// The data folder, created when missing; nullopt with `error` set when
	// neither an override nor a usable home is there or it cannot be created.
	static std::optional<std::filesystem::path> dataFolder(std::string_view game,
		const std::optional<std::filesystem::path>& override, std::string& error);
	// The content root; not checked for existence.
	static std::filesystem::path contentRoot(const std::optional<std::filesystem::path>& override);
	// The folder holding the running program.
	static std::filesystem::path programFolder();
};

} // namespace platform
