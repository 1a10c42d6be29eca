#pragma once

// Where a UI package's files come from: the description and resource bundle
// pair in the game, a folder of the source tree in tests and development.
// Names are plain file names inside the package ("TopBar.json",
// "btn_green.png"); anything that could leave the package (absolute paths,
// "..", "\\", ":", NUL) is refused by every source.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

class ResourceSource {
public:
	virtual ~ResourceSource() = default;

	// The file's bytes, or nothing when it is missing or the name is unsafe.
	virtual std::optional<std::vector<uint8_t>> read(std::string_view name) const = 0;
	// Every file name of the package.
	virtual std::vector<std::string> list() const = 0;
	// A way to read the same file again later, holding whatever it needs to outlive this source;
	// empty (the default) when the source cannot, and then its readers keep the bytes they read.
	using Reader = std::function<std::optional<std::vector<uint8_t>>()>;
	virtual Reader reader(std::string_view name) const;

	// Whether a name stays inside the package.
	static bool safeName(std::string_view name);
};

class DirectorySource : public ResourceSource {
public:
	explicit DirectorySource(std::filesystem::path folder);

	std::optional<std::vector<uint8_t>> read(std::string_view name) const override;
	std::vector<std::string> list() const override;

private:
	std::filesystem::path folder;
};

// Files held in memory (tests, and bundles read by the asset manager).
class MemorySource : public ResourceSource {
public:
	void add(std::string name, std::vector<uint8_t> bytes);
	void add(std::string name, std::string_view text);

	std::optional<std::vector<uint8_t>> read(std::string_view name) const override;
	std::vector<std::string> list() const override;

private:
	std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
};

} // namespace toolkit
