#pragma once

// The loaded UI packages, by name, and the place components are built from.
// "ui://Package/Item" addresses resolve across packages; inside a description
// a bare item name means the same package. Building follows the description
// exactly and fails with a message naming the file and the fault; `check`
// builds every component once so that start-up can refuse broken content
// before the first window opens.

#include "toolkit/Package.h"
#include "toolkit/PackageResolver.h"

#include <platform/OrderedMap.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

class ResourceSource;

class UIPackages : public PackageResolver {
public:
	UIPackages();
	~UIPackages() override;

	// Packages. Adding a name twice keeps the first (as the game loads a
	// panel's packages each time it enters) and answers true.
	bool addPackage(const std::string& name, const ResourceSource& source, std::string* error = nullptr);
	// A package already read (on another thread, say) joins under `name`; false when that name
	// is taken, and the package is dropped.
	bool addLoaded(const std::string& name, std::unique_ptr<Package> package);
	bool removePackage(std::string_view name);
	const Package* package(std::string_view name) const;
	std::vector<std::string> packageNames() const;

	// Addresses.
	static bool parseUrl(std::string_view url, std::string& package, std::string& item);
	static std::string url(std::string_view package, std::string_view item);

	// Building.
	std::unique_ptr<Component> createObject(
		std::string_view package, std::string_view item, std::string* error = nullptr) const;
	std::vector<std::string> check() const;

	// PackageResolver.
	ItemKind itemKind(std::string_view url) const override;
	const Picture* picture(std::string_view url) const override;
	std::unique_ptr<Component> create(std::string_view url) const override;

private:
	platform::OrderedMap<std::string, std::unique_ptr<Package>> packages;
};

} // namespace toolkit
