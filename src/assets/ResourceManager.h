#pragma once

// Holds the ten UI packages' bundles for the whole run and runs the start-up
// step that builds every window once. Bundle i (1-based, the panels'
// `AssetIndex`) is package i of kPackageNames; a bundle that is missing or
// unreadable leaves a null in its slot, so the positions never shift.
//
// It is also the UI toolkit's resource source: a package's files are read by
// package name and relative file name from the description bundle, then the
// resource bundle. Only the ten loaded packages answer, and only for safe
// relative names.

#include "core/SceneSingleton.h"

#include "assets/AssetBundle.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ResourceManager : public SceneSingleton<ResourceManager> {
public:
	static constexpr std::string_view kName = "ResourceManager";
	static constexpr std::array<std::string_view, 10> kPackageNames = {"01_Public", "02_Main", "03_Bag",
		"04_Achivement", "05_Shop", "06_Battle", "07_Talent", "Texture_Head", "Texture_Item", "Texture_Portrait"};

	// The 1-based index of a package name, 0 for none.
	static int PackageIndex(std::string_view packageName);

	using ResourceSource =
		std::function<std::optional<std::vector<uint8_t>>(std::string_view packageName, std::string_view fileName)>;

	// Opens the twenty bundles below `contentDirectory` into UIResAB and
	// UIDesAB; true when all twenty are open. Bundles already open stay as
	// they are.
	bool LoadUIBundles(const std::string& contentDirectory);
	// Raises isPreLoad, runs the window framework's panel preload, marks the UI
	// loaded and lowers the flag again.
	void PreloadPanels(const std::function<void()>& initPanel);

	// The bundles of package `index` (1..10), null when missing.
	const AssetBundle* DescBundle(int index) const;
	const AssetBundle* ResBundle(int index) const;

	// The toolkit's resource source: the bytes of `fileName` in package
	// `packageName`, or none (unknown package, unsafe name, no such file).
	std::optional<std::vector<uint8_t>> ReadPackageFile(std::string_view packageName, std::string_view fileName) const;
	// ReadPackageFile as a function for the toolkit; valid while this lives.
	ResourceSource MakeResourceSource() const;
	// Every file name of a package: description bundle first, then resources.
	std::vector<std::string> PackageFileNames(std::string_view packageName) const;

public:
	std::vector<std::shared_ptr<AssetBundle>> UIResAB;
	std::vector<std::shared_ptr<AssetBundle>> UIDesAB;
	bool isUILoadOk = false;
	bool isPreLoad = false;

protected:
	// At start-up: one frame later, open the UI bundles and build every window.
	void OnSingletonCreate() override;

private:
	platform::Routine LoadAtStart();
};
