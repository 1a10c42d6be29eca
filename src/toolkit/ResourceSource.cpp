/*
 * Supplies package files by name from a folder on disk or from memory. Both sources put a name
 * through the same check before reading, and both report a failed read as an empty optional. Names
 * use forward slashes and are relative to the source, so what `list` returns can be passed back to
 * `read`.
 */
#include "toolkit/ResourceSource.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace toolkit {

// By default a source offers no way to read again, and the empty reader makes `Package::load` hold
// the bytes itself.
ResourceSource::Reader ResourceSource::reader(std::string_view) const
{
	return {};
}

bool ResourceSource::safeName(std::string_view name)
{
	if (name.empty() || name.size() > 255)
		return false;
	if (name.front() == '/' || name.front() == '.')
		return false;
	for (char c : name) {
		// Without the cast, UTF-8 bytes above 0x7F would be negative where char is signed and
		// would be refused as control characters.
		if (c == '\0' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20)
			return false;
	}
	// Sub-folders are allowed, parent steps are not.
	std::size_t start = 0;
	// The test includes equality so that a trailing slash is caught: for "a/" the second round
	// starts at 2, the size, and finds an empty part.
	while (start <= name.size()) {
		std::size_t slash = name.find('/', start);
		std::string_view part = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
		if (part.empty() || part == "." || part == "..")
			return false;
		if (slash == std::string_view::npos)
			break;
		start = slash + 1;
	}
	return true;
}

DirectorySource::DirectorySource(std::filesystem::path folder) : folder(std::move(folder))
{
}

std::optional<std::vector<uint8_t>> DirectorySource::read(std::string_view name) const
{
	if (!safeName(name))
		return std::nullopt;
	std::ifstream in(folder / std::filesystem::path(std::string(name)), std::ios::binary);
	if (!in)
		return std::nullopt;
	// The extra parentheses around the first argument keep this from being parsed as a function
	// declaration.
	std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	return bytes;
}

std::vector<std::string> DirectorySource::list() const
{
	std::vector<std::string> names;
	std::error_code ec;
	// Errors go into `ec` and end the walk, so a folder that does not exist gives an empty list.
	for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
		 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
		if (!it->is_regular_file())
			continue;
		names.push_back(std::filesystem::relative(it->path(), folder).generic_string());
	}
	// Directory order is unspecified; sorting makes packages load, and report their first fault,
	// in the same order each time.
	std::sort(names.begin(), names.end());
	return names;
}

void MemorySource::add(std::string name, std::vector<uint8_t> bytes)
{
	files.emplace_back(std::move(name), std::move(bytes));
}

void MemorySource::add(std::string name, std::string_view text)
{
	files.emplace_back(std::move(name), std::vector<uint8_t>(text.begin(), text.end()));
}

std::optional<std::vector<uint8_t>> MemorySource::read(std::string_view name) const
{
	if (!safeName(name))
		return std::nullopt;
	// When a name was added twice, the first entry wins here, though `list` returns both.
	for (const auto& [n, bytes] : files) {
		if (n == name)
			return bytes;
	}
	return std::nullopt;
}

std::vector<std::string> MemorySource::list() const
{
	std::vector<std::string> names;
	for (const auto& [n, bytes] : files)
		names.push_back(n);
	return names;
}

} // namespace toolkit
