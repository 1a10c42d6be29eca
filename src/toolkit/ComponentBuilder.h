#pragma once

// Builds a component from its description in a package, and everything it
// contains: children of every kind, instances of other components, its
// controllers with their bindings, and its transitions. Every field is
// checked: an unknown field, a wrong type, a missing picture or component,
// a binding to a missing controller or page, a transition aimed at a missing
// child — each fails the build with the file and the place named. The
// description format is documented in content/ui/README.md.

#include <memory>
#include <string>
#include <string_view>

namespace toolkit {

class Component;
class UIPackages;

class ComponentBuilder {
public:
	static std::unique_ptr<Component> build(
		const UIPackages& packages, std::string_view package, std::string_view item, std::string& error);
};

} // namespace toolkit
