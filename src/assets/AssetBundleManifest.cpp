/*
 * Reads and writes the tab-separated manifest text and answers dependency questions from one
 * ordered map keyed by bundle name. Parse fills that map through SetDependencies, so stored lists
 * are sorted and hold no duplicates, and ToText gives the same text for the same content. Queries
 * about an unknown bundle give an empty list, not an error.
 */
#include "assets/AssetBundleManifest.h"

#include "assets/PathUtil.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {

// Empty fields are kept: "a\t\tb" gives "a", "" and "b". A line without a tab gives one field, so
// the result has a front element in any case. The views point into the caller's text.
std::vector<std::string_view> splitTabs(std::string_view line)
{
	std::vector<std::string_view> fields;
	std::size_t start = 0;
	while (true) {
		const std::size_t tab = line.find('\t', start);
		fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
		if (tab == std::string_view::npos)
			return fields;
		start = tab + 1;
	}
}

} // namespace

std::optional<AssetBundleManifest> AssetBundleManifest::Parse(std::string_view text, std::string* error)
{
	AssetBundleManifest manifest;
	int lineNumber = 0;
	std::size_t start = 0;
	while (start < text.size()) {
		std::size_t end = text.find('\n', start);
		if (end == std::string_view::npos)
			end = text.size();
		std::string_view line = text.substr(start, end - start);
		start = end + 1;
		// Counted before blank and comment lines are skipped, so error messages give the line's
		// real position in the text.
		++lineNumber;
		if (!line.empty() && line.back() == '\r')
			line.remove_suffix(1);
		if (line.empty() || line.front() == '#')
			continue;
		const std::vector<std::string_view> fields = splitTabs(line);
		// An empty name fails the check too, so a doubled or trailing tab refuses the whole
		// manifest.
		for (std::string_view field : fields) {
			if (!PathUtil::IsSafeAssetName(field)) {
				if (error)
					*error = "manifest line " + std::to_string(lineNumber) + ": bad bundle name \"" + std::string(field) + "\"";
				return std::nullopt;
			}
		}
		const std::string bundle(fields.front());
		if (manifest.Contains(bundle)) {
			if (error)
				*error = "manifest line " + std::to_string(lineNumber) + ": bundle \"" + bundle + "\" listed twice";
			return std::nullopt;
		}
		manifest.SetDependencies(bundle, std::vector<std::string>(fields.begin() + 1, fields.end()));
	}
	return manifest;
}

std::string AssetBundleManifest::ToText() const
{
	std::string text = "# bundle\tdependencies\n";
	for (const auto& [bundle, dependencies] : bundles) {
		text += bundle;
		for (const std::string& dependency : dependencies)
			text += "\t" + dependency;
		text += "\n";
	}
	return text;
}

void AssetBundleManifest::SetDependencies(const std::string& bundle, std::vector<std::string> dependencies)
{
	// std::unique drops only neighbouring duplicates, so the sort has to come first: "b", "a", "b"
	// becomes "a", "b".
	std::sort(dependencies.begin(), dependencies.end());
	dependencies.erase(std::unique(dependencies.begin(), dependencies.end()), dependencies.end());
	bundles[bundle] = std::move(dependencies);
}

bool AssetBundleManifest::Contains(std::string_view bundle) const
{
	return bundles.find(bundle) != bundles.end();
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const
{
	std::vector<std::string> names;
	for (const auto& entry : bundles)
		names.push_back(entry.first);
	return names;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const
{
	const auto found = bundles.find(bundle);
	return found == bundles.end() ? std::vector<std::string>{} : found->second;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const
{
	std::vector<std::string> order;
	// The start counts as seen from the outset, which keeps a cycle leading back to it from
	// listing it.
	std::set<std::string, std::less<>> seen{std::string(bundle)};
	std::function<void(std::string_view)> visit = [&](std::string_view name) {
		for (const std::string& dependency : GetDirectDependencies(name)) {
			if (!seen.insert(dependency).second)
				continue;
			visit(dependency);
			// Added after its own dependencies were visited: if a needs b and b needs c, the order
			// for a is c, b.
			order.push_back(dependency);
		}
	};
	visit(bundle);
	return order;
}
