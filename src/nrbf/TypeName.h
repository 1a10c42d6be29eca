#pragma once

// A type name as the file writes it, taken apart: the name proper, its
// generic arguments (each a full type name of its own), an array suffix and
// the library it lives in. Callers match a name by its parts, so
// "Dictionary`2[[System.Int32, mscorlib, Version=4.0.0.0, ...],[Item, ...]]"
// is found whatever version, culture or key token the writing runtime put in.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nrbf {

struct TypeName {
	std::string name;
	std::vector<TypeName> arguments;
	// "", "[]", "[,]", "[][]", ...
	std::string arraySuffix;
	// The library's simple name ("mscorlib"), and everything after it as
	// written (", Version=4.0.0.0, Culture=neutral, ...").
	std::string library;
	std::string libraryDetails;

	// Null when the text is not a well-formed type name (or nests generic
	// arguments deeper than anything real does).
	static std::optional<TypeName> parse(std::string_view text);

	// Same name, arguments, array suffix and library simple name; version,
	// culture and key token are ignored. An empty library in `pattern`
	// matches any library.
	bool matches(const TypeName& pattern) const;
	// Parses `pattern` and matches it; false if it does not parse.
	bool matches(std::string_view pattern) const;

	// Written back in full.
	std::string text() const;
};

} // namespace nrbf
