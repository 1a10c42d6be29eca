#pragma once

// What loaders, lists and combo boxes need from the loaded UI packages: a
// picture or a new component for a "ui://Package/Item" address. The package
// set implements it; tests may pass their own.

#include <memory>
#include <string_view>

namespace toolkit {

class Component;
struct Picture;

class PackageResolver {
public:
	enum class ItemKind { Missing, Picture, Component };

	virtual ~PackageResolver() = default;

	virtual ItemKind itemKind(std::string_view url) const = 0;
	// Null when the address names no picture.
	virtual const Picture* picture(std::string_view url) const = 0;
	// Null (and logged) when the address names no component or it fails to build.
	virtual std::unique_ptr<Component> create(std::string_view url) const = 0;

	// The resolver used by components that were not given one.
	static PackageResolver* global();
	static void setGlobal(PackageResolver* resolver);
};

} // namespace toolkit
