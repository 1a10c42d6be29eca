#pragma once

// One UI package: its component descriptions (one JSON file per component,
// named after it) and its pictures (PNG files), read from a resource source
// and checked as they load. An optional "package.json" gives picture
// settings (nine-slice insets) and the packages this one uses. A package is
// immutable once loaded and outlives every component built from it.

#include "toolkit/Picture.h"

#include <platform/OrderedMap.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

class ResourceSource;

class Package {
public:
	// Loading. Null with `error` naming the file and the fault.
	static std::unique_ptr<Package> load(std::string name, const ResourceSource& source, std::string& error);

	// Reading.
	const std::string& name() const { return packageName; }
	const nlohmann::json* description(std::string_view item) const;
	const Picture* picture(std::string_view item) const;
	std::vector<std::string> componentNames() const;
	std::vector<std::string> pictureNames() const;
	const std::vector<std::string>& dependencies() const { return uses; }

private:
	std::string packageName;
	platform::OrderedMap<std::string, nlohmann::json> components;
	platform::OrderedMap<std::string, Picture> pictures;
	std::vector<std::string> uses;
};

} // namespace toolkit
