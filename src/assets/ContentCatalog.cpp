/*
 * Lists a content root in two passes: it gathers the regular files below "android" and "tables",
 * then sorts them and turns them into entries. A table gives one entry, a bundle one for each file
 * inside it, and a file that does not open as a bundle one "unreadable" entry.
 */
#include "assets/ContentCatalog.h"

#include "assets/AssetBundle.h"
#include "assets/AssetBundleManifest.h"
#include "assets/AssetType.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::vector<ContentCatalog::Entry> ContentCatalog::Scan(const std::string& contentRoot)
{
	std::vector<Entry> entries;
	std::vector<fs::path> files;
	std::error_code ec;
	for (const char* folder : {"android", "tables"}) {
		const fs::path base = fs::path(contentRoot) / folder;
		// A missing folder is skipped, so a root with just one of the two still gives a list.
		if (!fs::is_directory(base, ec))
			continue;
		// An error during the walk ends this folder's loop without an exception and keeps the
		// files found so far.
		for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
			if (it->is_regular_file(ec))
				files.push_back(it->path());
	}
	std::sort(files.begin(), files.end());
	for (const fs::path& path : files) {
		const std::string relative = fs::relative(path, contentRoot, ec).generic_string();
		if (relative.rfind("tables/", 0) == 0) {
			entries.push_back({relative, "", "table", static_cast<uint64_t>(fs::file_size(path, ec))});
			continue;
		}
		const std::unique_ptr<AssetBundle> bundle = AssetBundle::Open(path.string());
		if (!bundle) {
			entries.push_back({relative, "", "unreadable", static_cast<uint64_t>(fs::file_size(path, ec))});
			continue;
		}
		for (const std::string& name : bundle->Names()) {
			const std::string kind = name == AssetBundleManifest::kAssetName ? std::string("manifest")
																			 : std::string(AssetTypeName(AssetTypeOfFile(name)));
			entries.push_back({relative, name, kind, bundle->Size(name).value_or(0)});
		}
	}
	return entries;
}

void ContentCatalog::Print(const std::vector<Entry>& entries, std::ostream& out)
{
	for (const Entry& entry : entries)
		out << entry.bundle << '\t' << entry.file << '\t' << entry.kind << '\t' << entry.size << '\n';
}
