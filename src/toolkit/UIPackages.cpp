#include "toolkit/UIPackages.h"

#include "toolkit/Component.h"
#include "toolkit/ComponentBuilder.h"

#include <platform/Log.h>

namespace toolkit {

UIPackages::UIPackages() = default;
UIPackages::~UIPackages() = default;

bool UIPackages::addPackage(const std::string& name, const ResourceSource& source, std::string* error)
{
	// A known name is answered before the source is read, so a repeated add costs no load and
	// leaves `error` untouched.
	if (packages.contains(name))
		return true;
	std::string message;
	std::unique_ptr<Package> p = Package::load(name, source, message);
	if (!p) {
		platform::Log::error("UI", "{0}", message);
		if (error)
			*error = message;
		return false;
	}
	packages.insert(name, std::move(p));
	return true;
}

bool UIPackages::addLoaded(const std::string& name, std::unique_ptr<Package> package)
{
	if (!package || packages.contains(name))
		return false;
	packages.insert(name, std::move(package));
	return true;
}

bool UIPackages::removePackage(std::string_view name)
{
	return packages.erase(std::string(name));
}

const Package* UIPackages::package(std::string_view name) const
{
	const auto* p = packages.find(std::string(name));
	return p ? p->get() : nullptr;
}

std::vector<std::string> UIPackages::packageNames() const
{
	std::vector<std::string> names;
	for (const auto& [name, p] : packages)
		names.push_back(name);
	return names;
}

bool UIPackages::parseUrl(std::string_view url, std::string& package, std::string& item)
{
	constexpr std::string_view prefix = "ui://";
	if (url.substr(0, prefix.size()) != prefix)
		return false;
	url.remove_prefix(prefix.size());
	std::size_t slash = url.find('/');
	if (slash == std::string_view::npos || slash == 0 || slash + 1 >= url.size())
		return false;
	package = std::string(url.substr(0, slash));
	item = std::string(url.substr(slash + 1));
	return item.find('/') == std::string::npos;
}

std::string UIPackages::url(std::string_view package, std::string_view item)
{
	std::string out = "ui://";
	out += package;
	out += '/';
	out += item;
	return out;
}

std::unique_ptr<Component> UIPackages::createObject(
	std::string_view packageName, std::string_view item, std::string* error) const
{
	std::string message;
	std::unique_ptr<Component> c = ComponentBuilder::build(*this, packageName, item, message);
	if (!c) {
		platform::Log::error("UI", "{0}", message);
		if (error)
			*error = message;
	}
	return c;
}

std::vector<std::string> UIPackages::check() const
{
	std::vector<std::string> errors;
	for (const auto& [name, p] : packages) {
		for (const std::string& item : p->componentNames()) {
			std::string message;
			// The built component is dropped at once and only a failure's message is kept; the
			// loop goes on, so one call reports all the broken components.
			if (!ComponentBuilder::build(*this, name, item, message))
				errors.push_back(message);
		}
	}
	return errors;
}

PackageResolver::ItemKind UIPackages::itemKind(std::string_view address) const
{
	std::string pkg, item;
	if (!parseUrl(address, pkg, item))
		return ItemKind::Missing;
	const Package* p = package(pkg);
	if (!p)
		return ItemKind::Missing;
	// Pictures are asked first, so a name found as both counts as a picture.
	if (p->picture(item))
		return ItemKind::Picture;
	if (p->description(item))
		return ItemKind::Component;
	return ItemKind::Missing;
}

const Picture* UIPackages::picture(std::string_view address) const
{
	std::string pkg, item;
	if (!parseUrl(address, pkg, item))
		return nullptr;
	const Package* p = package(pkg);
	return p ? p->picture(item) : nullptr;
}

std::unique_ptr<Component> UIPackages::create(std::string_view address) const
{
	std::string pkg, item;
	if (!parseUrl(address, pkg, item)) {
		platform::Log::error("UI", "not a ui:// address: {0}", address);
		return nullptr;
	}
	return createObject(pkg, item);
}

} // namespace toolkit
