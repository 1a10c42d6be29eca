#pragma once

// The list of every content bundle and the bundles each one depends on, as
// the content builder writes it into the manifest bundle (the entry
// "AssetBundleManifest"). The text form is one line per bundle, sorted:
// "<bundle>\t<dependency>\t<dependency>...", bundle names relative to the asset
// root; lines starting with "#" are comments. Parsing is strict: a bad name or a
// repeated bundle refuses the whole manifest with the line number, so a
// damaged manifest is noticed rather than half-used.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AssetBundleManifest {
public:
	static constexpr std::string_view kAssetName = "AssetBundleManifest";

	static std::optional<AssetBundleManifest> Parse(std::string_view text, std::string* error = nullptr);
	std::string ToText() const;

	// Adds or replaces a bundle and its direct dependencies.
	void SetDependencies(const std::string& bundle, std::vector<std::string> dependencies);

	bool Contains(std::string_view bundle) const;
	std::vector<std::string> GetAllAssetBundles() const;
	std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
	// Every bundle reachable from `bundle` (not itself), dependencies of
	// dependencies first, each once even where the graph has cycles.
	std::vector<std::string> GetAllDependencies(std::string_view bundle) const;

private:
	std::map<std::string, std::vector<std::string>, std::less<>> bundles;
};
